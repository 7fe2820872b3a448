#pragma once
// Every key of the progress store in one table: its exact text, its kind and the value a reader
// keeps when the key is absent. No key text is spelled anywhere else; the game reads and writes
// through these constants and builders.
//
// Readers follow the store's rule: ask whether the key exists, and keep the default otherwise.
// Yes/no flags are ints: writers store 0 or 1, readers take any non-zero value as yes. No reader
// writes a default back (the one exception, upgrades00 on the main menu's first start, is
// firstStartFuelLevel below).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace um {

// A key's text held inline, so keys are constants and composed keys need no allocation.
class StoreKeyName {
 public:
  static constexpr size_t capacity = 23;
  constexpr StoreKeyName() = default;
  constexpr StoreKeyName(const char* text) {
    while (text[size_] != '\0') {
      if (size_ == capacity) throw "store key too long";  // a compile error in a constant
      text_[size_] = text[size_];
      ++size_;
    }
  }
  constexpr std::string_view view() const { return {text_, size_}; }
  std::string str() const { return std::string(view()); }
  constexpr bool empty() const { return size_ == 0; }
  // The text followed directly by the decimal digits of n (n >= 0): no separator, no padding.
  StoreKeyName withNumber(int n) const;

 private:
  char text_[capacity + 1]{};
  size_t size_ = 0;
};

// T is the value the game sees: int32_t, bool (a flag, stored as an int 0/1), float, or
// std::string_view (a string; the game gets std::string copies).
template <class T> struct StoreKey {
  StoreKeyName name;
  T absent{};  // what a reader keeps when the key is absent
  // The numbers a reader accepts (ints and floats; flags and strings take anything). A stored value
  // outside them reads as absent, with a warning, and a write outside them is refused, so no wrapped
  // or absurd value reaches the run or the disk.
  double lowest = -std::numeric_limits<double>::max();
  double highest = std::numeric_limits<double>::max();

  static constexpr PrefKind kind = std::is_same_v<T, float>              ? PrefKind::Float
                                   : std::is_same_v<T, std::string_view> ? PrefKind::String
                                                                         : PrefKind::Int;
  constexpr std::string_view text() const { return name.view(); }
  // False for a key built from an index out of range; such a key reads as absent and is never written.
  constexpr bool valid() const { return !name.empty(); }
};

using IntKey = StoreKey<int32_t>;
using FlagKey = StoreKey<bool>;
using FloatKey = StoreKey<float>;
using StringKey = StoreKey<std::string_view>;

struct StoreKeyInfo {
  std::string_view text;
  PrefKind kind;
};

struct StoreKeys {
  static constexpr double kIntMax = std::numeric_limits<int32_t>::max();
  static constexpr double kIntMin = std::numeric_limits<int32_t>::min();
  // Progress and statistics. Counters and money saturate at the int limits (see saturatingAdd).
  // Indices (cars, levels, slots, modes) take any int here: their readers bound them by what they
  // index, with a logged error.
  static constexpr IntKey total_score{"total_score", 0};                    // money; a run's score may be negative
  static constexpr IntKey days{"days", 0, 0, kIntMax};                      // finished runs; 0 sends a new game to the intro
  static constexpr IntKey killed_zombies{"killed_zombies", 0, 0, kIntMax};
  static constexpr FloatKey pos_market_save{"pos_market_save", 0.0f, -200, 200};  // absent: no second marker (use find)
  static constexpr FlagKey isShowMap{"isShowMap", false};
  static constexpr FlagKey race{"race", false};                   // race mode unlocked
  static constexpr FlagKey freeride{"freeride", false};           // free ride unlocked
  static constexpr IntKey open_cars{"open_cars", 0};              // highest unlocked car
  static constexpr IntKey curCar{"curCar", 0};                    // absent: free ride and race use open_cars (use find)
  static constexpr IntKey free_level{"free_level", 0};
  static constexpr IntKey cur_race{"cur_race", 0};
  static constexpr IntKey open_race_levels{"open_race_levels", 0};
  static constexpr IntKey game_mode{"game_mode", 0};              // 0 story, 1 race, 2 free ride
  static constexpr IntKey tutorial{"tutorial", 0};                // presence only (use has); written as 1
  static constexpr FlagKey nitro_tut_save{"nitro_tut_save", false};

  // Settings.
  static constexpr FlagKey o_sound{"o_sound", true};
  static constexpr FlagKey o_music{"o_music", true};
  static constexpr FlagKey o_blood{"o_blood", false};
  static constexpr FlagKey o_vibrate{"o_vibrate", true};
  static constexpr FlagKey Slow_mo{"Slow-mo", true};
  static constexpr FlagKey Zoom{"Zoom", true};                    // on-screen driving buttons visible

