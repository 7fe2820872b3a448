/*
 * Tests turning text into JSON or XML documents and back, in memory and through files. Good input
 * is parsed, written and read again; bad input must yield an error that says where or what is
 * wrong, and a bad file must keep its bytes. The second half covers the ordered JSON variant,
 * which keeps members in the order they were written, refuses numbers JSON cannot express and
 * parses under limits given by the caller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Xml.h"

namespace um {
namespace {

using test::TempDir;

TEST(Json, ParsesAndReportsWhereTextIsBad) {
  auto ok = parseJson(R"({"points": [{"x": 1.5, "y": -2}], "name": "Уровень"})");
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ((*ok)["points"][0]["x"].get<double>(), 1.5);
  EXPECT_EQ((*ok)["name"].get<std::string>(), "Уровень");

  // Besides plain damage, this covers empty text, a trailing comma and a second document after the
  // first; one text must hold exactly one value.
  for (const char* bad : {"", "{", "{\"a\": }", "[1, 2,]", "{\"a\": 1}\n{\"b\": 2}", "nul"}) {
    auto r = parseJson(bad);
    EXPECT_FALSE(r) << bad;
    if (!r) {
      EXPECT_NE(r.error().find("parse error"), std::string::npos) << r.error();
    }
  }
  // A double ends near 1.8e308, so 1e500 is well formed but cannot be stored. It must fail and not
  // turn into infinity, and the error repeats the number.
  auto overflow = parseJson("{\"x\": 1e500}");
  ASSERT_FALSE(overflow);
  EXPECT_NE(overflow.error().find("1e500"), std::string::npos) << overflow.error();

  auto where = parseJson("{\n  \"a\": 1,\n  \"b\": x\n}");
  ASSERT_FALSE(where);
  EXPECT_NE(where.error().find("line 3"), std::string::npos) << where.error();
}

TEST(Json, FilesWritePrettyReadBackAndBadFilesStayUntouched) {
  TempDir dir;
  Json doc = {{"name", "ภาษาไทย"}, {"size", 2.5}, {"props", Json::array({1, 2, 3})}};
  ASSERT_TRUE(writeJsonFile(dir / "0PotionData.json", doc));
  std::string text = readTextFile(dir / "0PotionData.json").value();
  // The newline followed by two spaces is what proves the indentation.
  EXPECT_NE(text.find("\n  \"name\""), std::string::npos) << text;  // indented
  EXPECT_EQ(readJsonFile(dir / "0PotionData.json").value(), doc);

  const std::string broken = "{\"name\": \"half";
  test::spit(dir / "1PotionData.json", broken);
  Log::Capture log;
  auto r = readJsonFile(dir / "1PotionData.json");
  EXPECT_FALSE(r);
  EXPECT_TRUE(log.contains(LogLevel::Error, "1PotionData.json is not valid JSON"));
  // A file that fails to parse is left as found, so its contents can still be rescued by hand.
  EXPECT_EQ(test::slurp(dir / "1PotionData.json"), broken);
  EXPECT_FALSE(readJsonFile(dir / "2PotionData.json"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "2PotionData.json"));
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
  // The byte ff can never occur in valid UTF-8. The writer has to substitute it, since the text it
  // returns must parse again.
  Json doc = {{"name", std::string("bad \xff byte")}};
  std::string text;
  EXPECT_NO_THROW(text = toJsonText(doc));
  EXPECT_TRUE(parseJson(text));
}

TEST(Json, StoreListingKeepsKindsAndShortFloats) {
  std::vector<std::pair<std::string, PrefValue>> entries = {
      {"days", PrefValue::ofInt(1)},
      {"SLanguageL", PrefValue::ofString("EN")},
      {"pos_market_save", PrefValue::ofFloat(-180.5f)},
      {"size_editor0", PrefValue::ofFloat(0.1f)},
  };
  Json j = prefsToJson(entries);
  // The members come out sorted by byte value, so the capital S precedes the small letters
  // whatever the order of entries. 0.1f widened to double would print as 0.10000000149011612; the
  // listing keeps the short 0.1, which still converts back to the same float.
  EXPECT_EQ(toJsonText(j, false), R"({"SLanguageL":"EN","days":1,"pos_market_save":-180.5,"size_editor0":0.1})");
  EXPECT_TRUE(j["days"].is_number_integer());
  EXPECT_EQ(static_cast<float>(j["size_editor0"].get<double>()), 0.1f);
}

TEST(Xml, ParsesWritesAndReportsErrorsWithPosition) {
  auto doc = parseXml("<Data><EN><Key>Day</Key><Word>Day</Word></EN><RU><Key>Day</Key><Word>День</Word></RU></Data>");
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_STREQ((*doc)->child("Data").child("RU").child_value("Word"), "День");

  TempDir dir;
  // The first star opens the result, the second the document that it holds.
  ASSERT_TRUE(writeXmlFile(dir / "Save.xml", **doc));
  auto back = readXmlFile(dir / "Save.xml");
  ASSERT_TRUE(back) << back.error();
  EXPECT_STREQ((*back)->child("Data").child("EN").child_value("Key"), "Day");
  EXPECT_EQ(readTextFile(dir / "Save.xml").value().rfind("<?xml", 0), 0u);

  auto bad = parseXml("<Data>\n  <EN>\n</Data>");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("line 3"), std::string::npos) << bad.error();
  // Text without a single element is not a document, whether it is empty or has only words.
  EXPECT_FALSE(parseXml(""));
  EXPECT_FALSE(parseXml("just text"));

  const std::string broken = "<Data><Unclosed>";
  test::spit(dir / "words.xml", broken);
  Log::Capture log;
  EXPECT_FALSE(readXmlFile(dir / "words.xml"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "words.xml is not valid XML"));
  EXPECT_EQ(test::slurp(dir / "words.xml"), broken);
}

}  // namespace
}  // namespace um

namespace um {
namespace {

TEST(OrderedJson, KeepsTheOrderMembersWereWrittenIn) {
  OrderedJson j = OrderedJson::object();
  j["zeta"] = 1;
  j["alpha"] = jsonFloat(0.1f);
  // y is put before x on purpose: an implementation that sorted members would swap them, in nested
  // objects as well.
  j["mid"] = OrderedJson::array({OrderedJson{{"y", 2}, {"x", 1}}});
  auto text = toOrderedJsonText(j, false);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, R"({"zeta":1,"alpha":0.1,"mid":[{"y":2,"x":1}]})");
  // The text nests three levels (object, array, object), within the limit of 4, and is far shorter
  // than 1000 bytes.
  auto back = parseOrderedJsonBounded(*text, 1000, 4);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->begin().key(), "zeta");
  EXPECT_EQ(static_cast<float>((*back)["alpha"].get<double>()), 0.1f);
}

TEST(OrderedJson, RefusesNonFiniteNumbersWhereverTheyAre) {
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    OrderedJson j = {{"a", 1}, {"list", OrderedJson::array({1.0, OrderedJson{{"deep", bad}}})}};
    auto text = toOrderedJsonText(j);
    ASSERT_FALSE(text);
    // The error gives the path to the bad number. Indexes start at 0, so the object after 1.0 is
    // /list/1.
    EXPECT_NE(text.error().find("/list/1/deep"), std::string::npos) << text.error();
  }
  test::TempDir dir;
  auto path = dir / "0PotionData.json";
  test::spit(path, "old");
  // The refusal has to come before the file is replaced, because the old contents must survive.
  EXPECT_FALSE(writeOrderedJsonFile(path, OrderedJson{{"x", std::nan("")}}));
  EXPECT_EQ(test::slurp(path), "old") << "a refused document leaves the old file";
}

TEST(OrderedJson, BoundedParsingRefusesTooLargeOrTooDeepText) {
  // The JSON itself is just {}, but 2000 spaces in front take it past 1000 bytes; size counts the
  // whole text, blanks included.
  EXPECT_FALSE(parseOrderedJsonBounded(std::string(2000, ' ') + "{}", 1000, 8));
  EXPECT_TRUE(parseOrderedJsonBounded(R"([[[["]]]]]]]"]]]])", 1000, 4)) << "brackets in strings do not count";
  EXPECT_FALSE(parseOrderedJsonBounded("[[[[[]]]]]", 1000, 4));
  EXPECT_FALSE(parseOrderedJsonBounded("{\"a\": ", 1000, 4));
}

}  // namespace
}  // namespace um
