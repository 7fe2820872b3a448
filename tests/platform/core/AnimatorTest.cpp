// The animator: clips sampled over time at its speed, triggers that wait for a transition, clips
// that hold their last pose or move on.
#include <gtest/gtest.h>

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"

using namespace um;

namespace {

struct AnimatorRig {
  Engine engine;
  Animator* anim = nullptr;
  std::vector<std::string> sampled;  // "state@t" per sample
  AnimatorRig() {
    engine.loadSceneNow([this](Scene& s) {
      anim = &s.createObject("Menu").addComponent<Animator>();
      auto clip = [this](const std::string& name, float length, bool loop, std::string next = {}) {
        anim->addState({name, length, loop, std::move(next), [this, name](SceneObject& o, float t) {
                          o.transform().setLocalPosition({t, 0, 0});
                          sampled.push_back(name);
                        }});
      };
      clip("Idle", 1, true);
      clip("Left", 0.5f, false, "Idle");
      clip("Right", 0.5f, false);
      anim->addTransition("Idle", "Left", "Left");
      anim->addTransition("", "Right", "Right");
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.1f);
  }
  float pose() const { return anim->gameObject().transform().localPosition().x; }
};

TEST(Animator, TriggersMoveBetweenStatesAndClipsEndAsTheySay) {
  AnimatorRig rig;
  rig.frames(3);
  EXPECT_EQ(rig.anim->currentState(), "Idle");
  EXPECT_NEAR(rig.pose(), 0.3f, 1e-4f);
  rig.frames(8);  // looped round
  EXPECT_NEAR(rig.pose(), 0.1f, 1e-4f);

  rig.anim->setTrigger("Left");
  rig.anim->setTrigger("Left");  // twice is once
  rig.frames(1);
  EXPECT_EQ(rig.anim->currentState(), "Left");
  EXPECT_FALSE(rig.anim->isTriggerSet("Left"));
  rig.frames(5);  // 0.5 s: the clip ended and went on to its next state
  EXPECT_EQ(rig.anim->currentState(), "Idle");

  rig.anim->setTrigger("Right");  // from any state
  rig.frames(8);
  EXPECT_EQ(rig.anim->currentState(), "Right");
  EXPECT_FLOAT_EQ(rig.pose(), 1);  // holds its last pose

  rig.anim->setTrigger("Left");  // no transition from Right takes it: it waits
  rig.frames(3);
  EXPECT_EQ(rig.anim->currentState(), "Right");
  EXPECT_TRUE(rig.anim->isTriggerSet("Left"));
  rig.anim->play("Idle");
  rig.frames(1);
  EXPECT_EQ(rig.anim->currentState(), "Left");  // taken as soon as a transition can
}

TEST(Animator, SpeedScalesPlaybackAndZeroHoldsThePose) {
  struct Case {
    float speed;
    int frames;
    float pose;
  } cases[] = {{1, 4, 0.4f}, {2, 2, 0.4f}, {0.5f, 4, 0.2f}, {0, 5, 0.0f}, {-3, 5, 0.0f}, {NAN, 5, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    AnimatorRig rig;
    rig.anim->speed = c.speed;
    rig.frames(c.frames);
    EXPECT_NEAR(rig.pose(), c.pose, 1e-4f);
  }
}

TEST(Animator, GameTimeStopsItUnlessItPlaysInRealTime) {
  for (bool unscaled : {false, true}) {
    AnimatorRig rig;
    rig.anim->unscaledTime = unscaled;
    rig.engine.time().timeScale = 0;
    rig.frames(3);
    EXPECT_NEAR(rig.pose(), unscaled ? 0.3f : 0.0f, 1e-4f);
  }
}

TEST(Animator, AnUnknownStateIsRefused) {
  AnimatorRig rig;
  EXPECT_FALSE(rig.anim->play("Spin"));
  EXPECT_EQ(rig.anim->currentState(), "Idle");
}

}  // namespace
