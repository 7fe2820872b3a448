/*
 * Runs LocalizationManager over small word files and checks the language it picks, the words it
 * returns and the tag it stores under "SLanguageL". Each test calls launch() from WordsFixture
 * with a device language, a file and, where it matters, a shorter or repeated list of tags. Failed
 * lookups and bad files give an empty optional and an error in the log, so Log::Capture has to
 * exist before the call whose messages are checked. The last test loads the game's own word file
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "services/WordsFixture.h"
#include "TestPaths.h"

namespace um {
namespace {

using test::WordsFixture;

// The gaps matter: RU has no "Finish0", ES and TH have no entries at all, and the PT "Finish0"
// sits one level deeper, inside Group.
const char* kWords = R"(<?xml version="1.0" encoding="utf-8"?>
<Data>
  <EN Key="Day" Word="Day"/>
  <RU Key="Day" Word="День"/>
  <PT Key="Day" Word="Dia"/>
  <EN Key="Finish0" Word="Finish!"/>
  <Group>
    <PT Key="Finish0" Word="Chegada!"/>
  </Group>
</Data>
)";

TEST_F(WordsFixture, LanguageFollowsTheDeviceAndIsStoredAtEveryLaunch) {
  struct Case {
    const char* device;
    const char* tag;
  };
  // Region, encoding and letter case do not count, so "ru_RU.UTF-8" gives RU. A language outside
  // the five tags, such as "de" or "zh", gives EN.
  const Case cases[] = {
      {"pt", "PT"}, {"pt-BR", "PT"}, {"de", "EN"}, {"ru_RU.UTF-8", "RU"}, {"es", "ES"},
      {"th", "TH"}, {"en-US", "EN"}, {"", "EN"},   {"PT", "PT"},          {"zh", "EN"},
  };
  auto words = writeWords(kWords);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    store.setString("SLanguageL", "EN");  // what an earlier launch left
    // The value left behind must differ from the expected tag, or the store check below would pass
    // even if the launch wrote nothing. So RU is left where EN is expected, and EN elsewhere.
    if (std::string(c.tag) == "EN") store.setString("SLanguageL", "RU");
    auto& m = launch(c.device, words);
    EXPECT_EQ(m.lang, c.tag);
    EXPECT_EQ(m.GetLang(), c.tag);
    EXPECT_EQ(store.getString("SLanguageL"), c.tag);
  }
}

TEST_F(WordsFixture, DeviceLanguageIsUsedWithoutAnOverride) {
  const char* saved = std::getenv("LANG");
  // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
  std::string keep = saved ? saved : "";
  unsetenv("LANGUAGE");
  setenv("LANG", "pt_PT.UTF-8", 1);
  // An empty override tag counts as no override, so PT has to come from "pt_PT.UTF-8" in LANG.
  auto& m = launch("", writeWords(kWords));
  EXPECT_EQ(m.lang, "PT");
  EXPECT_EQ(*m.GetWord("Day"), "Dia");
  // A variable that was not set is removed again, which is not the same as setting it to an empty
  // string.
  if (saved)
    setenv("LANG", keep.c_str(), 1);
  else
    unsetenv("LANG");
}

TEST_F(WordsFixture, WordsAreFoundAtAnyDepthBelowData) {
  auto& m = launch("pt", writeWords(kWords));
  EXPECT_EQ(*m.GetWord("Day"), "Dia");
  EXPECT_EQ(*m.GetWord("Finish0"), "Chegada!");
  // With two arguments the first names the table to search; with one, the current language
  // decides.
  EXPECT_EQ(*m.GetWord("RU", "Day"), "День");
  EXPECT_EQ(*m.GetWord("EN", "Finish0"), "Finish!");
  // A listed language gets a table even if the file has no word for it; at() would throw if there
  // were none.
  EXPECT_EQ(m.languages.at("ES").size(), 0u);
}

TEST_F(WordsFixture, RussianDeviceWithOnlyEnglishLoadedFailsEveryLookup) {
  // Only the EN table is loaded, yet the language still follows the device. Lookups stay in RU and
  // do not fall back to English.
  auto& m = launch("ru", writeWords(kWords), {"EN"});
  EXPECT_EQ(m.lang, "RU");
  EXPECT_EQ(store.getString("SLanguageL"), "RU");
  Log::Capture log;
  EXPECT_FALSE(m.GetWord("Day").has_value());
  EXPECT_FALSE(m.GetWord("Finish0").has_value());
  EXPECT_TRUE(log.contains(LogLevel::Error, "'Day'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "'Finish0'"));
  EXPECT_EQ(*m.GetWord("EN", "Day"), "Day");  // the English table itself is there
}

TEST_F(WordsFixture, MissingKeyIsLoggedWithItsName) {
  auto& m = launch("en", writeWords(kWords));
  Log::Capture log;
  EXPECT_FALSE(m.GetWord("Level7").has_value());
  // For an unknown language the log names the tag, 'XX', and not the key.
  EXPECT_FALSE(m.GetWord("XX", "Day").has_value());
  EXPECT_TRUE(log.contains(LogLevel::Error, "'Level7'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "'XX'"));
}

TEST_F(WordsFixture, DuplicateKeyKeepsTheFirstAndLoadsTheRest) {
  // The faulty entries stand in the middle on purpose: "Score" after the duplicate and "Garage"
  // after the entry without a Word must still load. "Score" in both EN and RU is no duplicate, as
  // each language has its own table.
  auto words = writeWords(R"(<Data>
    <EN Key="Day" Word="Day"/>
    <EN Key="Day" Word="Daytime"/>
    <EN Key="Score" Word="Score"/>
    <RU Key="Score" Word="Очки"/>
    <EN Key="Money"/>
    <EN Key="Garage" Word="Garage"/>
  </Data>)");
  // Captured before launch(), since the word file is read while the manager starts.
  Log::Capture log;
  auto& m = launch("en", words);
  EXPECT_EQ(*m.GetWord("Day"), "Day");
  EXPECT_EQ(*m.GetWord("Score"), "Score");
  EXPECT_EQ(*m.GetWord("Garage"), "Garage");
  EXPECT_EQ(*m.GetWord("RU", "Score"), "Очки");
  EXPECT_TRUE(log.contains(LogLevel::Error, "duplicate key 'Day' in EN"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "without Key or Word"));
  // Still the manager of the whole launch.
  engine.loadSceneNow([](Scene& s) { s.createObject("Next"); });
  ASSERT_TRUE(LocalizationManager::instance);
  EXPECT_EQ(LocalizationManager::instance.get(), &m);
  EXPECT_EQ(*LocalizationManager::instance->GetWord("Garage"), "Garage");
}

TEST_F(WordsFixture, LanguageListedTwiceIsLoadedOnce) {
  Log::Capture log;
  auto& m = launch("pt", writeWords(kWords), {"EN", "PT", "EN"});
  // Exactly one error also shows that the second EN was not read, since loading its words again
  // would report "Day" and "Finish0" as duplicates.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains(LogLevel::Error, "EN is listed twice"));
  EXPECT_EQ(*m.GetWord("EN", "Day"), "Day");
  EXPECT_EQ(*m.GetWord("Finish0"), "Chegada!");
}

TEST_F(WordsFixture, BrokenOrMissingWordFileLeavesAnEmptyTable) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* logged;
  };
  const Case cases[] = {
      {"broken.xml", "<Data><EN Key=\"Day\" Word=\"Day\"></Data", "is not XML"},
      {"other-root.xml", "<Words><EN Key=\"Day\" Word=\"Day\"/></Words>", "no root element Data"},
      {"missing.xml", nullptr, "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For the missing file only a path is built; the folder was emptied in SetUp, so nothing can
    // be there.
    auto path = c.text ? writeWords(c.text, c.name) : dir / c.name;
    Log::Capture log;
    auto& m = launch("en", path);
    EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
    EXPECT_FALSE(m.GetWord("Day").has_value());
    // The language is chosen and stored even when no words could be loaded.
    EXPECT_EQ(store.getString("SLanguageL"), "EN");
    if (c.text) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      EXPECT_EQ(s.str(), c.text);  // left as it was
    }
  }
}

TEST_F(WordsFixture, SetLangAndTheLangProperty) {
  auto& m = launch("en", writeWords(kWords));
  m.SetLang("RU");
  EXPECT_EQ(m.Lang(), "RU");
  EXPECT_EQ(store.getString("SLanguageL"), "RU");
  EXPECT_EQ(*m.GetWord("Day"), "День");
  // The one-argument Lang() has the same effect as SetLang(), including the write to the store.
  m.Lang("PT");
  EXPECT_EQ(m.GetLang(), "PT");
  EXPECT_EQ(store.getString("SLanguageL"), "PT");
}

// The game's own word file: every key the code asks for, in all five languages, nothing twice.
TEST_F(WordsFixture, GameWordFileHoldsEveryKeyInEveryLanguage) {
  Log::Capture log;
  auto& m = launch("en", std::filesystem::path(UM_ASSETS_DIR) / "words.xml");
  // No errors means no duplicate key and no entry lacking Key or Word, as both are logged as
  // errors.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  std::vector<std::string> keys = {"Congratulations", "Day"};
  // The bounds are inclusive: Finish0 to Finish2, Level0 to Level8 and Upgrade1 to Upgrade5, 19
  // keys with the two above. A new key used by the game has to be added here by hand.
  for (int i = 0; i <= 2; ++i) keys.push_back("Finish" + std::to_string(i));
  for (int i = 0; i <= 8; ++i) keys.push_back("Level" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) keys.push_back("Upgrade" + std::to_string(i));
  for (const auto& tag : m.tags) {
    SCOPED_TRACE(tag);
    for (const auto& key : keys) {
      auto word = m.GetWord(tag, key);
      // Has to stop the test, because the next line reads through the optional.
      ASSERT_TRUE(word.has_value()) << key;
      EXPECT_FALSE(word->empty()) << key;
    }
    // Every language carries the same keys as English, so no screen misses a word in one of them.
    std::set<std::string> en, here;
    for (const auto& [k, w] : m.languages.at("EN")) en.insert(k);
    for (const auto& [k, w] : m.languages.at(tag)) here.insert(k);
    // Compares the full key sets, so it also catches a key that is missing from the list above or
    // that exists only in a language other than English.
    EXPECT_EQ(here, en);
  }
}

}  // namespace
}  // namespace um
