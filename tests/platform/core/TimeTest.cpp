// The physics accumulator, the time scale and the frame-time cap.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"

using namespace um;
using um::test::Journal;
using um::test::Recorder;

namespace {

struct StepCase {
  const char* name;
  float timeScale;
  float fixedDelta;
  float frameSeconds;
  int frames;
  int expectedSteps;
};

class PhysicsSteps : public testing::TestWithParam<StepCase> {};

}  // namespace

TEST_P(PhysicsSteps, MatchTheScaledTime) {
  const StepCase& c = GetParam();
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Recorder* r = nullptr;
  engine.loadSceneNow([&](Scene& s) { r = &s.createObject("r").addComponent<Recorder>(j, "r"); });
  engine.time().timeScale = c.timeScale;
  engine.time().fixedDeltaTime = c.fixedDelta;
  for (int i = 0; i < c.frames; ++i) engine.frame(c.frameSeconds);
  EXPECT_EQ(engine.physicsSteps(), c.expectedSteps);
  EXPECT_EQ(r->fixedUpdates, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsSteps,
    testing::Values(StepCase{"normal", 1, 0.02f, 1 / 60.f, 60, 50},
                    // Slow motion: a quarter of the time in steps of 0.005 s still gives 50 steps a second.
                    StepCase{"slowmo", 0.25f, 0.005f, 1 / 60.f, 60, 50},
                    StepCase{"paused", 0, 0.02f, 1 / 60.f, 60, 0},
                    // A long stall counts as a third of a second, not as its real length.
                    StepCase{"capped", 1, 0.02f, 2.0f, 1, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Time, DeltaTimeIsTheStepInsideFixedUpdate) {
  Engine engine;
  struct Probe : Component {
    float fixed = -1, frame = -1;
    void fixedUpdate() override { fixed = time().deltaTime(); }
    void update() override { frame = time().deltaTime(); }
  };
  Probe* p = nullptr;
  engine.loadSceneNow([&](Scene& s) { p = &s.createObject("p").addComponent<Probe>(); });
  engine.time().timeScale = 0.5f;
  engine.frame(0.1f);
  EXPECT_FLOAT_EQ(p->fixed, 0.02f);
  EXPECT_FLOAT_EQ(p->frame, 0.05f);
  EXPECT_NEAR(engine.time().time(), 0.05f, 1e-6);
  EXPECT_NEAR(engine.time().unscaledTime(), 0.1f, 1e-6);
  EXPECT_EQ(engine.time().frameCount(), 1);
}

TEST(Time, FixedStepsRunBeforeUpdateAndLateUpdateLast) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.loadSceneNow([&](Scene& s) { s.createObject("r").addComponent<Recorder>(j, "r").logUpdates = true; });
  engine.frame(0.02f);
  ASSERT_GE(j.indexOf("r.fixed"), 0);
  EXPECT_LT(j.indexOf("r.start"), j.indexOf("r.fixed"));
  EXPECT_LT(j.indexOf("r.fixed"), j.indexOf("r.update"));
  EXPECT_LT(j.indexOf("r.update"), j.indexOf("r.late"));
}
