#pragma once
// ScrollbarIncrementer: one of a pair of buttons that step a scroll bar up or down by `Step`. A
// button stops responding at its end of the bar; the other one responds again.
#include "platform/core/Component.h"

namespace um {
namespace ui {
class Scrollbar;
class Button;
}  // namespace ui

class ScrollbarIncrementer : public Component {
 public:
  Ref<ui::Scrollbar> Target;
  Ref<ui::Button> TheOtherButton;
  float Step = 0.1f;

  void Increment();
  void Decrement();

 private:
  void move(float delta, float end);
};

}  // namespace um
