// The pair of buttons that step a scroll bar.
#include <gtest/gtest.h>

#include "menus/ScrollbarIncrementer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

using namespace um;

// Runs both directions from the middle and near the ends of the bar, then checks that an
// incomplete setup is reported and moves nothing.
TEST(ScrollbarIncrementer, StepsClampAndSwitchTheButtonsAtTheEnds) {
  Engine engine;
  ScrollbarIncrementer *up = nullptr, *down = nullptr;
  ui::Scrollbar* bar = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    bar = &s.createObject("Bar").addComponent<ui::Scrollbar>();
    SceneObject& u = s.createObject("Up");
    SceneObject& d = s.createObject("Down");
    up = &u.addComponent<ScrollbarIncrementer>();
    down = &d.addComponent<ScrollbarIncrementer>();
    up->Target = down->Target = bar;
    // The buttons are wired crosswise: each incrementer refers to the button on the opposite
    // object, and its own sits beside it.
    up->TheOtherButton = &d.addComponent<ui::Button>();
    down->TheOtherButton = &u.addComponent<ui::Button>();
  });
  ui::Button& upButton = *up->getComponent<ui::Button>();
  ui::Button& downButton = *down->getComponent<ui::Button>();
  struct Case {
    float from;
    bool increment;
    float to;
    bool upResponds, downResponds;
  };
  // With a step of 0.1, 0.95 would reach 1.05 and is held at 1, and 0.05 would fall to -0.05 and
  // is held at 0.
  const Case cases[] = {
      {0.95f, true, 1, false, true},   // clamped at the top: its own button stops
      {0.5f, true, 0.6f, true, true},
      {0.05f, false, 0, true, false},  // clamped at the bottom
      {0.5f, false, 0.4f, true, true},
  };
  for (const Case& c : cases) {
    bar->setValue(c.from);
    // The case before may have left a button switched off, so both start responsive.
    upButton.setInteractable(true);
    downButton.setInteractable(true);
    (c.increment ? up : down)->Step = 0.1f;
    if (c.increment) up->Increment();
    else down->Decrement();
    EXPECT_NEAR(bar->value(), c.to, 1e-6) << c.from;
    EXPECT_EQ(upButton.interactable(), c.upResponds) << c.from;
    EXPECT_EQ(downButton.interactable(), c.downResponds) << c.from;
  }

  // Without the other button, Increment must log the error and leave 0.3 as it is instead of
  // moving to 0.4.
  up->TheOtherButton = nullptr;
  bar->setValue(0.3f);
  Log::Capture log;
  up->Increment();
  EXPECT_TRUE(log.contains(LogLevel::Error, "Setup ScrollbarIncrementer first!"));
  EXPECT_FLOAT_EQ(bar->value(), 0.3f) << "nothing changes";
}
