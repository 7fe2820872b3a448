// Every menu screen at every window size and in every language, as a player meets it: the controls
// that take a press lie inside the window, apart from each other and large enough for a thumb, and
// every text fits its box.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "menus/MenuRig.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um {
namespace {

// The menu scenes a player reaches; each is opened as it stands on a fresh install.
const char* const kMenus[] = {"Title", "Garage", "Editor", "Race", "FreeRide"};

struct Size {
  int width, height;
};
const Size kSizes[] = {{640, 480}, {800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3840, 2160}, {720, 1280}};

bool contains(const ui::ControlInfo& a, const ui::ControlInfo& b) {
  return b.x >= a.x - 0.5f && b.y >= a.y - 0.5f && b.x + b.w <= a.x + a.w + 0.5f && b.y + b.h <= a.y + a.h + 0.5f;
}

void expectPlayable(const std::vector<ui::ControlInfo>& all, Size s) {
  // Control lists speak units whose height is 720: the window is 720 high and as wide as its aspect.
  const float width = 720.0f * static_cast<float>(s.width) / static_cast<float>(s.height);
  const float thumb = 32 * 720.0f / static_cast<float>(s.height);  // 32 pixels
  std::vector<ui::ControlInfo> live;
  for (const auto& c : all)
    if (c.interactable) live.push_back(c);
  EXPECT_FALSE(live.empty());
  for (const auto& c : live) {
    EXPECT_GE(c.x, -0.5f) << c.name;
    EXPECT_GE(c.y, -0.5f) << c.name;
    EXPECT_LE(c.x + c.w, width + 0.5f) << c.name;
    EXPECT_LE(c.y + c.h, 720.5f) << c.name;
    EXPECT_GE(std::min(c.w, c.h), thumb) << c.name;
  }
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      const auto &a = live[i], &b = live[j];
      if (contains(a, b) || contains(b, a)) continue;  // a control inside a scroll view
      float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      EXPECT_FALSE(w > 0.5f && h > 0.5f) << a.name << " overlaps " << b.name;
    }
}

class MenuLayout : public ::testing::TestWithParam<std::tuple<const char*, Size>> {};

TEST_P(MenuLayout, IsPlayable) {
  auto [scene, s] = GetParam();
  test::MenuRig rig(s.width, s.height);
  rig.open(scene);
  rig.frames(30);
  rig.device->readPixels(0, 0, 1, 1);  // lays the frame out
  expectPlayable(ui::ControlList::visible(rig.ui->events()), s);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::Combine(::testing::ValuesIn(kMenus), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           const Size s = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.width) + "x" +
                                  std::to_string(s.height);
                         });

constexpr float kReadablePixels = 12;

void expectReadable(const std::vector<ui::Text*>& texts) {
  for (ui::Text* t : texts) {
    if (t->text.empty() || !t->gameObject().activeInHierarchy() || !t->canvas()) continue;
    const float px = static_cast<float>(t->renderedFontSize()) * t->canvas()->scaleFactor();
    EXPECT_GE(px, kReadablePixels) << t->gameObject().name << " \"" << t->text << "\"";
  }
}

// The editor's slot list, then an open slot with each of its tool tabs in turn: playable at every
// size, and on every screen from 1280 x 720 up, portrait ones too, slot cards a thumb can pick and
// no text drawn smaller than a readable size.
class EditorTools : public ::testing::TestWithParam<Size> {};

