/*
 * Checks parseCommandLine() on argument lists without starting the game: one line with many
 * options at once, a table of bad lines, and an empty line for the defaults. The results are
 * judged by ok(), the options and the error text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace um;

TEST(CommandLine, ReadsEveryOption) {
  auto r = parseCommandLine({"--headless", "--scene", "Game", "--frames", "900", "--data-dir", "/tmp/d", "--lang",
                             "RU", "--pref", "total_score=int:500", "--pref", "pos=float:-180.5", "--pref",
                             "SLanguageL=string:a=b:c", "--screenshot", "60:/tmp/a.png", "--summary", "s.json",
                             "--seed", "7", "--bot", "--windowed", "--input", "in.txt", "--record", "rec.txt", "--size", "540x960"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.bot);
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.frames, 900);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.lang, "RU");
  // Repeated --pref options add up in the order given, which the indexes below rely on.
  ASSERT_EQ(o.prefs.size(), 3u);
  EXPECT_EQ(o.prefs[0].intValue, 500);
  EXPECT_FLOAT_EQ(o.prefs[1].floatValue, -180.5f);
  EXPECT_EQ(o.prefs[2].stringValue, "a=b:c") << "only the first '=' and ':' separate";
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].frame, 60);
  EXPECT_EQ(o.screenshots[0].file, "/tmp/a.png");
  EXPECT_EQ(o.seed, 7ull);
  // fullscreen is an optional: --windowed sets it to false, whereas an empty command line leaves
  // it unset, as the defaults test checks.
  EXPECT_EQ(o.fullscreen, false);
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.recordFile, "rec.txt");
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
}

TEST(CommandLine, RejectsBadLinesWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // A piece of the expected error, so the rest of the wording may change freely.
    const char* mentions;
  };
  // Oversized widths fail in two ways: 99999x720 is reported as outside the limits, while
  // 99999999999x720 is refused as not of the form WIDTHxHEIGHT.
  const Case cases[] = {
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--pref", "noequals"}, "KEY=int:V"},
      {{"--pref", "k=int:1.5"}, "32-bit integer"},
      {{"--pref", "k=int:99999999999"}, "32-bit integer"},
      {{"--pref", "k=float:nan"}, "not a number"},
      {{"--pref", "k=bool:1"}, "unknown kind"},
      {{"--screenshot", "60"}, "FRAME:FILE"},
      {{"--screenshot", "x:a.png"}, "FRAME:FILE"},
      {{"--seed", "-3"}, "--seed"},
      {{"--record", "a", "--replay", "b"}, "together"},
      {{"--fly"}, "unknown option"},
      {{"--size", "1280"}, "WIDTHxHEIGHT"},
      {{"--size", "x720"}, "WIDTHxHEIGHT"},
      {{"--size", "1280x-720"}, "outside"},
      {{"--size", "100x100"}, "outside"},
      {{"--size", "99999x720"}, "outside"},
      {{"--size", "99999999999x720"}, "WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    auto r = parseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(CommandLine, DefaultsPlayInAWindowForever) {
  auto r = parseCommandLine({});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  // -1 stands for no frame limit, a value that --frames itself refuses.
  EXPECT_EQ(r.options.frames, -1);
  EXPECT_FALSE(r.options.fullscreen.has_value());
  EXPECT_TRUE(r.options.scene.empty());
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
}
