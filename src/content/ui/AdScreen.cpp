/*
 * Builds the ad overlay's objects once and wires them to an AdOverlay component. The canvas object
 * carries the component, and under it one full-size layer holds the backdrop, two sets of art and
 * the corner controls. Clicks on the backdrop and on the close button go to the component's Click
 * and Close. In return the component gets handles to the layer, both art sets, the countdown label
 * and the close button.
 */
#include "content/ui/AdScreen.h"

#include "content/ui/HudArt.h"
#include "content/ui/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdOverlay.h"

namespace um {

using namespace kit;

namespace {
// Above the menus, the run's panels and the consent prompt.
constexpr int kAdCanvasOrder = 1000;
}  // namespace

void buildAdScreen(Scene& persistent) {
  SceneObject& canvasObj = persistent.createObject("AdCanvas");
  canvasObj.addComponent<ui::Canvas>().sortingOrder = kAdCanvasOrder;
  auto& overlay = canvasObj.addComponent<AdOverlay>();
  // The button callbacks run after this function has returned, so they capture this Ref by value
  // and test it before each call.
  Ref<AdOverlay> self = &overlay;

  SceneObject& layer = fill(canvasObj, "AdLayer");
  auto& back = layer.addComponent<ui::Image>();
  back.color = Color::rgb8(24, 16, 40);
  back.gradient = 0.5f;
  back.raycastTarget = true;  // nothing under the ad can be clicked
  // The tap button sits on the layer itself, so the whole backdrop is the click area.
  auto& tap = layer.addComponent<ui::Button>();
  tap.transition = ui::Transition::None;
  tap.onClick.addListener([self] {
    if (self) self->Click();
  });
  // A sunset over a road: the ground the cars stand on.
  image(layer, "Sun", at::center, {0, 60}, {520, 520}, Color::rgb8(255, 150, 60, 70), 260);
  image(layer, "Ground", at::bottom, {0, 0}, {1280, 250}, Color::rgb8(58, 40, 36), 0).gradient = 0.4f;
  image(layer, "Road", at::bottom, {0, 190}, {1280, 44}, Color::rgb8(40, 38, 46), 0);
  // Eight dashes 160 apart, from -560 to 560, so the row is centred on the road.
  for (int i = 0; i < 8; ++i)
    image(layer, "Dash", at::bottom, {-560.0f + 160.0f * static_cast<float>(i), 208}, {70, 8},
          Color::rgb8(255, 210, 80), 4);

  // The promotion: the game's own cars and title.
  SceneObject& promo = fill(layer, "Interstitial");
  label(promo, "Title", at::top, {0, -70}, {1000, 110}, "UNDEAD MILES", 84, ui::TextAnchor::MiddleCenter,
        palette::accent);
  image(promo, "Car", at::bottom, {-250, 200}, {420, 245}, Color::white(), 0, hud::carPicture(5));
  image(promo, "Tank", at::bottom, {250, 200}, {420, 245}, Color::white(), 0, hud::carPicture(8));
  label(promo, "Tagline", at::bottom, {0, 80}, {1000, 60}, "Drive far. Smash zombies. Upgrade your ride.", 34);
  SceneObject& reward = fill(layer, "Rewarded");
  label(reward, "Title", at::top, {0, -70}, {1000, 110}, "UNDEAD MILES", 84, ui::TextAnchor::MiddleCenter,
        palette::accent);
  image(reward, "Car", at::bottom, {0, 200}, {460, 270}, Color::white(), 0, hud::carPicture(2));
  image(reward, "Coin", at::bottom, {-300, 76}, {64, 64}, Color::white(), 0, hud::coin());
  label(reward, "Tagline", at::bottom, {30, 80}, {700, 60}, "Watch to the end for your reward", 34,
        ui::TextAnchor::MiddleCenter, palette::good);

  // The corner marks every ad carries.
  image(layer, "AdChip", at::topLeft, {24, -24}, {76, 40}, Color::rgb8(255, 255, 255, 60), 8);
  label(layer, "AdWord", at::topLeft, {24, -24}, {76, 40}, "Ad", 24);
  // The disc and the close button share one place and size, 72 by 72 in the top right corner.
  auto& disc = image(layer, "CountdownDisc", at::topRight, {-24, -24}, {72, 72}, Color::rgb8(0, 0, 0, 140), 36);
  overlay.txt_countdown = &label(disc.gameObject(), "Countdown", at::center, {0, 0}, {72, 72}, "", 34);
  auto& close = button(layer, "AdClose", at::topRight, {-24, -24}, {72, 72}, "X", palette::danger, [self] {
    if (self) self->Close();
  });
  overlay.btn_close = &close.gameObject();
  overlay.interstitial_art = &promo;
  overlay.rewarded_art = &reward;
  overlay.layer = &layer;
  // Comes last, once all parts are linked. Only the layer is switched off: the canvas object that
  // carries AdOverlay is left active, and the component holds the layer's handle.
  layer.setActive(false);
}

}  // namespace um
