// Critically damped smoothing: reaches the target without passing it, at any frame rate, within
// its speed limit, and never spreads a bad number.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SmoothDamp.h"

using namespace um;

namespace {

TEST(SmoothDamp, SettlesOnTheTargetWithoutPassingIt) {
  struct Case {
    float from, to, smoothTime, dt;
  } cases[] = {
      {0, 10, 0.3f, 1.0f / 60}, {0, 10, 0.3f, 1.0f / 10}, {0, 10, 0.3f, 1.0f},  // a huge step stays stable
      {5, -3, 0.05f, 1.0f / 60}, {0, 1, 0, 1.0f / 60},                          // a zero smooth time snaps fast
      {100, 100, 0.2f, 1.0f / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime << " s, dt " << c.dt);
    float v = 0, x = c.from;
    float prev = x;
    for (float t = 0; t < 4 + 10 * c.smoothTime; t += c.dt) {
      x = smoothDamp(x, c.to, v, c.smoothTime, c.dt);
      ASSERT_TRUE(std::isfinite(x));
      // Always between where it was and the target: it never overshoots.
      EXPECT_LE(std::fabs(c.to - x), std::fabs(c.to - prev) + 1e-5f);
      EXPECT_GE((c.to - x) * (c.to - c.from), -1e-5f);
      prev = x;
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
  }
}

TEST(SmoothDamp, TakesAboutItsSmoothTimeAndTheSameAtEveryFrameRate) {
  float at60 = 0, at30 = 0, v60 = 0, v30 = 0;
  for (int i = 0; i < 30; ++i) at60 = smoothDamp(at60, 1, v60, 0.5f, 1.0f / 60);
  for (int i = 0; i < 15; ++i) at30 = smoothDamp(at30, 1, v30, 0.5f, 1.0f / 30);
  EXPECT_GT(at60, 0.4f);  // half a second into a 0.5 s smoothing: well on the way, not there
  EXPECT_LT(at60, 0.9f);
  EXPECT_NEAR(at60, at30, 0.02f);
  EXPECT_NEAR(v60, v30, 0.05f);
}

TEST(SmoothDamp, TheSpeedLimitHoldsAlsoForVectors) {
  float v = 0, x = 0;
  for (int i = 0; i < 60; ++i) {
    float before = x;
    x = smoothDamp(x, 1000, v, 0.1f, 1.0f / 60, 30);
    EXPECT_LE((x - before) * 60, 30.5f);
  }
  EXPECT_GT(x, 25);  // one second: a short run-up, then at the limit
  EXPECT_LE(x, 30);
  Vec2 p{}, pv{};
  for (int i = 0; i < 60; ++i) p = smoothDamp(p, Vec2{1000, 1000}, pv, 0.1f, 1.0f / 60, 30);
  EXPECT_NEAR(p.length(), x, 0.01f);  // the length is limited, not each axis
  EXPECT_NEAR(p.x, p.y, 1e-3f);
}

TEST(SmoothDamp, NoTimeOrBadNumbersChangeNothing) {
  float v = 2;
  EXPECT_EQ(smoothDamp(3, 10, v, 0.2f, 0), 3);
  EXPECT_EQ(v, 2);
  const float bad[] = {NAN, INFINITY, -INFINITY};
  for (float b : bad) {
    float vel = 1;
    EXPECT_EQ(smoothDamp(3, b, vel, 0.2f, 0.016f), 3);
    EXPECT_EQ(vel, 0);
    vel = b;
    EXPECT_EQ(smoothDamp(3, 4, vel, 0.2f, 0.016f), 3);
    EXPECT_EQ(vel, 0);
    Vec2 pv{b, 0};
    Vec2 out = smoothDamp(Vec2{1, 2}, Vec2{5, 5}, pv, 0.2f, 0.016f);
    EXPECT_EQ(out, (Vec2{1, 2}));
    EXPECT_EQ(pv, Vec2{});
  }
}

}  // namespace
