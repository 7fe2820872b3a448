/*
 * Checks the text files that steer input: key bindings, input scripts and recorded runs. Bindings
 * are loaded into a rig and probed by pressing keys; scripts are either parsed on their own and
 * inspected as a list of events, or set on a rig and followed frame by frame. A recording is a
 * script written by a live run, so replaying it must give the same button and key states on the
 * same frames. Malformed input is expected to leave a logged error and no other effect, which is
 * why most cases capture the log.
 */
#include "InputFixture.h"
#include "platform/core/Log.h"

namespace um::test {
namespace {

// A button named in the file loses its default keys, while one that is absent keeps them. Here Gas
// moves from Right to Space, and Rot_l, which the file does not mention, still answers to A. The
// name "enter" stands for Key::Return.
TEST(Bindings, AGoodFileRebindsAndKeepsTheRest) {
  TempFolder dir;
  auto file = dir.write("controls.json", R"({"Gas": ["Space"], "Nitro": ["enter", "N"]})");
  InputRig rig;
  EXPECT_TRUE(rig.input.loadBindings(file));
  rig.key(Key::Space, true);
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Gas"));
  rig.key(Key::Space, false);
  rig.key(Key::Right, true);  // no longer gas
  rig.frame();
  EXPECT_FALSE(rig.input.getButton("Gas"));
  rig.key(Key::Right, false);
  rig.key(Key::Return, true);
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Nitro"));
  rig.key(Key::Return, false);
  rig.key(Key::A, true);  // tilt keeps its defaults
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Rot_l"));
}

// A file is taken whole or not at all: the fourth case names one good key and one unknown key, and
// the good one is not kept either. The file on disk must also stay as the user wrote it.
TEST(Bindings, ABadFileIsLoggedLeftAloneAndChangesNothing) {
  const char* bad[] = {
      "{not json",
      "[\"Gas\"]",
      R"({"Gas": "Space"})",
      R"({"Gas": ["Space", "NoSuchKey"]})",
      R"({"Jump": ["Space"]})",
      R"({"Gas": [42]})",
  };
  for (const char* text : bad) {
    TempFolder dir;
    auto file = dir.write("controls.json", text);
    InputRig rig;
    Log::Capture log;
    EXPECT_FALSE(rig.input.loadBindings(file)) << text;
    EXPECT_TRUE(log.contains(LogLevel::Error, "keeping the default keys")) << text;
    EXPECT_EQ(TempFolder::read(file), text);
    // Right holds Gas only through the default bindings, so this shows that they are still in
    // force after the failed load.
    rig.key(Key::Right, true);
    rig.key(Key::Space, true);
    rig.frame();
    EXPECT_TRUE(rig.input.getButton("Gas")) << text;
    EXPECT_FALSE(rig.input.getButton("Nitro")) << text;
  }
  InputRig rig;
  Log::Capture log;
  EXPECT_TRUE(rig.input.loadBindings("/nonexistent/controls.json"));  // missing: defaults, quietly
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(Script, ParsesGoodLinesAndSkipsBadOnesWithAnError) {
  Log::Capture log;
  auto s = InputScript::parse(
      "# a comment\n"
      "10 down Gas\n"
      "\n"
      "  12   down   space  \r\n"
      "5 down Nitro\n"
      "x down Gas\n"
      "7 press Gas\n"
      "8 down Jump\n"
      "9 down\n"
      "9 up Gas extra\n"
      "-3 down Gas\n"
      "20 up Gas\n",
      "test.txt");
  ASSERT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.events[0].frame, 5);  // in frame order
  EXPECT_EQ(s.events[0].button, "Nitro");
  EXPECT_EQ(s.events[1].button, "Gas");
  EXPECT_EQ(s.events[2].key, Key::Space);
  EXPECT_TRUE(s.events[2].button.empty());
  EXPECT_FALSE(s.events[3].down);
  EXPECT_EQ(log.count(LogLevel::Error), 6);
  EXPECT_TRUE(log.contains(LogLevel::Error, "test.txt:6"));
}

// An event acts in the frame it names, counted from 1. Gas goes down in 3 and up in 6, so it is
// held in 3, 4 and 5 and the string has its ones there. Left goes down in 8 and up in 9, which
// leaves a single one.
TEST(Script, HoldsAndReleasesOnTheRightFrames) {
  InputRig rig;
  rig.input.setScript(InputScript::parse("3 down Gas\n3 down Delete\n4 up Delete\n6 up Gas\n8 down Left\n9 up Left\n"));
  std::string gas, del, tilt;
  for (int f = 1; f <= 10; ++f) {
    rig.frame();
    gas += rig.input.getButton("Gas") ? '1' : '0';
    del += rig.input.getKeyDown(Key::Delete) ? 'D' : rig.input.getKeyUp(Key::Delete) ? 'U' : '.';
    tilt += rig.input.getButton("Rot_l") ? '1' : '0';  // a key in the script goes through its binding
  }
  EXPECT_EQ(gas, "0011100000");
  EXPECT_EQ(del, "..DU......");
  EXPECT_EQ(tilt, "0000000100");
}

// Per frame: the four buttons and a few keys, as one string.
std::string snapshot(const Input& in) {
  std::string s;
  for (const auto& b : KeyBindings::buttonNames()) s += in.getButton(b) ? '1' : '0';
  for (Key k : {Key::Space, Key::Delete, Key::Right, Key::Up}) {
    s += in.getKey(k) ? 'k' : '-';
    // When a tap sets both edges in one frame, only 'd' is written. The character before it still
    // tells the cases apart: a tap gives "-d", a press that stays down gives "kd".
    s += in.getKeyDown(k) ? 'd' : in.getKeyUp(k) ? 'u' : '.';
  }
  return s;
}

TEST(Script, ARecordedRunReplaysFrameForFrame) {
  TempFolder dir;
  const auto file = dir.path / "run.txt";
  std::vector<std::string> live, replayed;
  {
    InputRig rig;
    ASSERT_TRUE(rig.input.startRecording(file));
    rig.input.setButtonRect("Nitro", {0, 0, 100, 100});
    // Events are queued before frame f runs, so they belong to that frame in the recording. The
    // run mixes keys, a touch that slides off its button, buttons held by code and taps, so that
    // each way of holding a button passes through the file.
    for (int f = 1; f <= 40; ++f) {
      if (f == 3) rig.key(Key::Right, true);
      if (f == 9) rig.key(Key::Space, true);
      if (f == 11) rig.key(Key::Space, false);
      if (f == 12) rig.touch(InputEvent::Type::TouchDown, 1, {50, 50});
      if (f == 15) rig.touch(InputEvent::Type::TouchMove, 1, {300, 50});
      if (f == 18) rig.key(Key::Right, false);
      if (f == 20) rig.input.setButtonHeld("Rot_r", true);
      if (f == 25) rig.input.setButtonHeld("Rot_r", false);
      if (f == 30) {
        rig.key(Key::Delete, true);
        rig.key(Key::Up, true);
      }
      if (f == 31) rig.key(Key::Delete, false);
      if (f == 35) {  // a tap within one frame
        rig.key(Key::Space, true);
        rig.key(Key::Space, false);
      }
      rig.frame();
      live.push_back(snapshot(rig.input));
    }
    rig.input.stopRecording();
  }
  {
    // This rig sets no button rect, so Nitro on frames 12 to 14, held by a touch in the live run,
    // can only come from the file.
    InputRig rig;
    ASSERT_TRUE(rig.input.loadReplay(file));
    rig.key(Key::Left, true);  // live input is ignored while replaying
    for (int f = 1; f <= 40; ++f) {
      rig.frame();
      replayed.push_back(snapshot(rig.input));
    }
  }
  EXPECT_EQ(live, replayed);
  // Nothing is held in frame 1, while index 20 is frame 21, where Rot_r is held by code. Without
  // this check two empty runs would compare equal.
  EXPECT_NE(live.front(), live[20]);  // the run did something
}

TEST(Script, AMissingFileIsAnError) {
  InputRig rig;
  Log::Capture log;
  EXPECT_FALSE(rig.input.loadScript("/nonexistent/input.txt"));
  EXPECT_FALSE(rig.input.loadReplay("/nonexistent/input.txt"));
  EXPECT_FALSE(rig.input.replaying());
  EXPECT_TRUE(log.contains(LogLevel::Error, "cannot read"));
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST(PointerScript, BadPointerLinesAreLoggedByNumberAndSkipped) {
  const char* bad[] = {
      "5 click 640",                   // missing Y
      "5 click 640 360 1",             // extra word
      "5 click 1e9 360",               // far outside the canvas
      "5 click -1 360",
      "5 click 640 721",
      "5 click nan 360",
      "5 click inf 360",
      "5 click 64O 360",               // not a number
      "5 tap",
      "5 drag 0 0 100 100",            // missing N
      "5 drag 0 0 100 100 0",          // N must be at least one frame
      "5 drag 0 0 100 100 -4",
      "5 drag 0 0 100 100 100000000",  // N beyond the limit
      "5 drag 0 0 100 100 2.5",
      "9999999 drag 0 0 100 100 3600", // would reach past the last frame
      "10000001 click 1 1",
      "99999999999999999999 click 1 1",
      "5 move Gas",
      "5 move Pointer 1",
      "5 down Pointer 1 2 3",
      "5 swipe 1 2",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    Log::Capture log;
    // The bad line sits second between two good ones, hence "s.txt:2". Three events remain: one
    // for the Gas line and two for the click, which becomes a press and a release.
    auto s = InputScript::parse(std::string("1 down Gas\n") + line + "\n2 click 5 5\n", "s.txt");
    EXPECT_EQ(s.events.size(), 3u);  // the good lines around it stay
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "s.txt:2"));
  }
}

TEST(PointerScript, LongLinesManyLinesAndLargeFilesAreBounded) {
  {
    Log::Capture log;
    auto s = InputScript::parse("1 click 5 5" + std::string(InputScript::kMaxLineLength, ' ') + "\n2 click 5 5\n", "s.txt");
    EXPECT_EQ(s.events.size(), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "s.txt:1"));
  }
  {
    Log::Capture log;
    std::string text;
    // Comment lines use up the line limit too, so the click after them is never read.
    for (int i = 0; i < InputScript::kMaxLines + 5; ++i) text += "#\n";
    text += "1 click 5 5\n";
    EXPECT_TRUE(InputScript::parse(text, "s.txt").events.empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "the rest is ignored"));
  }
  {
    Log::Capture log;
    std::string text;  // each drag makes its N moves: the events, not the lines, hit the limit
    // These lines ask for 400 * 3600 = 1,440,000 moves.
    for (int i = 0; i < 400; ++i) text += "1 drag 0 0 9 9 3600\n";
    auto s = InputScript::parse(text, "s.txt");
    EXPECT_LE(s.events.size(), InputScript::kMaxEvents);
    EXPECT_TRUE(log.contains(LogLevel::Error, "input events"));
  }
  {
    TempFolder dir;
    auto file = dir.write("big.txt", std::string(InputScript::kMaxFileBytes + 10, '#'));
    Log::Capture log;
    // Starts as true so that the false below must have been set by loadFile.
    bool ok = true;
    EXPECT_TRUE(InputScript::loadFile(file, &ok).events.empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains(LogLevel::Error, "larger than"));
  }
}

TEST(PointerScript, RecordedPointerLinesReadBackExactly) {
  InputScriptEvent e;
  e.frame = 12;
  e.pointer = PointerAction::Move;
  // Neither number has an exact binary form, so formatLine must write enough digits for the parser
  // to arrive at the same floats again.
  e.position = {123.456789f, 0.1f};
  auto s = InputScript::parse(InputScript::formatLine(e));
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].pointer, PointerAction::Move);
  EXPECT_EQ(s.events[0].position, e.position);
  EXPECT_EQ(s.events[0].frame, 12);
}

}  // namespace
}  // namespace um::test
