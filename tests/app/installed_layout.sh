#!/usr/bin/env bash
# The installed layout: `cmake --install` into a temporary prefix, then the game run from another
# folder finds its words and levels beside it.
#   installed_layout.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=${1:?cmake} build=${2:?build dir}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/prefix" --component Unspecified >/dev/null
test -x "$tmp/prefix/bin/undead-miles"
test -f "$tmp/prefix/share/undead-miles/words.xml"
test -f "$tmp/prefix/share/undead-miles/levels/story_0.json"
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
"$tmp/prefix/bin/undead-miles" --headless --scene Game --frames 5 --data-dir "$tmp/data" --lang RU \
  --summary "$tmp/summary.json" 2>"$tmp/log" || { cat "$tmp/log"; exit 1; }
fail() { echo "installed layout: $1"; cat "$tmp/log"; exit 1; }
grep -q "assets from $tmp/prefix/share/undead-miles" "$tmp/log" || fail "assets not found beside the game"
! grep -q 'word file\|not loaded\|no words' "$tmp/log" || fail "words or levels missing"
grep -q '"SLanguageL": *"RU"' "$tmp/summary.json" || fail "no summary"
# Pointed elsewhere with --assets, the game takes that folder and refuses a missing one.
"$tmp/prefix/bin/undead-miles" --headless --scene Game --frames 2 --data-dir "$tmp/data" \
  --assets "$tmp/prefix/share/undead-miles" 2>"$tmp/log" || fail "--assets refused a good folder"
if "$tmp/prefix/bin/undead-miles" --headless --frames 2 --data-dir "$tmp/data" --assets "$tmp/none" 2>"$tmp/log"; then
  fail "--assets took a missing folder"
fi
grep -q -- '--assets: no folder' "$tmp/log" || fail "no message for a missing --assets folder"
echo "installed layout: ok"
