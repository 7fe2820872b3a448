// Scripted pointer lines reach the widgets through the input system and the UI exactly as a real
// mouse does, at any output size, and a recorded pointer replays to the same presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace um;
using namespace um::ui;

namespace {

// A button in the middle of the reference canvas (640, 360) and a slider below it, from x 340 to
// 940 at y 560 in reference pixels.
struct PointerRig {
  Engine engine;
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  int clicks = 0;

  explicit PointerRig(int width = 1280, int height = 720) {
    RenderDeviceOptions ro;
    ro.width = width;
    ro.height = height;
    ro.drawOnDemand = true;
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    engine.emplaceSystem<RenderDevice>(ro);
    ui = &engine.emplaceSystem<UiSystem>(engine);
    ui->useInput(*input);
    ui->setScreenSize(width, height);
    engine.loadSceneNow([this](Scene& s) {
      Canvas& c = createCanvas(s);
      button = &createButton(c.gameObject(), "Go", "GO", {0.5f, 0.5f}, {0, 0}, {200, 80});
      slider = &createSlider(c.gameObject(), "Volume", {0.5f, 0.5f}, {0, -200}, {600, 40});
    });
    button->onClick.addListener([this] { ++clicks; });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
};

TEST(ScriptedPointer, ClicksTapsAndDragsReachTheWidgets) {
  struct Case {
    const char* script;
    int width, height;
    int clicks;
    float slider;  // value after the script; negative: not touched
  } cases[] = {
      {"5 click 640 360", 1280, 720, 1, -1},
      {"5 click 640 360", 1920, 1080, 1, -1},  // reference pixels scale with the output's height
      {"5 click 640 360", 960, 540, 1, -1},
      // Narrower than 16:9 the units stay 720 high and the width follows: the middle is further left.
      {"5 click 480 360", 960, 720, 1, -1},
      {"5 click 202.5 360", 720, 1280, 1, -1},
      {"5 click 640 360", 720, 1280, 0, -1},
      {"5 tap 640 360", 1280, 720, 1, -1},     // press and release in one frame still click
      {"5 tap 640 360\n6 tap 640 360", 1280, 720, 2, -1},
      {"5 click 10 10", 1280, 720, 0, -1},
      {"5 click 760 360", 1280, 720, 0, -1},   // just right of the button
      {"5 drag 640 360 640 100 10", 1280, 720, 0, -1},  // pressed on the button, released away
      {"5 drag 400 560 880 560 12", 1280, 720, 0, 0.9f},
      {"5 drag 400 560 880 560 12", 1920, 1080, 0, 0.9f},
      {"5 drag 880 560 340 560 1", 1280, 720, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
    PointerRig rig(c.width, c.height);
    rig.slider->setValue(0.5f);
    rig.input->setScript(InputScript::parse(c.script));
    rig.frames(40);
    EXPECT_EQ(rig.clicks, c.clicks);
    EXPECT_NEAR(rig.slider->value(), c.slider >= 0 ? c.slider : 0.5f, 0.03f);
    EXPECT_FALSE(rig.input->getMouseButton(0));  // every press was released
  }
}

TEST(ScriptedPointer, AClickHoldsForThreeFramesAndADragMovesFrameByFrame) {
  PointerRig rig;
  rig.input->setScript(InputScript::parse("5 click 640 360\n20 drag 400 560 700 560 3"));
  std::string held;
  std::vector<float> xs;
  for (int f = 1; f <= 24; ++f) {
    rig.frames(1);
    held += rig.input->getMouseButton(0) ? '1' : '0';
    if (f >= 20) xs.push_back(rig.input->mousePosition().x);
    if (f == 7) {
      EXPECT_EQ(rig.clicks, 0);  // still held
    }
  }
  EXPECT_EQ(rig.clicks, 1);
  EXPECT_EQ(held, "000011100000000000011100");
  EXPECT_EQ(xs, (std::vector<float>{400, 500, 600, 700, 700}));
}

TEST(ScriptedPointer, ARecordedPointerReplaysToTheSamePresses) {
  // Named for this process: checkouts that run their tests at once share the temporary folder.
  auto file = std::filesystem::path(::testing::TempDir()) / ("um_pointer_record-" + std::to_string(::getpid()) + ".txt");
  std::vector<std::string> live, replayed;
  auto snapshot = [](PointerRig& r) {
    Vec2 p = r.input->mousePosition();
    return std::to_string(p.x) + "," + std::to_string(p.y) + (r.input->getMouseButton(0) ? "+" : "-") +
           std::to_string(r.clicks) + "/" + std::to_string(r.slider->value());
  };
  {
    PointerRig rig(1920, 1080);
    ASSERT_TRUE(rig.input->startRecording(file));
    rig.input->setScript(InputScript::parse("3 click 640 360\n10 tap 640 360\n14 drag 400 560 870 560 7\n30 tap 10 10"));
    for (int f = 0; f < 40; ++f) {
      rig.frames(1);
      live.push_back(snapshot(rig));
    }
    rig.input->stopRecording();
    EXPECT_EQ(rig.clicks, 2);
  }
  {
    PointerRig rig(1920, 1080);
    ASSERT_TRUE(rig.input->loadReplay(file));
    InputEvent stray;  // live input is ignored while replaying
    stray.type = InputEvent::Type::MouseDown;
    stray.position = {960, 540};
    rig.input->queueEvent(stray);
    for (int f = 0; f < 40; ++f) {
      rig.frames(1);
      replayed.push_back(snapshot(rig));
    }
  }
  std::filesystem::remove(file);
  EXPECT_EQ(live, replayed);
}

}  // namespace
