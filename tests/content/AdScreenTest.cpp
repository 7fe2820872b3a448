// The ad stand-in's overlay as a player meets it: it covers the screen while an ad shows, counts
// down, offers its close control only at the end, and nothing beneath it takes a click meanwhile.
#include <gtest/gtest.h>

#include "content/ui/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

// Takes one interstitial from loading to closing and counts the clicks that reach a full-screen
// game button beneath it. The ad screen lives in the persistent scene and the button in a loaded
// one; one UI system serves both and reads the same Input that the ad service was given. Time and
// queued input advance only through engine.frame(), so each step runs frames before checking.
TEST(AdScreen, CoversTheGameCountsDownAndClosesOnlyAtTheEnd) {
  Engine engine;
  Input& input = engine.emplaceSystem<Input>(InputOptions{false});
  AdServiceSettings s;
  s.loadSeconds = 0;
  s.showSeconds = 2;
  AdService& ads = engine.emplaceSystem<AdService>(s, &input);
  auto& device = engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
  auto& ui = engine.emplaceSystem<ui::UiSystem>(engine);
  ui.setScreenSize(1280, 720);
  ui.useInput(input);
  device.addOverlay(&ui);
  engine.persistentScene().construct([](Scene& scene) { buildAdScreen(scene); });
  int gameClicks = 0;
  engine.loadSceneNow([&](Scene& scene) {
    auto& canvas = scene.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    auto& b = scene.createObject("GameButton", &canvas);
    b.addComponent<ui::RectTransform>().stretch();
    b.addComponent<ui::Image>().raycastTarget = true;
    b.addComponent<ui::Button>().onClick.addListener([&gameClicks] { ++gameClicks; });
  });
  auto find = [&](const char* name) -> SceneObject* {
    for (SceneObject* o : engine.persistentScene().objects())
      if (o->name == name) return o;
    return nullptr;
  };
  // Press and release go into separate frames, so one click costs two frames of the ad's time as
  // well.
  auto click = [&](Vec2 at) {
    input.queueEvent({InputEvent::Type::MouseMove, Key::Unknown, 0, at});
    input.queueEvent({InputEvent::Type::MouseDown, Key::Unknown, 0, at});
    engine.frame(1.0f / 60.0f);
    input.queueEvent({InputEvent::Type::MouseUp, Key::Unknown, 0, at});
    engine.frame(1.0f / 60.0f);
  };
  ads.initialize();
  ads.loadInterstitial("");
  engine.frame(1.0f / 60.0f);
  engine.frame(1.0f / 60.0f);
  // Shows that the button does work, so a count that stays at 1 later means the ad took the
  // clicks.
  click({640, 360});
  EXPECT_EQ(gameClicks, 1) << "no ad yet: the game takes the click";
  ASSERT_FALSE(find("AdLayer")->activeSelf());

  ads.showInterstitial("");
  engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(find("AdLayer")->activeSelf());
  EXPECT_EQ(find("Countdown")->getComponent<ui::Text>()->text, "2");
  EXPECT_FALSE(find("AdClose")->activeSelf());
  click({640, 360});
  click({1220, 60});  // where the close control will be
  EXPECT_EQ(gameClicks, 1) << "the ad covers the game";
  EXPECT_TRUE(ads.showing());

  // 125 frames are about 2.08 seconds, just past the 2 seconds the ad must show.
  for (int i = 0; i < 125; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(find("AdClose")->activeSelf());
  EXPECT_EQ(find("Countdown")->getComponent<ui::Text>()->text, "");
  click({1220, 60});
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(find("AdLayer")->activeSelf());
  click({640, 360});
  EXPECT_EQ(gameClicks, 2);
  // The device holds a plain pointer to the UI system, so it is detached before the engine tears
  // its systems down.
  device.removeOverlay(&ui);
}

}  // namespace
}  // namespace um
