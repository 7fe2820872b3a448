/*
 * Turns the program's arguments into an Options, or into one message for the user.
 * parseCommandLine walks the list once, left to right: plain flags set their field directly, and
 * options with a value go through a table of setters. The small parsers share one convention with
 * those setters: an empty string means success and anything else is the error text. The first bad
 * argument ends the walk, so Options may be half filled when an error is set and callers must
 * check ok() first. Rules about pairs of options are checked after the walk, when order no longer
 * matters.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace um {

namespace {

// Accepts a value only if the whole text is one number, so "12x" and an empty string fail. On
// failure out may already be overwritten ("12x" leaves 12 in it), so callers must not use it after
// false.
template <class T> bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof turns an overflow such as "1e99" into infinity and also reads "inf" and "nan" as
    // words; the finite check refuses all three.
    return end == s.c_str() + s.size() && std::isfinite(out);
  } else {
    // from_chars reports a value too big for T as an error instead of wrapping, and takes no
    // leading space or plus sign.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

std::string parsePref(const std::string& text, PrefArgument& out) {
  auto eq = text.find('=');
  // The colon is looked for only after the equals sign, so a key may contain colons and a string
  // value may contain both signs: "a:b=string:x:y" gives key "a:b", kind "string" and value "x:y".
  auto colon = text.find(':', eq == std::string::npos ? 0 : eq);
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
    return "--pref wants KEY=int:V, KEY=float:V or KEY=string:V, not \"" + text + "\"";
  out.key = text.substr(0, eq);
  std::string kind = text.substr(eq + 1, colon - eq - 1);
  std::string value = text.substr(colon + 1);
  if (kind == "int") {
    out.kind = PrefArgument::Kind::Int;
    if (!parseNumber(value, out.intValue)) return "--pref " + out.key + ": \"" + value + "\" is not a 32-bit integer";
  } else if (kind == "float") {
    out.kind = PrefArgument::Kind::Float;
    if (!parseNumber(value, out.floatValue)) return "--pref " + out.key + ": \"" + value + "\" is not a number";
  } else if (kind == "string") {
    out.kind = PrefArgument::Kind::String;
    out.stringValue = value;
  } else {
    return "--pref " + out.key + ": unknown kind \"" + kind + "\" (int, float or string)";
  }
  return {};
}

// Splits at the first colon, so "120:out:1.png" means frame 120 and file "out:1.png". A missing
// file name is refused along with a negative frame.
std::string parseScreenshot(const std::string& text, ScreenshotArgument& out) {
  auto colon = text.find(':');
  if (colon == std::string::npos || !parseNumber(text.substr(0, colon), out.frame) || out.frame < 0 ||
      colon + 1 >= text.size())
    return "--screenshot wants FRAME:FILE.png, not \"" + text + "\"";
  out.file = text.substr(colon + 1);
  return {};
}

// The bounds keep a typo from asking SDL for a picture of gigabytes.
constexpr int kMinSide = 320;
constexpr int kMaxWidth = 7680;
constexpr int kMaxHeight = 4320;

std::string parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find_first_of("xX");
  // Parsed into locals so that a refused size leaves the caller's width and height as they were.
  int w = 0, h = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h))
    return "--size wants WIDTHxHEIGHT in pixels, not \"" + text + "\"";
  // The least height is 320 * 3 / 4 = 240. The message below and usageText spell these limits out
  // as text, so a changed constant means changing both.
  if (w < kMinSide || h < kMinSide * 3 / 4 || w > kMaxWidth || h > kMaxHeight)
    return "--size " + text + " is outside 320x240 to 7680x4320";
  width = w;
  height = h;
  return {};
}

}  // namespace

// Repeating an option overwrites its earlier value, except --pref and --screenshot, which add to a
// list. The setters hold references into r, so the table must not outlive this call.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  using Setter = std::function<std::string(const std::string&)>;
  // Options that take a value.
  const std::map<std::string, Setter> valued = {
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return std::string(); }},
      {"--assets", [&](const std::string& v) { o.assetsDir = v; return std::string(); }},
      {"--lang", [&](const std::string& v) { o.lang = v; return std::string(); }},
      {"--scene", [&](const std::string& v) { o.scene = v; return std::string(); }},
      {"--frames",
       [&](const std::string& v) {
         // Zero is a valid count and makes Game::run stop before its first frame. The default of
         // -1, no limit, cannot be typed.
         return parseNumber(v, o.frames) && o.frames >= 0 ? std::string() : "--frames wants a count, not \"" + v + "\"";
       }},
      {"--pref",
       [&](const std::string& v) {
         PrefArgument p;
         std::string e = parsePref(v, p);
         if (e.empty()) o.prefs.push_back(std::move(p));
         return e;
       }},
      {"--input", [&](const std::string& v) { o.inputFile = v; return std::string(); }},
      {"--record", [&](const std::string& v) { o.recordFile = v; return std::string(); }},
      {"--replay", [&](const std::string& v) { o.replayFile = v; return std::string(); }},
      {"--screenshot",
       [&](const std::string& v) {
         ScreenshotArgument s;
         std::string e = parseScreenshot(v, s);
         if (e.empty()) o.screenshots.push_back(std::move(s));
         return e;
       }},
      {"--size", [&](const std::string& v) { return parseSize(v, o.width, o.height); }},
      {"--summary", [&](const std::string& v) { o.summaryFile = v; return std::string(); }},
      {"--seed",
       [&](const std::string& v) {
         // Parsing into an unsigned type is what refuses "-1": from_chars takes no minus sign
         // there.
         unsigned long long s = 0;
         if (!parseNumber(v, s)) return "--seed wants a non-negative integer, not \"" + v + "\"";
         o.seed = s;
         return std::string();
       }},
      {"--import-level", [&](const std::string& v) { o.importFile = v; return std::string(); }},
      {"--import-slot",
       [&](const std::string& v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 0 || n > 4) return "--import-slot wants a slot from 0 to 4, not \"" + v + "\"";
         o.importSlot = n;
         return std::string();
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help does not end the walk, so a later unknown option still sets an error beside help.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--windowed") o.fullscreen = false;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--bot") o.bot = true;
    else if (a == "--export-level") {
      // Handled outside the table because it takes two values, where a setter receives one.
      int n = 0;
      if (i + 2 >= args.size()) {
        r.error = "--export-level needs a slot and a file";
        return r;
      }
      if (!parseNumber(args[i + 1], n) || n < 0 || n > 4) {
        r.error = "--export-level wants a slot from 0 to 4, not \"" + args[i + 1] + "\"";
        return r;
      }
      o.exportSlot = n;
      o.exportFile = args[i + 2];
      // Skips the slot and the file; the loop's own increment then moves to the next option.
      i += 2;
    } else if (auto it = valued.find(a); it != valued.end()) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return r;
      }
      // The next argument is taken as the value whatever it looks like: "--lang --bot" sets the
      // language to "--bot" and leaves the bot off.
      r.error = it->second(args[++i]);
      if (!r.error.empty()) return r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  if (!o.recordFile.empty() && !o.replayFile.empty()) r.error = "--record and --replay cannot be used together";
  // Both slots are optionals, so these tests ask whether the option was given, and slot 0 counts
  // as given. If several rules are broken, the last message wins.
  if (o.exportSlot && !o.importFile.empty()) r.error = "--export-level and --import-level cannot be used together";
  if (o.importSlot && o.importFile.empty()) r.error = "--import-slot goes with --import-level";
  return r;
}

// The raw string may hold plain quotes, but a closing parenthesis followed directly by a quote
// would end it early.
std::string usageText() {
  return R"(Usage: undead-miles [options]
  --data-dir DIR                   where the store and level files live
  --assets DIR                     where the words and levels are (default: beside the game)
  --lang TAG                       language instead of the device's (EN, RU, ES, PT, TH)
  --windowed | --fullscreen
  --size WxH                       window (or headless picture) size in pixels, 320x240 to 7680x4320
  --headless                       no window, no sound, fixed 1/60 s frames, as fast as possible
  --scene NAME|INDEX               scene to start in (default: the loading screen)
  --frames N                       stop after N frames
  --pref KEY=int:V|float:V|string:V  set a store key before the start (repeatable)
  --input FILE                     scripted input: lines "FRAME down|up BUTTON"
  --bot                            the built-in driver holds the buttons
  --record FILE / --replay FILE    record the input of a run / play it back
  --screenshot FRAME:FILE.png      save the picture of that frame (repeatable)
  --summary FILE                   write a JSON summary at exit
  --seed N                         random seed
  --export-level SLOT FILE         write editor slot SLOT (0 to 4) as one level file, then exit
  --import-level FILE              read a level file into the first free editor slot, then exit
  --import-slot SLOT               with --import-level: replace slot SLOT (or take it if it is next)
  --help, --version
)";
}

}  // namespace um
