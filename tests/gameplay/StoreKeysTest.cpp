/*
 * Checks the typed keys through which the game reads and writes its stored progress and settings.
 * A key carries its text, its kind and the value to use when absent, and some also limit the
 * numbers they accept. The readers share one rule: a value that is missing, of another kind or out
 * of range counts as absent, so read gives the default, find gives nothing and readInto leaves its
 * target alone. Writes that break a key's limits return false and change nothing. Tests that need
 * a store open their own in memory, so no state passes between them.
 */
#include "gameplay/StoreKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "platform/core/Log.h"

namespace um {
namespace {

using K = StoreKeys;

// The table as the game's design gives it: text, kind and the value when absent.
TEST(StoreKeys, FixedKeysHaveTheirExactTextKindAndDefault) {
  struct IntCase {
    IntKey key;
    std::string_view text;
    int32_t absent;
  };
  // The texts are spelled out again on purpose: a changed text would no longer find what players
  // have already saved. amount_button is the only int here whose default is not 0; its -1 keeps
  // "never stored" apart from a stored 0.
  for (const auto& c : std::vector<IntCase>{{K::total_score, "total_score", 0},
                                            {K::days, "days", 0},
                                            {K::killed_zombies, "killed_zombies", 0},
                                            {K::open_cars, "open_cars", 0},
                                            {K::curCar, "curCar", 0},
                                            {K::free_level, "free_level", 0},
                                            {K::cur_race, "cur_race", 0},
                                            {K::open_race_levels, "open_race_levels", 0},
                                            {K::game_mode, "game_mode", 0},
                                            {K::tutorial, "tutorial", 0},
                                            {K::consentValue, "consentValue", 0},
                                            {K::amount_button, "amount_button", -1},
                                            {K::editor_cur_level, "editor_cur_level", 0},
                                            {K::curCarEditor, "curCarEditor", 0}}) {
    EXPECT_EQ(c.key.text(), c.text);
    EXPECT_EQ(c.key.absent, c.absent) << c.text;
    EXPECT_EQ(c.key.kind, PrefKind::Int);
  }
  struct FlagCase {
    FlagKey key;
    std::string_view text;
    bool absent;
  };
  // The text of Slow_mo has a hyphen, which a C++ name cannot have, so the text cannot be derived
  // from the name.
  for (const auto& c : std::vector<FlagCase>{{K::isShowMap, "isShowMap", false},
                                             {K::race, "race", false},
                                             {K::freeride, "freeride", false},
                                             {K::nitro_tut_save, "nitro_tut_save", false},
                                             {K::o_sound, "o_sound", true},
                                             {K::o_music, "o_music", true},
                                             {K::o_blood, "o_blood", false},
                                             {K::o_vibrate, "o_vibrate", true},
                                             {K::Slow_mo, "Slow-mo", true},
                                             {K::Zoom, "Zoom", true}}) {
    EXPECT_EQ(c.key.text(), c.text);
    EXPECT_EQ(c.key.absent, c.absent) << c.text;
    EXPECT_EQ(c.key.kind, PrefKind::Int) << "flags are stored as ints";
  }
  EXPECT_EQ(K::pos_market_save.text(), "pos_market_save");
  EXPECT_EQ(K::pos_market_save.kind, PrefKind::Float);
  EXPECT_EQ(K::SLanguageL.text(), "SLanguageL");
  EXPECT_EQ(K::SLanguageL.kind, PrefKind::String);
}

TEST(StoreKeys, ComposedKeysAreWordThenDecimalNumbers) {
  // There is no separator between the numbers. The texts stay unambiguous because car (0 to 8) and
  // upgrade (0 to 4) have one digit each: "upgrades10" can only be car 1, upgrade 0. A tenth car
  // would need care here.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {K::upgradeKey(0, 0).name.str(), "upgrades00"},     {K::upgradeKey(2, 3).name.str(), "upgrades23"},
      {K::upgradeKey(8, 4).name.str(), "upgrades84"},     {K::upgradeKey(1, 0).name.str(), "upgrades10"},
      {K::editorLevelKey(0).name.str(), "editor_level0"}, {K::editorLevelKey(4).name.str(), "editor_level4"},
      {K::sizeEditorKey(0).name.str(), "size_editor0"},   {K::sizeEditorKey(3).name.str(), "size_editor3"},
      {K::slotKey(0).name.str(), "Slot0"},                {K::slotKey(4).name.str(), "Slot4"},
  };
  for (const auto& [built, text] : cases) EXPECT_EQ(built, text);
  EXPECT_EQ(K::upgradeKey(2, 3).kind, PrefKind::Int);
  EXPECT_EQ(K::upgradeKey(2, 3).absent, 0);
  EXPECT_EQ(K::editorLevelKey(1).kind, PrefKind::String);
  EXPECT_EQ(K::sizeEditorKey(1).kind, PrefKind::Float);
  // A size defaults to 1, not 0, so a slot that was never saved still has a usable size.
  EXPECT_EQ(K::sizeEditorKey(1).absent, 1.0f);
  EXPECT_EQ(K::slotKey(1).kind, PrefKind::String);
}

TEST(StoreKeys, OutOfRangeIndicesAreLoggedAndNeverTouchTheStore) {
  PreferenceStore store(":memory:");
  // Opened before the keys are built, so a message is caught whether it is logged on building a
  // key or on using it.
  Log::Capture log;
  // Each number is tried just below and just above its range: nine cars make 9 the first bad car,
  // five upgrades make 5 the first bad upgrade.
  const std::vector<IntKey> badUpgrades = {K::upgradeKey(-1, 0), K::upgradeKey(9, 0), K::upgradeKey(0, 5),
                                           K::upgradeKey(0, -1)};
  for (const auto& key : badUpgrades) {
    EXPECT_FALSE(key.valid());
    EXPECT_FALSE(K::write(store, key, 3));
    // A bad key can still be passed around: reading it gives the default of its family, 0 for
    // upgrades and 1 for the sizes below.
    EXPECT_EQ(K::read(store, key), 0);
  }
  for (int slot : {-1, 5, 10}) {
    EXPECT_FALSE(K::editorLevelKey(slot).valid());
    EXPECT_FALSE(K::sizeEditorKey(slot).valid());
    EXPECT_FALSE(K::write(store, K::slotKey(slot), "x"));
    EXPECT_EQ(K::read(store, K::sizeEditorKey(slot)), 1.0f);
  }
  EXPECT_TRUE(log.contains(LogLevel::Error, "car 9 is out of range 0..8"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "upgrade 5 is out of range 0..4"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "slot 5 is out of range 0..4"));
  // An empty store proves that the refused writes left no entry behind under some other text.
  EXPECT_TRUE(store.all().empty());
}

TEST(StoreKeys, AllKeysAreDistinctAndCoverEveryComposedKey) {
  auto keys = K::allKeys();
  std::set<std::string_view> texts;
  // insert reports false in second when the text is already in the set, so two keys that share one
  // stored entry fail here by name.
  for (const auto& k : keys) EXPECT_TRUE(texts.insert(k.text).second) << "twice: " << k.text;
  // 26 fixed keys (14 ints, 10 flags, a float and a string), 9 cars × 5 upgrades and 3 kinds of
  // slot key × 5 slots: 86 in all. A new key has to be added to this sum.
  EXPECT_EQ(keys.size(), 26u + 9 * 5 + 3 * 5);
  EXPECT_TRUE(texts.count("upgrades84"));
  EXPECT_TRUE(texts.count("Slot4"));
  for (const auto& k : keys) {
    if (k.text == "size_editor2") {
      EXPECT_EQ(k.kind, PrefKind::Float);
    }
  }
}

TEST(StoreKeys, EmptyStoreGivesEveryDefault) {
  PreferenceStore store(":memory:");
  EXPECT_EQ(K::read(store, K::total_score), 0);
  EXPECT_EQ(K::read(store, K::amount_button), -1);
  EXPECT_TRUE(K::read(store, K::o_sound));
  EXPECT_TRUE(K::read(store, K::o_music));
  EXPECT_FALSE(K::read(store, K::o_blood));
  EXPECT_TRUE(K::read(store, K::o_vibrate));
  EXPECT_TRUE(K::read(store, K::Slow_mo));
  EXPECT_TRUE(K::read(store, K::Zoom));
  EXPECT_FALSE(K::read(store, K::race));
  EXPECT_EQ(K::read(store, K::SLanguageL), "");
  EXPECT_EQ(K::read(store, K::sizeEditorKey(0)), 1.0f);
  // find and has tell an absent key from one that holds its default, which read cannot do: curCar
  // reads as 0 in both cases.
  EXPECT_FALSE(K::find(store, K::pos_market_save).has_value());
  EXPECT_FALSE(K::find(store, K::curCar).has_value());
  EXPECT_FALSE(K::has(store, K::tutorial));
}

TEST(StoreKeys, ReadersKeepDefaultsUnlessTheKeyIsPresentAndOfItsKind) {
  PreferenceStore store(":memory:");
  // Starts from 4, not the key's own default 0, to show that readInto keeps the caller's value and
  // does not put in the default.
  int cur_car = 4;
  bool o_sound = true;
  float size = 1.0f;
  K::readInto(store, K::curCar, cur_car);
  K::readInto(store, K::o_sound, o_sound);
  K::readInto(store, K::sizeEditorKey(2), size);
  EXPECT_EQ(cur_car, 4);
  EXPECT_TRUE(o_sound);
  EXPECT_EQ(size, 1.0f);

  K::write(store, K::curCar, 0);  // present with the value 0 overrides a non-zero default
  K::write(store, K::o_sound, false);
  K::write(store, K::sizeEditorKey(2), 2.5f);
  K::readInto(store, K::curCar, cur_car);
  K::readInto(store, K::o_sound, o_sound);
  K::readInto(store, K::sizeEditorKey(2), size);
  EXPECT_EQ(cur_car, 0);
  EXPECT_FALSE(o_sound);
  EXPECT_EQ(size, 2.5f);
  // The fallback 9 can only come back if nothing was stored, so a 0 proves that the flag was
  // written.
  EXPECT_EQ(store.getInt("o_sound", 9), 0) << "a flag is written as 0 or 1";

  // A value of the wrong kind keeps the default and warns with the key.
  store.setString("open_cars", "3");
  int open_cars = 0;
  Log::Capture log;
  K::readInto(store, K::open_cars, open_cars);
  EXPECT_EQ(open_cars, 0);
  EXPECT_EQ(K::read(store, K::open_cars), 0);
  EXPECT_FALSE(K::find(store, K::open_cars).has_value());
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"open_cars\""));
}

