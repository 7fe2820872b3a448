// The always-visible half of the run's screen: dashboard, progress bar, counters and the driving
// buttons.
#include <cmath>
#include <string>

#include "content/ui/HudArt.h"
#include "content/ui/RunScreen.h"
#include "content/ui/UiKit.h"
#include "gameplay/GameController.h"
#include "gameplay/GaugeFace.h"
#include "gameplay/GaugeNeedle.h"
#include "gameplay/OnScreenButton.h"
#include "gameplay/ProgressFill.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um {
namespace {

using namespace kit;

// A dial with its needle as a child; returns the needle's object (what the run controller turns).
SceneObject& gauge(SceneObject& parent, const char* name, Vec2 position, float size, float fromDeg, float toDeg,
                   int majorTicks, int minorPerMajor, float dangerTo, float needleRest) {
  SceneObject& dial = node(parent, name, at::bottom, position, {size, size});
  auto& face = dial.addComponent<GaugeFace>();
  face.fromDeg = fromDeg;
  face.toDeg = toDeg;
  face.majorTicks = majorTicks;
  face.minorPerMajor = minorPerMajor;
  face.dangerTo = dangerTo;
  face.raycastTarget = false;
  SceneObject& needle = fill(dial, "Needle");
  auto& n = needle.addComponent<GaugeNeedle>();
  n.restDeg = needleRest;
  n.color = palette::accent;
  n.raycastTarget = false;
  return needle;
}

// The dashboard at the bottom middle: fuel | speed | nitro.
void buildDashboard(SceneObject& canvas, GameController& gc) {
  SceneObject& dash = node(canvas, "Dashboard", at::bottom, {0, 10}, {500, 214});
  auto& console = image(dash, "Console", at::bottom, {0, 0}, {500, 120}, Color::rgb8(20, 16, 30, 190), 36);
  console.gradient = 0.3f;

  // Speedometer: the needle rests pointing left, 100 units per second turn it half round.
  SceneObject& speedNeedle = gauge(dash, "Speedometer", {0, 6}, 204, 180, 0, 6, 4, 0, 180);
  gc.arrow_speed = &speedNeedle;
  SceneObject& speedo = *speedNeedle.parent();
  for (int i = 0; i <= 5; ++i) {
    float deg = 180 - 36.0f * i;
    Vec2 at{52 * std::cos(deg * kDeg2Rad), 52 * std::sin(deg * kDeg2Rad)};
    label(speedo, "Mark", at::center, at, {40, 22}, std::to_string(i * 20), 15,
          ui::TextAnchor::MiddleCenter, palette::textDim);
  }
  // The read-out in whole units; it shrinks rather than spill over the rim at five digits.
  auto& speedText = label(speedo, "Speed", at::center, {0, -40}, {160, 30}, ":0", 22);
  speedText.resizeTextForBestFit = true;
  speedText.resizeTextMinSize = 12;
  speedText.resizeTextMaxSize = 22;
  gc.txt_speed = &speedText;

  // Fuel: empty rests at 55 degrees past up, each unit turns the needle 18 degrees back.
  SceneObject& fuelNeedle = gauge(dash, "Fuel", {-176, 8}, 132, 145, 55, 6, 2, 0.1f, 90);
  gc.arrow_gaz = &fuelNeedle;
  SceneObject& fuel = *fuelNeedle.parent();
  label(fuel, "E", at::center, {-48, 24}, {26, 22}, "E", 16, ui::TextAnchor::MiddleCenter, palette::danger);
  auto& lamp = image(fuel, "LowFuelLamp", at::center, {0, -40}, {34, 34}, Color::white(), 0, hud::fuelPump());
  gc.sensor_fuel = &lamp;

  // Nitro: 22 degrees per unit.
  SceneObject& nitroNeedle = gauge(dash, "NitroGauge", {176, 8}, 132, 145, 55, 5, 2, 0, 90);
  gc.arrow_nitro = &nitroNeedle;
  SceneObject& nitro = *nitroNeedle.parent();
  image(nitro, "Bottle", at::center, {0, -40}, {38, 38}, palette::nitro, 0, hud::nitroBottle());
  label(nitro, "E", at::center, {-48, 24}, {26, 22}, "0", 16, ui::TextAnchor::MiddleCenter, palette::textDim);
}

// The progress bar at the top: start flag, the track with both markers, finish flag.
void buildProgressBar(SceneObject& canvas, GameController& gc) {
  SceneObject& bar = node(canvas, "Progress", at::top, {0, -18}, {520, 62});
  image(bar, "Back", at::center, {0, 0}, {520, 62}, Color::rgb8(20, 16, 30, 170), 31);
  image(bar, "Start", at::left, {14, 0}, {40, 40}, Color::white(), 0, hud::startFlag());
  image(bar, "Goal", at::right, {-14, 0}, {40, 40}, Color::white(), 0, hud::checkeredFlag());

  SceneObject& track = node(bar, "Track", at::center, {0, 0}, {400, 14});
  image(track, "Groove", at::center, {0, 0}, {400, 14}, Color::rgb8(8, 6, 14, 220), 7);
  auto& filled = image(track, "Filled", at::center, {0, 0}, {400, 14}, palette::accent, 7);
  filled.type = ui::ImageType::Filled;
  filled.fillMethod = ui::FillMethod::Horizontal;
  filled.gradient = 0.35f;

  // Markers sit on the track's middle; the run places them by their local x (-200 .. 200).
  auto marker = [&track](const char* name, ui::SpriteRef sprite, float size) -> ui::RectTransform& {
    SceneObject& m = track.scene().createObject(name, &track);
    auto& rt = m.addComponent<ui::RectTransform>();
    rt.setAnchors(at::center, at::center);
    rt.pivot = {0.5f, 0.15f};
    rt.sizeDelta = {size, size};
    auto& img = m.addComponent<ui::Image>();
    img.sprite = std::move(sprite);
    img.raycastTarget = false;
    return rt;
  };
  gc.marker_save = &marker("BestMarker", hud::ghostMarker(), 30);
  gc.marker_car = &marker("CarMarker", hud::carMarker(), 36);
  gc.marker_car->anchoredPosition = {-200, 0};

  auto& pf = track.addComponent<ProgressFill>();
  pf.marker = gc.marker_car;
  pf.fill = &filled;
}

void buildCounters(SceneObject& canvas, GameController& gc) {
  auto& ammo = panel(canvas, "Ammo", at::topLeft, {18, -18}, {150, 58}, Color::rgb8(20, 16, 30, 170), 29);
  ammo.raycastTarget = false;
  image(ammo.gameObject(), "Shell", at::left, {12, 0}, {40, 40}, Color::white(), 0, hud::shell());
  gc.img_ammo = &label(ammo.gameObject(), "Count", at::left, {58, 0}, {84, 50}, "0", 30, ui::TextAnchor::MiddleLeft);
}

// One driving button: the image is the whole picture, so "Zoom" at 0 can fade it completely.
ui::Image& drivingButton(SceneObject& canvas, const char* inputName, Vec2 anchor, Vec2 position, float size,
                         ui::SpriteRef icon) {
  auto& img = image(canvas, inputName, anchor, position, {size, size}, Color::white(), 0,
                    hud::onPlate(std::move(icon), Color::rgb8(16, 12, 26, 120)));
  img.raycastTarget = true;  // keeps the press from reaching anything beneath
  img.gameObject().addComponent<OnScreenButton>().buttonName = inputName;
  return img;
}

void buildDrivingButtons(SceneObject& canvas, GameController& gc) {
  gc.img_rot_l = &drivingButton(canvas, "Rot_l", at::bottomLeft, {24, 24}, 150, hud::tiltArrow(true));
  gc.img_rot_r = &drivingButton(canvas, "Rot_r", at::bottomLeft, {190, 24}, 150, hud::tiltArrow(false));
  gc.img_nito = &drivingButton(canvas, "Nitro", at::bottomRight, {-190, 24}, 150, hud::nitroBottle());
  gc.img_gaz = &drivingButton(canvas, "Gas", at::bottomRight, {-24, 24}, 150, hud::gasPedal());
}

}  // namespace

void buildRunHud(SceneObject& canvas, GameController& gc) {
  buildProgressBar(canvas, gc);
  buildCounters(canvas, gc);
  buildDashboard(canvas, gc);
  buildDrivingButtons(canvas, gc);
}

}  // namespace um
