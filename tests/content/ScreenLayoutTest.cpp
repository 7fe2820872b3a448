// The run's screens at every window size and in every language, as a player meets them: the controls
// a pointer can reach lie inside the window, apart from each other and large enough for a thumb, and
// every text fits its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/GameController.h"
#include "gameplay/OnScreenButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

// Launches the story scene headless at a given window size and language, then measures what a
// player could touch or read. Screens owns the engine; its reachable() and readouts() return
// rectangles in screen pixels, and expectPlayable() checks them for bounds, thumb size and
// overlap. Drawing is on demand, so the order is to change the screen, call draw(), and only then
// measure. One suite walks the window sizes in English; the other walks the languages at three
// sizes, searching the log for texts that overflow and comparing the end screen's rows.
constexpr float kFrame = 1.0f / 60.0f;

struct Control {
  std::string name;
  // Not owned, and valid only while the scene it came from is loaded.
  SceneObject* object;
  ui::Rect rect;  // screen pixels
};

// A headless launch of the story scene at one size and language.
class Screens {
 public:
  Screens(int width, int height, const std::string& lang) {
    // Set before the content is registered and the scene loaded, so the texts come up in this
    // language from the start.
    language.tag = lang;
    engine.provide<PreferenceStore>(&store);
    engine.provide<LanguageOverride>(&language);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    RenderDeviceOptions o{true, width, height};
    o.drawOnDemand = true;  // only the frames that are checked are drawn
    device = &engine.emplaceSystem<RenderDevice>(o);
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    // Gives the UI the same size as the device, so that layout, raycasts and the checks share one
    // set of pixels.
    ui->setScreenSize(width, height);
    device->addOverlay(ui);
    registerContent(engine, library);
  }
  // Undoes addOverlay() while the engine, and with it both systems, still exists.
  ~Screens() { device->removeOverlay(ui); }

  GameController& load() {
    EXPECT_TRUE(engine.loadSceneNow("Game"));
    engine.frame(kFrame);
    return *GameController::instance;
  }
  // Looked up from the canvas, so it is also found while the menu is inactive, which is how the
  // tests open it.
  SceneObject& pauseMenu() { return *engine.activeScene().findByName("RunCanvas")->find("PauseMenu"); }
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) engine.frame(0.25f);
  }
  void draw() {
    engine.frame(kFrame);
    // Any read forces the pending picture, so a single pixel is enough.
    device->readPixels(0, 0, 1, 1);  // lays out and draws this frame
  }

  // Every visible control that a pointer at its centre reaches.
  std::vector<Control> reachable() {
    std::vector<Control> out;
    for (ui::Canvas* canvas : engine.findObjectsOfType<ui::Canvas>()) {
      std::vector<ui::Canvas::Item> items;
      canvas->collect(items);
      for (const auto& item : items) {
        SceneObject& obj = item.graphic->gameObject();
        // Two kinds of control count: the UI's own selectables and the driving buttons, which are
        // a separate component.
        bool control = obj.getComponent<ui::Selectable>() || obj.getComponent<OnScreenButton>();
        // Uses the item's collected alpha, so controls that are practically invisible are left
        // out.
        if (!control || item.alpha <= 0.01f) continue;
        auto* rt = obj.getComponent<ui::RectTransform>();
        if (!rt) continue;
        ui::Rect r = rt->screenRect();
        SceneObject* hit = nullptr;
        // The topmost graphic at the centre may be a child such as a button's label, so the loop
        // below climbs its parents until it meets the control. If it runs out of parents,
        // something else covers the control and it is left out; this keeps buttons behind an open
        // panel from being compared with the panel's own.
        if (auto h = ui->events().raycast({r.x + r.width / 2, r.y + r.height / 2}); h.graphic)
          hit = &h.graphic->gameObject();
        while (hit && hit != &obj) hit = hit->parent();
        if (hit) out.push_back({obj.name, &obj, r});
      }
    }
    return out;
  }

  // The always-visible read-outs, which no control may cover either.
  std::vector<Control> readouts() {
    std::vector<Control> out;
    SceneObject* canvas = engine.activeScene().findByName("RunCanvas");
    // A read-out that is absent or inactive is skipped, not reported as a failure.
    for (const char* name : {"Dashboard", "Progress", "Ammo"})
      if (SceneObject* o = canvas ? canvas->find(name) : nullptr; o && o->activeInHierarchy())
        out.push_back({name, o, o->getComponent<ui::RectTransform>()->screenRect()});
    return out;
  }

  // The engine gets pointers or references to these first three members, so they are declared
  // before it and outlive it.
  PreferenceStore store{":memory:"};
  LanguageOverride language;
  TemplateLibrary library;
  Engine engine;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;
};