TEST_P(EditorTools, ArePlayableAndReadable) {
  const Size s = GetParam();
  test::MenuRig rig(s.width, s.height);
  rig.store.setInt("amount_button", 0);
  rig.store.setString("editor_level0", "Hill run");  // a used card shows its name, delete and export
  rig.open("Editor");
  rig.frames(2);
  rig.device->readPixels(0, 0, 1, 1);
  const bool checkSizes = std::min(s.width, s.height) >= 720;
  {
    SCOPED_TRACE("slot list");
    const auto controls = ui::ControlList::visible(rig.ui->events());
    expectPlayable(controls, s);
    if (checkSizes) {
      constexpr float kCardPixels = 180;
      for (const auto& c : controls) {
        if (c.name.rfind("Slot_", 0) != 0) continue;
        EXPECT_GE(std::min(c.w, c.h) * static_cast<float>(s.height) / 720.0f, kCardPixels) << c.name;
      }
      expectReadable(rig.engine.activeScene().findByName("SlotCards")->getComponentsInChildren<ui::Text>(true));
    }
  }
  ASSERT_TRUE(rig.click("Slot_0"));
  for (const char* tab : {"Tab_Terrain", "Tab_Props", "Tab_Look"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(rig.click(tab));
    rig.frames(2);
    rig.device->readPixels(0, 0, 1, 1);
    expectPlayable(ui::ControlList::visible(rig.ui->events()), s);
    if (checkSizes) expectReadable(rig.engine.findObjectsOfType<ui::Text>());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorTools, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

// The level map shown over the garage after a won level takes every press on every window: only
// its own control responds, also beside it on a screen wider than 16:9.
class GarageMap : public ::testing::TestWithParam<Size> {};

TEST_P(GarageMap, TakesEveryPressWhileItShows) {
  const Size s = GetParam();
  test::MenuRig rig(s.width, s.height);
  rig.store.setInt("open_cars", 4);
  rig.store.setInt("tutorial", 1);
  rig.store.setInt("isShowMap", 1);
  rig.open("Garage");
  rig.frames(30);
  rig.device->readPixels(0, 0, 1, 1);
  std::vector<std::string> pressable;
  for (const auto& c : ui::ControlList::visible(rig.ui->events()))
    if (c.interactable) pressable.push_back(c.name);
  EXPECT_EQ(pressable, std::vector<std::string>{"CloseMap"});
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageMap, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

// The garage backdrop on every window: the floor runs from edge to edge and down to the bottom,
// and the door stands on it, however wide or tall the screen.
class GarageBackdrop : public ::testing::TestWithParam<Size> {};

TEST_P(GarageBackdrop, FillsTheScreenWithoutSeams) {
  const Size s = GetParam();
  test::MenuRig rig(s.width, s.height);
  rig.store.setInt("tutorial", 1);
  rig.open("Garage");
  rig.frames(2);
  SceneObject* back = rig.engine.activeScene().findByName("Backdrop");
  ASSERT_NE(back, nullptr);
  auto rectOf = [&](const char* name) {
    SceneObject* o = back->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<ui::RectTransform>()->screenRect() : ui::Rect{};
  };
  const ui::Rect ground = rectOf("Floor"), door = rectOf("Door");  // screen pixels, y down
  EXPECT_LE(ground.x, 0.5f);
  EXPECT_GE(ground.x + ground.width, static_cast<float>(s.width) - 0.5f);
  EXPECT_GE(ground.y + ground.height, static_cast<float>(s.height) - 0.5f);
  EXPECT_GT(ground.y, door.y);
  EXPECT_LE(ground.y, door.y + door.height + 0.5f) << "the door floats above the floor";
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageBackdrop, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

class MenuTexts : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(MenuTexts, FitInEveryLanguage) {
  auto [scene, lang] = GetParam();
  for (Size s : {Size{1280, 720}, Size{640, 480}}) {
    ui::Text::clearOverflowReports();
    Log::Capture log;
    test::MenuRig rig(s.width, s.height, lang);
    rig.open(scene);
    rig.frames(30);
    rig.device->readPixels(0, 0, 1, 1);
    for (const LogLine& line : log.lines())
      EXPECT_EQ(line.text.find("does not fit"), std::string::npos) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuTexts,
                         ::testing::Combine(::testing::ValuesIn(kMenus), ::testing::Values("EN", "RU", "ES", "PT", "TH")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace um
