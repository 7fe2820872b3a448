/*
 * Builds the names and limits of the stored settings and guards what is written under them.
 * Numbered keys are composed from a prefix and checked indexes; a bad index yields an invalid key,
 * which every write() overload refuses. Number writes must also fit the key's range before they
 * reach the store. Reads through findInRange() clamp instead of refusing, and allKeys() lists
 * fixed and composed names with their kinds.
 */
#include "gameplay/StoreKeys.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"

namespace um {
namespace {
constexpr StoreKeyName kUpgrades = "upgrades";
constexpr StoreKeyName kEditorLevel = "editor_level";
constexpr StoreKeyName kSizeEditor = "size_editor";
constexpr StoreKeyName kSlot = "Slot";

// The key text in the message is only the prefix, since the full name is not composed until the
// index has passed.
bool inRange(int value, int count, const char* what, std::string_view key) {
  if (value >= 0 && value < count) return true;
  Log::error("store keys: ", what, " ", value, " is out of range 0..", count - 1, " for \"", key, "\"");
  return false;
}

// True means refused, so write() negates it; the same holds for refuseOutOfRange().
template <class T> bool refuseInvalid(const StoreKey<T>& key) {
  if (key.valid()) return false;
  Log::error("store keys: refused a write to an invalid key");
  return true;
}

// 2147483647 rather than 2.14748e+09.
std::string shown(double v) {
  // Below 1e15 a whole double converts to long long exactly. Fractions, huge values, NaN and
  // infinities go through the stream instead.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

template <class T> bool refuseOutOfRange(const StoreKey<T>& key, double value) {
  // NaN and the infinities are refused whatever range the key has; both limits themselves are
  // allowed.
  if (std::isfinite(value) && value >= key.lowest && value <= key.highest) return false;
  Log::error("store keys: refused to write ", shown(value), " to \"", key.text(), "\" (range ", shown(key.lowest),
             " to ", shown(key.highest), "); the stored value stays");
  return true;
}
}  // namespace

// Works on a copy, so the shared prefix constants stay unchanged: kSlot.withNumber(12) gives
// "Slot12". A negative number counts as 0, and digits beyond the capacity are dropped, so prefixes
// must leave room for theirs.
StoreKeyName StoreKeyName::withNumber(int n) const {
  StoreKeyName out = *this;
  std::string digits = std::to_string(n < 0 ? 0 : n);
  for (char c : digits) {
    if (out.size_ == capacity) break;
    out.text_[out.size_++] = c;
  }
  return out;
}

IntKey StoreKeys::upgradeKey(int car, int kind) {
  // Both indexes are checked before upgradeLevelMax is read below, so a bad kind never reaches
  // that table. A bad car ends the test early and is the only one logged.
  if (!inRange(car, carCount, "car", kUpgrades.view()) || !inRange(kind, upgradeKindCount, "upgrade", kUpgrades.view()))
    return {{}, 0};
  return {kUpgrades.withNumber(car).withNumber(kind), 0, 0, static_cast<double>(upgradeLevelMax[kind])};
}

StringKey StoreKeys::editorLevelKey(int slot) {
  if (!inRange(slot, slotCount, "slot", kEditorLevel.view())) return {{}, ""};
  return {kEditorLevel.withNumber(slot), ""};
}

FloatKey StoreKeys::sizeEditorKey(int slot) {
  // An invalid key still carries the default, so a read of it gives what an absent key gives.
  if (!inRange(slot, slotCount, "slot", kSizeEditor.view())) return {{}, 1.0f, 1, 3};
  return {kSizeEditor.withNumber(slot), 1.0f, 1, 3};
}

StringKey StoreKeys::slotKey(int slot) {
  if (!inRange(slot, slotCount, "slot", kSlot.view())) return {{}, ""};
  return {kSlot.withNumber(slot), ""};
}

std::vector<StoreKeyInfo> StoreKeys::allKeys() {
  std::vector<StoreKeyInfo> out;
  // Takes the key by reference so that the listed view points into the lasting key and not into a
  // copy that ends with the call.
  auto add = [&out](const auto& key) { out.push_back({key.text(), key.kind}); };
  add(total_score);
  add(days);
  add(killed_zombies);
  add(pos_market_save);
  add(isShowMap);
  add(race);
  add(freeride);
  add(open_cars);
  add(curCar);
  add(free_level);
  add(cur_race);
  add(open_race_levels);
  add(game_mode);
  add(tutorial);
  add(nitro_tut_save);
  add(o_sound);
  add(o_music);
  add(o_blood);
  add(o_vibrate);
  add(Slow_mo);
  add(Zoom);
  add(SLanguageL);
  add(consentValue);
  add(amount_button);
  add(editor_cur_level);
  add(curCarEditor);
  // Composed keys: their texts live in static storage so the views stay valid.
  static const std::vector<std::string> composed = [] {
    // Built on the first call and kept unchanged afterwards; growing this vector later could move
    // the strings and break views already handed out.
    std::vector<std::string> texts;
    for (int car = 0; car < carCount; ++car)
      for (int kind = 0; kind < upgradeKindCount; ++kind) texts.push_back(kUpgrades.withNumber(car).withNumber(kind).str());
    for (const auto& prefix : {kEditorLevel, kSizeEditor, kSlot})
      for (int slot = 0; slot < slotCount; ++slot) texts.push_back(prefix.withNumber(slot).str());
    return texts;
  }();
  for (size_t i = 0; i < composed.size(); ++i) {
    PrefKind kind = PrefKind::Int;
    // The kind is recovered from how the name begins: "size_editor0" is a Float, "editor_level0"
    // and "Slot0" are Strings, and what remains, the upgrades, are Ints. A new composed prefix of
    // another kind needs a test here too, or it is listed as Int.
    if (composed[i].rfind(kSizeEditor.view(), 0) == 0) kind = PrefKind::Float;
    else if (composed[i].rfind(kEditorLevel.view(), 0) == 0 || composed[i].rfind(kSlot.view(), 0) == 0)
      kind = PrefKind::String;
    out.push_back({composed[i], kind});
  }
  return out;
}

int32_t StoreKeys::saturatingAdd(int32_t a, int64_t b) {
  // Adding in 64 bits keeps the sum from wrapping before it is compared: 2147483600 + 100 stops at
  // kIntMax instead of turning negative.
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > static_cast<int64_t>(kIntMax)) return static_cast<int32_t>(kIntMax);
  if (sum < static_cast<int64_t>(kIntMin)) return static_cast<int32_t>(kIntMin);
  return static_cast<int32_t>(sum);
}

bool StoreKeys::write(PreferenceStore& store, const IntKey& key, int32_t value) {
  // The checks run left to right and stop at the first refusal, so the store is touched only by a
  // good value. False means either a refusal or a failed setInt().
  return !refuseInvalid(key) && !refuseOutOfRange(key, value) && store.setInt(key.name.str(), value);
}
bool StoreKeys::write(PreferenceStore& store, const FlagKey& key, bool value) {
  // Flags are stored as the integers 1 and 0, which need no range check.
  return !refuseInvalid(key) && store.setInt(key.name.str(), value ? 1 : 0);
}
bool StoreKeys::write(PreferenceStore& store, const FloatKey& key, float value) {
  return !refuseInvalid(key) && !refuseOutOfRange(key, value) && store.setFloat(key.name.str(), value);
}
bool StoreKeys::write(PreferenceStore& store, const StringKey& key, const std::string& value) {
  return !refuseInvalid(key) && store.setString(key.name.str(), value);
}

void StoreKeys::warnRange(std::string_view key, double value, double lowest, double highest) {
  // Takes doubles so that int and float keys can share it; a double holds every 32-bit value of
  // either exactly.
  Log::warning("store: \"", key, "\" holds ", shown(value), ", outside ", shown(lowest), " to ", shown(highest),
               "; keeping the default");
}

std::optional<int32_t> StoreKeys::findInRange(const PreferenceStore& store, const IntKey& key, int32_t lo, int32_t hi) {
  // The caller's range replaces the key's: a value outside is clamped here, not read as absent.
  IntKey anyValue = key;
  // With the key's own limits left in place, find() could drop the value before the clamp below
  // sees it.
  anyValue.lowest = kIntMin;
  anyValue.highest = kIntMax;
  auto v = find(store, anyValue);
  // With lo 0 and hi 8, a stored 12 comes back as 8, and an absent key stays empty. The store is
  // const here, so the clamped value is not written back. lo must not exceed hi, as std::clamp
  // requires.
  if (v && (*v < lo || *v > hi)) {
    int32_t c = std::clamp(*v, lo, hi);
    Log::error("stored \"", key.text(), "\" = ", *v, " is outside ", lo, "..", hi, "; using ", c);
    v = c;
  }
  return v;
}

void StoreKeys::warnKind(std::string_view key, PrefKind stored, PrefKind wanted) {
  Log::warning("store: \"", key, "\" holds a ", prefKindName(stored), ", read as ", prefKindName(wanted),
               "; keeping the default");
}

}  // namespace um