// Strict: the walk starts at the parent of b, so an object is not its own ancestor.
bool isAncestor(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

// The checks of one screen: inside the window, no overlaps, thumb-sized.
void expectPlayable(const std::vector<Control>& controls, int width, int height, const std::string& screen) {
  // Adds the screen's name to each failure below, since the same checks run for many screens.
  SCOPED_TRACE(screen);
  // An empty list would pass both loops without checking anything.
  EXPECT_FALSE(controls.empty());
  const float thumb = 32;  // pixels: the smallest window (640 x 480) still gives this much
  for (const Control& c : controls) {
    // Half a pixel of slack on each side absorbs fractions left by canvas scaling.
    EXPECT_GE(c.rect.x, -0.5f) << c.name;
    EXPECT_GE(c.rect.y, -0.5f) << c.name;
    EXPECT_LE(c.rect.xMax(), width + 0.5f) << c.name;
    EXPECT_LE(c.rect.yMax(), height + 0.5f) << c.name;
    // Read-outs are in the list too, but they are not touched and so need no thumb size.
    if (c.object->getComponent<ui::Selectable>() || c.object->getComponent<OnScreenButton>()) {
      // The shorter side decides: a button of 200 x 30 pixels fails.
      EXPECT_GE(std::min(c.rect.width, c.rect.height), thumb) << c.name;
    }
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Control &a = controls[i], &b = controls[j];
      // A control nested in another lies inside it by design.
      if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
      // The shared width is the smaller right edge minus the larger left edge. Spans 0 to 100 and
      // 90 to 150 give 100 - 90 = 10; a negative value is a gap. The height works the same way.
      float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
      float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
      // Both directions must overlap by more than half a pixel, so controls that only touch along
      // an edge pass.
      EXPECT_FALSE(w > 0.5f && h > 0.5f) << a.name << " overlaps " << b.name;
    }
}

struct Size {
  int width, height;
};
// Covers very wide, very large and upright windows, because a layout that holds at 16:9 can still
// collide at 1280 x 400 or 720 x 1280.
const Size kSizes[] = {{640, 480},  {800, 600},   {1024, 768},  {1280, 720}, {1366, 768},
                       {1280, 400}, {1920, 1080}, {2560, 1080}, {3840, 2160}, {720, 1280}, {1080, 1920}};

class ScreenLayout : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenLayout, EveryRunScreenIsPlayable) {
  {
    const Size s = GetParam();
    Screens screens(s.width, s.height, "EN");
    GameController& gc = screens.load();
    screens.draw();
    std::vector<Control> driving = screens.reachable();
    // Added only for driving, where the read-outs share the screen with the controls.
    for (Control& c : screens.readouts()) driving.push_back(c);
    expectPlayable(driving, s.width, s.height, "driving");

    gc.PauseGame(true);
    // The menu is opened by hand here, next to the pause itself, and both are undone before the
    // run is finished.
    screens.pauseMenu().setActive(true);
    screens.draw();
    expectPlayable(screens.reachable(), s.width, s.height, "paused");
    screens.pauseMenu().setActive(false);
    gc.PauseGame(false);

