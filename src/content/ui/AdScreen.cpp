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
  Ref<AdOverlay> self = &overlay;

  SceneObject& layer = fill(canvasObj, "AdLayer");
  auto& back = layer.addComponent<ui::Image>();
  back.color = Color::rgb8(24, 16, 40);
  back.gradient = 0.5f;
  back.raycastTarget = true;  // nothing under the ad can be clicked
  auto& tap = layer.addComponent<ui::Button>();
  tap.transition = ui::Transition::None;
  tap.onClick.addListener([self] {
    if (self) self->Click();
  });
  image(layer, "Glow", at::center, {0, 40}, {900, 520}, Color::rgb8(255, 140, 40, 40), 260);

  // The promotion: the game's own cars and title.
  SceneObject& promo = fill(layer, "Interstitial");
  label(promo, "Title", at::top, {0, -70}, {1000, 110}, "UNDEAD MILES", 84, ui::TextAnchor::MiddleCenter,
        palette::accent);
  image(promo, "Car", at::center, {-230, -10}, {420, 245}, Color::white(), 0, hud::carPicture(5));
  image(promo, "Tank", at::center, {250, -10}, {420, 245}, Color::white(), 0, hud::carPicture(8));
  label(promo, "Tagline", at::bottom, {0, 90}, {1000, 60}, "Drive far. Smash zombies. Upgrade your ride.", 34);
  SceneObject& reward = fill(layer, "Rewarded");
  label(reward, "Title", at::top, {0, -70}, {1000, 110}, "UNDEAD MILES", 84, ui::TextAnchor::MiddleCenter,
        palette::accent);
  image(reward, "Car", at::center, {0, 0}, {460, 270}, Color::white(), 0, hud::carPicture(2));
  image(reward, "Coin", at::bottom, {-300, 86}, {64, 64}, Color::white(), 0, hud::coin());
  label(reward, "Tagline", at::bottom, {30, 90}, {700, 60}, "Watch to the end for your reward", 34,
        ui::TextAnchor::MiddleCenter, palette::good);

  // The corner marks every ad carries.
  image(layer, "AdChip", at::topLeft, {24, -24}, {76, 40}, Color::rgb8(255, 255, 255, 60), 8);
  label(layer, "AdWord", at::topLeft, {24, -24}, {76, 40}, "Ad", 24);
  auto& disc = image(layer, "CountdownDisc", at::topRight, {-24, -24}, {72, 72}, Color::rgb8(0, 0, 0, 140), 36);
  overlay.txt_countdown = &label(disc.gameObject(), "Countdown", at::center, {0, 0}, {72, 72}, "", 34);
  auto& close = button(layer, "AdClose", at::topRight, {-24, -24}, {72, 72}, "X", palette::danger, [self] {
    if (self) self->Close();
  });
  overlay.btn_close = &close.gameObject();
  overlay.interstitial_art = &promo;
  overlay.rewarded_art = &reward;
  overlay.layer = &layer;
  layer.setActive(false);
}

}  // namespace um