TEST(StoreKeys, FlagsTakeAnyNonZeroValueAsYes) {
  PreferenceStore store(":memory:");
  struct Case {
    int32_t stored;
    bool yes;
  };
  // Tried on a flag that defaults to no and on one that defaults to yes, so neither answer can
  // come from the default. Negative numbers count as yes too.
  for (const auto& c : std::vector<Case>{{0, false}, {1, true}, {2, true}, {-1, true}, {1000, true}}) {
    store.setInt("o_blood", c.stored);
    EXPECT_EQ(K::read(store, K::o_blood), c.yes) << c.stored;
    store.setInt("o_music", c.stored);
    EXPECT_EQ(K::read(store, K::o_music), c.yes) << c.stored;
  }
}

TEST(StoreKeys, WritesRoundTripAndDeleteAllRestoresDefaults) {
  PreferenceStore store(":memory:");
  {
    // The inner block ends the batch before the first read below, so the checks see the state
    // after it has closed.
    PreferenceStore::Batch endOfRun(store);
    K::write(store, K::total_score, 1250);
    K::write(store, K::days, 3);
    K::write(store, K::pos_market_save, -180.5f);
    K::write(store, K::upgradeKey(2, 3), 4);
    // Text outside ASCII must come back unchanged, since players name their own levels.
    K::write(store, K::editorLevelKey(1), "Холм");
    K::write(store, K::SLanguageL, "TH");
    K::write(store, K::Zoom, false);
  }
  EXPECT_EQ(K::read(store, K::total_score), 1250);
  EXPECT_EQ(store.getInt("upgrades23"), 4);
  // -180.5 has an exact binary form, so the float can be compared with plain equality.
  EXPECT_EQ(K::find(store, K::pos_market_save).value(), -180.5f);
  EXPECT_EQ(K::read(store, K::editorLevelKey(1)), "Холм");
  EXPECT_EQ(K::read(store, K::SLanguageL), "TH");
  EXPECT_FALSE(K::read(store, K::Zoom));
  EXPECT_TRUE(K::remove(store, K::pos_market_save));
  EXPECT_FALSE(K::find(store, K::pos_market_save).has_value());

  store.deleteAll();
  EXPECT_EQ(K::read(store, K::total_score), 0);
  // Zoom was stored as false above, so true here can only be the default coming back.
  EXPECT_TRUE(K::read(store, K::Zoom));
  EXPECT_EQ(K::read(store, K::upgradeKey(2, 3)), 0);
}

}  // namespace
}  // namespace um

