#pragma once
// Selectable: the base of controls a player can use (buttons, sliders, scroll bars, text fields).
// It tracks hover and press and tints its target graphic: normal, highlighted, pressed, disabled,
// fading over `fadeDuration` seconds of real time. A control that is not interactable (or under a
// CanvasGroup that is not) ignores the pointer but still blocks it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace um::ui {

class CanvasGroup;
class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::rgb8(235, 235, 235);
  Color pressedColor = Color::rgb8(190, 190, 190);
  Color disabledColor = Color::rgb8(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class Transition { None, ColorTint };

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic of the same object when not set

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable and not switched off by an enclosing CanvasGroup.
  bool isInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }
  bool isHighlighted() const { return hovered_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

 protected:
  Color stateColor() const;
  void applyTint(bool instant);

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  Color current_ = Color::white();
  bool tintValid_ = false;
  // The groups above, found again only when the tree changed (every frame asks for the tint).
  mutable std::vector<const CanvasGroup*> groups_;
  mutable uint64_t groupsAt_ = 0;
  mutable bool groupsKnown_ = false;
};

}  // namespace um::ui