  // Services.
  static constexpr StringKey SLanguageL{"SLanguageL", ""};        // absent: the device language (use find)
  static constexpr IntKey consentValue{"consentValue", 0};        // presence: the player was asked (use has)

  // Level editor.
  static constexpr IntKey amount_button{"amount_button", -1};     // highest used slot; -1 none
  static constexpr IntKey editor_cur_level{"editor_cur_level", 0};
  static constexpr IntKey curCarEditor{"curCarEditor", 0};

  // Ranges of the numbers inside composed keys.
  static constexpr int carCount = 9;          // cars 0..8
  static constexpr int upgradeKindCount = 5;  // 0 fuel, 1 nitro, 2 engine, 3 ammunition, 4 wheels
  static constexpr int slotCount = 5;         // editor slots 0..4
  // The highest level of each upgrade kind: the run's arithmetic and the wheel pictures hold for
  // these; the garage's level tables stay within them.
  static constexpr int upgradeLevelMax[upgradeKindCount] = {10, 10, 10, 10, 5};
  // The main menu writes upgradeKey(0, 0) with this value on its first start when it is absent.
  static constexpr int32_t firstStartFuelLevel = 1;

  // Composed keys; an index out of range is logged and gives an invalid key.
  static IntKey upgradeKey(int car, int kind);  // "upgrades23": level of upgrade 3 of car 2; absent 0; 0..upgradeLevelMax
  static StringKey editorLevelKey(int slot);    // "editor_level0": the level's name; absent ""
  static FloatKey sizeEditorKey(int slot);      // "size_editor0": length factor 1..3; absent 1
  static StringKey slotKey(int slot);           // "Slot0": base64 PNG thumbnail; absent ""

  // Every fixed key and every composed key over its full range.
  static std::vector<StoreKeyInfo> allKeys();

  // The value, or the key's absent value when it is absent, of another kind or invalid.
  template <class T> static auto read(const PreferenceStore& store, const StoreKey<T>& key);
  // The value only when present and of the key's kind.
  template <class T> static auto find(const PreferenceStore& store, const StoreKey<T>& key);
  // The value only when present and of the key's kind, clamped to lo..hi: a stored value outside
  // the range is logged as an error and clamped (the store keeps what it holds).
  static std::optional<int32_t> findInRange(const PreferenceStore& store, const IntKey& key, int32_t lo, int32_t hi);
  // Sets field when the key is present; otherwise the field keeps its own default.
  template <class T, class F> static void readInto(const PreferenceStore& store, const StoreKey<T>& key, F& field);
  template <class T> static bool has(const PreferenceStore& store, const StoreKey<T>& key) {
    return key.valid() && store.hasKey(key.name.str());
  }

  // Money, scores and counters: a + b held within the int limits instead of wrapping.
  static int32_t saturatingAdd(int32_t a, int64_t b);

  static bool write(PreferenceStore& store, const IntKey& key, int32_t value);
  static bool write(PreferenceStore& store, const FlagKey& key, bool value);  // stores 0 or 1
  static bool write(PreferenceStore& store, const FloatKey& key, float value);
  static bool write(PreferenceStore& store, const StringKey& key, const std::string& value);
  template <class T> static bool remove(PreferenceStore& store, const StoreKey<T>& key) {
    return key.valid() && store.deleteKey(key.name.str());
  }

 private:
  static void warnKind(std::string_view key, PrefKind stored, PrefKind wanted);
  static void warnRange(std::string_view key, double value, double lowest, double highest);
};

template <class T> auto StoreKeys::find(const PreferenceStore& store, const StoreKey<T>& key) {
  using Out = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
  std::optional<Out> out;
  if (!key.valid()) return out;
  auto v = store.get(key.name.str());
  if (!v) return out;
  if (v->kind != key.kind) {
    warnKind(key.text(), v->kind, key.kind);
    return out;
  }
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int32_t>) {
    double n = std::is_same_v<T, float> ? static_cast<double>(v->asFloat()) : static_cast<double>(v->asInt());
    if (!std::isfinite(n) || n < key.lowest || n > key.highest) {
      warnRange(key.text(), n, key.lowest, key.highest);
      return out;
    }
  }
  if constexpr (std::is_same_v<T, float>) out = v->asFloat();
  else if constexpr (std::is_same_v<T, std::string_view>) out = v->asString();
  else if constexpr (std::is_same_v<T, bool>) out = v->asInt() != 0;
  else out = v->asInt();
  return out;
}

template <class T> auto StoreKeys::read(const PreferenceStore& store, const StoreKey<T>& key) {
  auto v = find(store, key);
  using Out = typename decltype(v)::value_type;
  return v ? *v : Out(key.absent);
}

template <class T, class F> void StoreKeys::readInto(const PreferenceStore& store, const StoreKey<T>& key, F& field) {
  if (auto v = find(store, key)) field = static_cast<F>(*v);
}

}  // namespace um