namespace um {
namespace {

// Stored numbers outside their key's range read as absent; writes outside it are refused and the
// stored value stays.
TEST(StoreKeyRanges, ValuesOutsideTheRangeReadAsAbsentAndAreNeverWritten) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    IntKey key;
    int32_t stored;
    std::optional<int32_t> read;
  };
  // Limits are tested on both sides: upgrade 0 takes up to 10 and refuses 11, upgrade 4 takes up
  // to 5 and refuses 6. Days and kills may not be negative, while total_score may use the whole
  // int range.
  const Case cases[] = {
      {K::upgradeKey(3, 0), 10, 10},         {K::upgradeKey(3, 0), 11, std::nullopt},
      {K::upgradeKey(3, 4), 5, 5},           {K::upgradeKey(3, 4), 6, std::nullopt},
      {K::upgradeKey(8, 4), kMin, std::nullopt}, {K::upgradeKey(0, 2), -1, std::nullopt},
      {K::days, kMax, kMax},                 {K::days, -1, std::nullopt},
      {K::killed_zombies, kMin, std::nullopt}, {K::total_score, kMin, kMin},
      {K::total_score, kMax, kMax},          {K::curCar, kMax, kMax},  // indices: bounded by their readers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key.text()) + " = " + std::to_string(c.stored));
    PreferenceStore store(":memory:");
    // Goes straight to the store, because K::write would refuse the bad values that the reader has
    // to meet.
    store.setInt(c.key.name.str(), c.stored);
    Log::Capture log;
    EXPECT_EQ(K::find(store, c.key), c.read);
    // The warning must appear exactly when the value is rejected; a good value passes without one.
    EXPECT_EQ(log.contains(LogLevel::Warning, std::to_string(c.stored)), !c.read.has_value());

    // Puts back 0, which each of these keys accepts. A refused write must leave this 0 in place,
    // and the fallback 99 would reveal an entry that had been lost.
    store.setInt(c.key.name.str(), 0);
    EXPECT_EQ(K::write(store, c.key, c.stored), c.read.has_value());
    EXPECT_EQ(store.getInt(c.key.name.str(), 99), c.read ? c.stored : 0) << "a refused write leaves the old value";
  }
  PreferenceStore store(":memory:");
  // A finite float, so it is the key's range that rejects it; infinity is refused on writing as
  // well.
  store.setFloat("pos_market_save", 1e30f);
  EXPECT_FALSE(K::find(store, K::pos_market_save));
  EXPECT_FALSE(K::write(store, K::pos_market_save, std::numeric_limits<float>::infinity()));
  // The size has a lower limit too: 0.5 is refused, 3 is accepted.
  EXPECT_FALSE(K::write(store, K::sizeEditorKey(0), 0.5f));
  EXPECT_TRUE(K::write(store, K::sizeEditorKey(0), 3.0f));
}

TEST(StoreKeyRanges, SaturatingAddHoldsAtTheIntLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t a;
    int64_t b;
    int32_t sum;
  };
  // The second operand is 64 bits wide, so a large gain can be passed in whole: kMax × 81 is
  // widened before the multiplication, which would overflow in 32 bits. Sums that fit stay exact
  // right up to the edge: kMax - 5 + 4 gives kMax - 1, and only what goes past a limit is held at
  // it.
  for (const Case& c : {Case{kMax, 1, kMax}, Case{kMax - 5, 4, kMax - 1}, Case{kMax, int64_t{kMax} * 81, kMax},
                        Case{kMin, -1, kMin}, Case{kMin, 4, kMin + 4}, Case{-200, 50, -150}, Case{0, 0, 0}})
    EXPECT_EQ(K::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace um
