/*
 * Turns pointer and enabled state into a tint on the target graphic. The handlers only set flags;
 * stateColor() picks the wanted colour from them, and update() moves current_ towards it frame by
 * frame. Enabling jumps straight to the wanted colour, while disabling resets the flags and turns
 * the graphic white.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace um::ui {

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  if (gameObject().activeInHierarchy()) applyTint(false);
}

bool Selectable::isInteractable() const {
  if (!interactable_) return false;
  uint64_t now = gameObject().treeChanges();
  // Only the list of groups is cached, keyed by the tree's change count. Their enabled and
  // interactable flags are read anew below, so switching a group takes effect without a tree
  // change.
  if (!groupsKnown_ || groupsAt_ != now) {
    CanvasGroup::enclosing(gameObject(), groups_);
    groupsAt_ = now;
    groupsKnown_ = true;
  }
  for (const CanvasGroup* g : groups_)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

void Selectable::onEnable() { applyTint(true); }

void Selectable::onDisable() {
  // Clears hover and press so that neither carries over to the next enabling.
  hovered_ = pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
  tintValid_ = false;
}

Color Selectable::stateColor() const {
  Color c = colors.normalColor;
  // Disabled wins over pressed, and pressed over highlighted. A press whose pointer has left the
  // control shows the normal colour.
  if (!isInteractable()) c = colors.disabledColor;
  else if (pressed_ && hovered_) c = colors.pressedColor;
  else if (hovered_) c = colors.highlightedColor;
  float m = colors.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::applyTint(bool instant) {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color want = stateColor();
  if (instant || !tintValid_ || colors.fadeDuration <= 0) {
    current_ = want;
    tintValid_ = true;
  }
  g->tint = current_;
}

void Selectable::update() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color want = stateColor();
  if (!(current_ == want)) {
    float dt = engine().time().unscaledDeltaTime();
    // The share applies to the remaining gap, so the fade slows towards its end: 0.02 s of a 0.1 s
    // fade leaves 0.8 of the gap, then 0.64.
    float t = colors.fadeDuration > 0 ? std::min(1.0f, dt / colors.fadeDuration) : 1.0f;
    // Close the remaining gap by the share of the fade this frame covers, then snap at the end.
    current_ = Color::lerp(current_, want, t);
    if (std::fabs(current_.r - want.r) + std::fabs(current_.g - want.g) + std::fabs(current_.b - want.b) +
            std::fabs(current_.a - want.a) < 0.01f)
      current_ = want;
  }
  g->tint = current_;
}

void Selectable::onPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::onPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button != 0 || !isInteractable()) return;
  pressed_ = true;
}
void Selectable::onPointerUp(PointerEventData& e) {
  if (e.button != 0) return;
  // Cleared without asking isInteractable(), so a press does not stick when a group is switched
  // off before the release.
  pressed_ = false;
}

}  // namespace um::ui
