/*
 * Checks how a marked-up string is split into spans that carry a colour, bold and italic, how the
 * tags are stripped again, and how numbers are turned into text. The colour cases go through one
 * helper, which parses a string and compares the spans in order with the expected text and colour;
 * bold and italic are read from the spans directly. The tests share nothing but three constant
 * colours, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/ui/NumberFormat.h"
#include "platform/ui/TextMarkup.h"

using namespace um;
using namespace um::ui;

namespace {

struct Expect {
  std::string text;
  bool hasColor;
  Color color;
};

// The many calls share these lines, so the trace adds the markup to each failure. The size check
// must stop the test: the loop indexes the spans by the expected count and would read past a
// shorter result.
void expectSpans(const std::string& markup, const std::vector<Expect>& want) {
  SCOPED_TRACE(markup);
  auto spans = parseMarkup(markup);
  ASSERT_EQ(spans.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(spans[i].text, want[i].text) << "span " << i;
    EXPECT_EQ(spans[i].hasColor, want[i].hasColor) << "span " << i;
    // A span without a colour may hold any value in its colour field; callers must look at
    // hasColor first.
    if (want[i].hasColor) {
      EXPECT_EQ(spans[i].color, want[i].color) << "span " << i;
    }
  }
}

const Color kLime = Color::rgb8(0, 255, 0);
const Color kRed = Color::rgb8(255, 0, 0);
const Color kGreen = Color::rgb8(0, 128, 0);

}  // namespace

TEST(TextMarkup, MoneyTextAndNamedColours) {
  expectSpans("1500<color=lime> $</color>", {{"1500", false, {}}, {" $", true, kLime}});
  expectSpans("<color=green>ok</color>", {{"ok", true, kGreen}});
  expectSpans("<color=RED>x</color>", {{"x", true, kRed}});
  // With eight hex digits the last pair is the alpha: 80 hex is 128, about half.
  expectSpans("<color=#FF000080>half</color>", {{"half", true, Color::rgb8(255, 0, 0, 128)}});
  expectSpans("<color=#00ff00>hex</color>", {{"hex", true, kLime}});
  expectSpans("<color=\"#00FF00\">q</color>", {{"q", true, kLime}});
}

TEST(TextMarkup, NamedColourTable) {
  struct Case {
    const char* name;
    int r, g, b;
  } cases[] = {{"lime", 0, 255, 0},      {"green", 0, 128, 0},   {"red", 255, 0, 0},    {"white", 255, 255, 255},
               {"black", 0, 0, 0},       {"yellow", 255, 255, 0}, {"blue", 0, 0, 255},  {"orange", 255, 165, 0},
               {"grey", 128, 128, 128},  {"gray", 128, 128, 128}, {"cyan", 0, 255, 255}, {"magenta", 255, 0, 255}};
  for (const Case& c : cases) {
    Color got;
    ASSERT_TRUE(namedColor(c.name, got)) << c.name;
    EXPECT_EQ(got, Color::rgb8(c.r, c.g, c.b)) << c.name;
  }
  Color unused;
  EXPECT_FALSE(namedColor("notacolour", unused));
}

TEST(TextMarkup, NestedTagsRestoreTheOuterColour) {
  // A closing tag goes back to the enclosing colour, not to none: c is red again, and only d,
  // outside both pairs, has no colour.
  expectSpans("<color=red>a<color=lime>b</color>c</color>d",
              {{"a", true, kRed}, {"b", true, kLime}, {"c", true, kRed}, {"d", false, {}}});
  auto spans = parseMarkup("<b>bold <i>both</i></b> plain");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_TRUE(spans[0].bold);
  EXPECT_FALSE(spans[0].italic);
  EXPECT_TRUE(spans[1].bold && spans[1].italic);
  EXPECT_FALSE(spans[2].bold || spans[2].italic);
}

TEST(TextMarkup, UnknownNameKeepsTheSurroundingColour) {
  // The tags of an unknown name vanish but change nothing, and neighbours of equal style join: x
  // and y come back as one span.
  expectSpans("<color=sparkly>x</color>y", {{"xy", false, {}}});
  expectSpans("<color=red>a<color=sparkly>b</color>c</color>", {{"abc", true, kRed}});
}

TEST(TextMarkup, BrokenTagsShowAsPlainText) {
  // Never closed.
  expectSpans("<color=red>open", {{"<color=red>open", false, {}}});
  // Stray closing tag.
  expectSpans("a</color>b", {{"a</color>b", false, {}}});
  // Garbled: bad hex, no value, no closing bracket, not a tag at all.
  expectSpans("<color=#12>x</color>", {{"<color=#12>x</color>", false, {}}});
  expectSpans("<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", false, {}}});
  expectSpans("<color=>x</color>", {{"<color=>x</color>", false, {}}});
  // The opening tag lacks its own bracket, so nothing is open when the closing tag comes and both
  // stay as text.
  expectSpans("<color=red x</color>", {{"<color=red x</color>", false, {}}});
  expectSpans("5 < 6 > 4", {{"5 < 6 > 4", false, {}}});
  // An inner unclosed tag shows as text while the outer pair still works.
  expectSpans("<color=red>a<color=lime>b</color>", {{"<color=red>a", false, {}}, {"b", true, kLime}});
  // Only tags that found their partner are removed.
  EXPECT_EQ(stripMarkup("<color=red>a<color=lime>b</color>"), "<color=red>ab");
}

TEST(TextMarkup, StripKeepsVisibleText) {
  EXPECT_EQ(stripMarkup("x<color=lime>1.5</color> <b>$</b>"), "x1.5 $");
  EXPECT_EQ(stripMarkup(""), "");
}

TEST(NumberFormat, IntegersAndFloats) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(-42), "-42");
  EXPECT_EQ(formatInt(1234567890123LL), "1234567890123");
  // Seven significant digits are kept, so 12345678 rounds to 1.234568E+07 while 1234567 stays
  // plain. Small values switch to an exponent between 0.0001 and 0.00001, and negative zero loses
  // its sign.
  struct Case {
    float v;
    const char* want;
  } cases[] = {{1.0f, "1"},          {1.5f, "1.5"},         {12.5f, "12.5"},      {0.1f, "0.1"},
               {0.0f, "0"},          {-0.0f, "0"},          {-2.25f, "-2.25"},    {100.0f, "100"},
               {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.3333333f, "0.3333333"},
               {1.0f / 3.0f, "0.3333333"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {2.0f / 3.0f, "0.6666667"},
               {99.99f, "99.99"}};
  for (const Case& c : cases) EXPECT_EQ(formatFloat(c.v), c.want) << c.v;
}
