/*
 * Builds the garage's level map and the race and free-ride panels, then hands the live parts to
 * MapMenuController, RaceMenu and ButtonMode, which keep pointers into the tree made here. The
 * list and message panels share one recipe: popup makes a hidden layer with a child named Panel,
 * and lockedPanel and buildModePanels look that child up by name to add their content. Both panels
 * of a mode must exist before modeButton runs, since it stores their addresses. Click handlers
 * capture Ref handles and test them before use.
 */
#include "content/ui/GarageMap.h"

#include <string>

#include "content/levels/Levels.h"
#include "content/ui/HudArt.h"
#include "content/ui/MapArt.h"
#include "content/ui/UiKit.h"
#include "menus/ButtonMode.h"
#include "menus/MainMenuManager.h"
#include "menus/MapMenuController.h"
#include "menus/RaceMenu.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um {
namespace {

using namespace kit;

constexpr float kRoad = 900;     // the road's length on the map, canvas units
constexpr float kStep = 110;     // between two level markers
constexpr Color kNotReached = Color::rgb8(70, 66, 84, 150);
constexpr Color kOpaquePanel = Color::rgb8(28, 24, 42);  // the garage must not show through

// The free-ride levels' grounds: meadows, dunes, snow; drawn in the story levels' looks.
constexpr int kFreeLook[kFreeLevelCount] = {0, 2, 3};

// Index 4 lands on the road's centre, so nine markers run from -440 to 440 and leave 10 units of
// road beyond each end marker. Another level count would need a new offset or step.
float markerX(int i) { return -kStep * 4 + kStep * static_cast<float>(i); }

// A full-screen layer that dims the garage and takes every click, with a panel in the middle.
// Its control closes it: "Back" from a list, "Got it" after a message.
SceneObject& popup(SceneObject& canvas, const std::string& name, Vec2 size, const char* titleWord, const char* title,
                   bool list) {
  SceneObject& layer = fill(canvas, name);
  auto& dim = layer.addComponent<ui::Image>();
  dim.color = palette::dim;
  dim.raycastTarget = true;
  SceneObject& p = panel(layer, "Panel", at::center, {0, 0}, size, kOpaquePanel).gameObject();
  localized(label(p, "Title", at::top, {0, -20}, {size.x - 40, 60}, title, 40, ui::TextAnchor::MiddleCenter, palette::accent),
            titleWord);
  // The handler outlives this function, so it keeps a handle to the layer. Closing only hides the
  // layer; its content stays built for the next opening.
  Ref<SceneObject> self = &layer;
  localized(button(p, "Close", at::bottom, {0, 24}, {240, 70}, list ? "Back" : "Got it", palette::cool,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            list ? "Back" : "GotIt");
  layer.setActive(false);
  return layer;
}

SceneObject& lockedPanel(SceneObject& canvas, const std::string& name, const char* titleWord, const char* title,
                         const char* word, const char* text) {
  SceneObject& layer = popup(canvas, name, {620, 360}, titleWord, title, false);
  // This relies on popup naming its middle panel "Panel"; a new name there would break this
  // dereference and those in buildModePanels.
  SceneObject& p = *layer.find("Panel");
  image(p, "Padlock", at::center, {-220, 10}, {90, 90}, Color::white(), 0, hud::padlock());
  // The padlock covers x from -265 to -175 and the text from -160 to 260, so 15 units stay free
  // between them inside the 620-unit panel.
  auto& t = label(p, "Text", at::center, {50, 10}, {420, 150}, text, 28, ui::TextAnchor::MiddleLeft, palette::text, false);
  // Translations differ in length, so the sentence wraps within its 420 units instead of running
  // on past the panel.
  t.horizontalOverflow = ui::WrapMode::Wrap;
  localized(t, word);
  return layer;
}

// The padlock at the button's right end; the button opens its panels.
ButtonMode& modeButton(SceneObject& button, bool race, SceneObject& locked, SceneObject& open) {
  auto& mode = button.addComponent<ButtonMode>();
  mode.itRace = race;
  mode.itFreeRide = !race;
  mode.lock_ico = &image(button, "Lock", at::right, {-14, 0}, {44, 44}, Color::white(), 0, hud::padlock()).gameObject();
  // The locked message goes in at index 0 and the list at index 1. Keep this order: nothing else
  // tells the ButtonMode which panel is which.
  mode.open_panel = {&locked, &open};
  Ref<ButtonMode> m = &mode;
  if (auto* b = button.getComponent<ui::Button>()) b->onClick.addListener([m] {
      if (m) m->OpenMenu();
    });
  return mode;
}

}  // namespace

// One loop fills ico_cars, markers, fill_amount_track and spr_icons, so index i means story level
// i in all four. Unlike popup, this function does not hide the panel it fills; whether the map
// starts open is up to the caller.
MapMenuController& buildLevelMap(SceneObject& panelMap) {
  auto& dim = panelMap.addComponent<ui::Image>();
  dim.color = palette::dim;
  dim.raycastTarget = true;
  SceneObject& p = panel(panelMap, "Panel", at::center, {0, 0}, {1080, 560}, kOpaquePanel).gameObject();
  auto& map = panelMap.addComponent<MapMenuController>();
  map.color1 = palette::good;
  map.color2 = palette::accent;

  map.txt_level = &label(p, "Level", at::topLeft, {40, -30}, {600, 130}, "", 40, ui::TextAnchor::UpperLeft, palette::text);
  map.txt_level->lineSpacing = 1.2f;
  map.img_icon = &image(p, "Picture", at::topRight, {-40, -26}, {240, 150}, Color::white(), 0, mapart::levelPicture(0));

  // The road: the track under the markers, the markers on it, the car icons above and below, the pin.
  SceneObject& road = node(p, "Road", at::center, {0, -90}, {kRoad, 200});
  image(road, "Groove", at::center, {0, 0}, {kRoad + 12, 26}, Color::rgb8(8, 6, 14, 230), 13);
  auto& track = image(road, "Track", at::center, {0, 0}, {kRoad, 14}, palette::accent, 7);
  track.type = ui::ImageType::Filled;
  track.fillMethod = ui::FillMethod::Horizontal;
  track.gradient = 0.3f;
  map.track = &track;
  for (int i = 0; i < kStoryLevelCount; ++i) {
    const float x = markerX(i);
    // Even levels get their car above the road and odd ones below, which puts 220 units between
    // neighbours on the same side for icons 92 units wide.
    const float up = i % 2 == 0 ? 1.0f : -1.0f;
    auto& icon = image(road, "Car" + std::to_string(i), at::center, {x, 62 * up}, {92, 54}, kNotReached, 12,
                       hud::carPicture(i));
    // A reached level's card gets a warm rim.
    auto& outline = icon.gameObject().addComponent<ui::Outline>();
    outline.effectColor = Color::rgb8(255, 190, 40, 140);
    outline.effectDistance = {2, 2};
    // Off at first, to match the kNotReached tint that each car icon starts with.
    outline.setEnabled(false);
    map.ico_cars.emplace_back(&icon.gameObject());
    auto& marker = image(road, "Marker" + std::to_string(i), at::center, {x, 0}, {36, 36}, Color::white(), 18);
    marker.gameObject().getComponent<ui::RectTransform>()->pivot = at::center;
    label(marker.gameObject(), "Number", at::center, {0, 0}, {36, 36}, std::to_string(i + 1), 20,
          ui::TextAnchor::MiddleCenter, palette::outline, true);
    map.markers.emplace_back(&marker);
    // The marker's place as a fraction of the road from its left end: level 0 gives (-440 + 450) /
    // 900, about 0.011, level 4 gives 0.5 and level 8 about 0.989. Track and markers share the
    // road's centre, so a track filled to this value ends on the marker's middle.
    map.fill_amount_track.push_back((x + kRoad / 2) / kRoad);
    map.spr_icons.push_back(mapart::levelPicture(i));
  }
  // The pin stands on the marker's middle, its point down.
  SceneObject& pin = node(road, "Pin", at::center, {markerX(0), 0}, {46, 46});
  auto& pinRect = *pin.getComponent<ui::RectTransform>();
  // The pivot lies a fifth of the height below the pin's lower edge, so that edge floats about 9
  // units above the marker's centre, still within the marker's 18-unit half height.
  pinRect.pivot = {0.5f, -0.2f};
  auto& pinImg = pin.addComponent<ui::Image>();
  pinImg.sprite = hud::carMarker();
  pinImg.raycastTarget = false;
  map.MarkerLoc = &pin;

  Ref<SceneObject> self = &panelMap;
  localized(button(p, "CloseMap", at::bottom, {0, 24}, {260, 74}, "Got it", palette::good,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            "GotIt");
  return map;
}

void buildModePanels(SceneObject& canvas, SceneObject& raceButton, SceneObject& freeRideButton) {
  // Races: one numbered button per race level; the race menu numbers them and shuts the locked ones.
  SceneObject& races = popup(canvas, "RacePanel", {620, 360}, "RaceMode", "Race", true);
  auto& menu = races.addComponent<RaceMenu>();
  Ref<RaceMenu> rm = &menu;
  for (int i = 0; i < kRaceLevelCount; ++i) {
    // The first three buttons sit at x = -170, 0 and 170 with 40 units between them; a fourth, at
    // 340, would leave the 620-unit panel. Names count from 1, while StartRace gets the index from
    // 0.
    auto& b = button(*races.find("Panel"), "Race" + std::to_string(i + 1), at::center,
                     {-170.0f + 170.0f * static_cast<float>(i), 10}, {130, 130}, "?", palette::accentDark, [rm, i] {
                       if (rm) rm->StartRace(i);
                     });
    menu.buttons.emplace_back(&b);
  }
  SceneObject& raceLocked = lockedPanel(canvas, "RaceLocked", "RaceMode", "Race", "RaceLocked",
                                        "Win the first story level to open the races.");
  modeButton(raceButton, true, raceLocked, races);

  // Free ride: the levels that follow the story ones in the shared level list.
  SceneObject& rides = popup(canvas, "FreeRidePanel", {760, 380}, "FreeRideMode", "Free ride", true);
  for (int i = 0; i < kFreeLevelCount; ++i) {
    // With nine story levels the first button starts level 9, although its label says 1. The
    // handler looks up the menu manager at click time, so the panel can be built before a manager
    // exists.
    const int level = kStoryLevelCount + i;
    auto& b = button(*rides.find("Panel"), "FreeLevel" + std::to_string(i + 1), at::center,
                     {-230.0f + 230.0f * static_cast<float>(i), 10}, {210, 140}, "", Color::white(), [level] {
                       if (MainMenuManager::instance) MainMenuManager::instance->StartFreeRide(level);
                     });
    // kFreeLook holds story level numbers, so these are the pictures of story levels 0, 2 and 3.
    image(b.gameObject(), "Picture", at::center, {0, 0}, {196, 126}, Color::white(), 0, mapart::levelPicture(kFreeLook[i]));
    label(b.gameObject(), "Number", at::bottomLeft, {12, 8}, {40, 40}, std::to_string(i + 1), 30,
          ui::TextAnchor::MiddleCenter);
  }
  SceneObject& rideLocked = lockedPanel(canvas, "FreeRideLocked", "FreeRideMode", "Free ride", "FreeRideLocked",
                                        "Win the last story level to open free ride.");
  modeButton(freeRideButton, false, rideLocked, rides);
}

}  // namespace um