    gc.Finish(0);
    screens.wait(3.2f);
    screens.draw();
    // At this point the game has opened the unlock panel by itself; the loop below switches panels
    // by hand.
    ASSERT_TRUE(gc.unlock_menu->activeSelf());
    expectPlayable(screens.reachable(), s.width, s.height, "a new car unlocked");
    for (const Ref<SceneObject>* panel : {&gc.unlock_menu, &gc.unlock_menu_race, &gc.unlock_menu_freeride}) {
      // Shows one panel and hides the other two. Both lists hold addresses of the same controller
      // fields, so comparing the pointers is enough.
      for (const Ref<SceneObject>* other : {&gc.unlock_menu, &gc.unlock_menu_race, &gc.unlock_menu_freeride})
        (*other)->setActive(other == panel);
      screens.draw();
      expectPlayable(screens.reachable(), s.width, s.height, (*panel)->name);
    }
    // With all three panels off, the end screen's own controls are no longer covered and can be
    // reached.
    for (const Ref<SceneObject>* other : {&gc.unlock_menu, &gc.unlock_menu_race, &gc.unlock_menu_freeride})
      (*other)->setActive(false);
    screens.draw();
    expectPlayable(screens.reachable(), s.width, s.height, "the end screen");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, ::testing::ValuesIn(kSizes), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, hence forms such as 1280x720.
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

// Where a text's letters lie along its box, in screen pixels: its drawn width, placed by its
// alignment (a text that fits its box leaves the rest of the box empty).
std::pair<float, float> inkSpan(ui::Text& t) {
  ui::Rect r = t.gameObject().getComponent<ui::RectTransform>()->screenRect();
  // The font may be drawn at another size than the one set, so the width is scaled by the ratio; a
  // font size of zero falls back to 1 and avoids a division by zero.
  const float scale = t.fontSize > 0 ? static_cast<float>(t.renderedFontSize()) / static_cast<float>(t.fontSize) : 1;
  const float units = t.preferredWidth() * scale;
  // Turns canvas units into pixels and caps the result at the box. A preferred width of 300 at
  // half the font size is 150 units, or 300 pixels at a scale factor of 2.
  const float w = std::min(r.width, units * t.canvas()->scaleFactor());
  // Alignments are numbered in rows of three, so the remainder gives the column: 0 left, 1 centre,
  // 2 right.
  const int col = static_cast<int>(t.alignment) % 3;
  // For a box from 100 to 300 and a text 80 wide, x is 100, 160 or 220.
  const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
  return {x, x + w};
}

// The end screen's score rows: the word, the figure and the units beside it never run into each
// other.
void expectRowsApart(SceneObject& endScreen) {
  for (const char* row : {"Distance", "Destruction", "BestSpeed"}) {
    SceneObject* o = endScreen.find(std::string("Panel/") + row);
    ASSERT_NE(o, nullptr) << row;
    std::vector<ui::Text*> texts;
    for (ui::Text* t : o->getComponentsInChildren<ui::Text>())
      if (!t->text.empty()) texts.push_back(t);
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        // Only the horizontal spans are compared, as the texts of one row stand side by side.
        auto a = inkSpan(*texts[i]), b = inkSpan(*texts[j]);
        // Two texts are apart when either one ends before the other begins, whichever comes first.
        EXPECT_TRUE(a.second <= b.first + 0.5f || b.second <= a.first + 0.5f)
            << row << ": \"" << texts[i]->text << "\" runs into \"" << texts[j]->text << "\"";
      }
  }
}

class TextsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsFit, InEveryScreenOfTheRun) {
  const char* lang = GetParam();
  for (Size s : {Size{1280, 720}, Size{640, 480}, Size{720, 1280}}) {
    {
      SCOPED_TRACE(std::string(lang) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
      // The reports belong to the class and not to a scene, so each pass clears them to start
      // afresh.
      ui::Text::clearOverflowReports();
      // Created before Screens, so it also catches lines logged while the scene is built and
      // loaded.
      Log::Capture log;
      Screens screens(s.width, s.height, lang);
      GameController& gc = screens.load();
      screens.draw();
      // Shown together because only their texts matter here; overlap is not checked in this test.
      gc.nitro_tut->setActive(true);
      gc.timer_go->setActive(true);
      screens.draw();
      gc.nitro_tut->setActive(false);
      gc.timer_go->setActive(false);
      screens.pauseMenu().setActive(true);
      screens.draw();
      screens.pauseMenu().setActive(false);
      // Each end title in turn, and every unlock panel.
      for (int result : {0, 1, 2}) {
        // Lets the same scene be finished three times, each round starting from an unfinished run.
        gc.isFinish = false;
        gc.Finish(result);
        screens.wait(3.2f);
        for (const Ref<SceneObject>* panel : {&gc.unlock_menu, &gc.unlock_menu_race, &gc.unlock_menu_freeride}) {
          (*panel)->setActive(true);
          screens.draw();
          (*panel)->setActive(false);
        }
        // Draws once more without the unlock panels, so the rows are measured on the plain end
        // screen.
        screens.draw();
        SceneObject* end = screens.engine.activeScene().findByName("RunCanvas")->find("ScoreMenu");
        ASSERT_TRUE(end && end->activeInHierarchy());
        expectRowsApart(*end);
      }
      // Checked once at the end, so it covers every screen drawn in this pass.
      for (const LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("does not fit"), std::string::npos) << line.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values("EN", "RU", "ES", "PT", "TH"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace um
