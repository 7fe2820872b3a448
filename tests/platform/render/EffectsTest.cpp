/*
 * Checks particles, lines and motion blur, either by stepping an emitter directly through simulate
 * or by rendering frames and reading single pixels. The pixel checks lean on a 200 x 100 picture
 * with 10 pixels a unit and y pointing up, so world (x, y) lands at pixel (100 + 10x, 50 - 10y).
 * In the motion blur tests the order of frames matters, because a picture can mix in the one
 * before it. The last test sets up its own engine with a device that draws only when read.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ParticleEmitter.h"

namespace um::test {
namespace {

TEST_F(RenderFixture, ParticlesRepeatWithTheSameSeedAndDifferWithAnother) {
  // Thirty steps of 1/60 s at 50 a second make about 25 particles due. Spread and the variations
  // make their positions depend on the seed, and destroying the object keeps one run's emitter out
  // of the next.
  auto run = [&](uint64_t seed) {
    auto& obj = engine.activeScene().createObject("fx");
    auto& e = obj.addComponent<ParticleEmitter>();
    e.seed = seed;
    e.emissionRate = 50;
    e.spread = 120;
    e.speedVariation = 0.5f;
    e.lifetimeVariation = 0.5f;
    e.gravity = 1;
    for (int i = 0; i < 30; ++i) e.simulate(1.0f / 60);
    std::vector<Vec2> out;
    for (const auto& p : e.particles()) out.push_back(p.position);
    engine.activeScene().destroy(obj);
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(RenderFixture, EmissionRateLifetimeAndControls) {
  auto& e = engine.activeScene().createObject("fx").addComponent<ParticleEmitter>();
  e.emissionRate = 10;
  e.lifetime = 0.5f;
  e.startSpeed = 0;
  e.simulate(0.35f);
  EXPECT_EQ(e.particleCount(), 3);  // 3.5 due, the half carried over
  // Another 0.05 s adds half a particle to the half carried over, which completes the fourth.
  e.simulate(0.05f);
  EXPECT_EQ(e.particleCount(), 4);
  e.simulate(0.3f);  // the first three are older than 0.5 s
  EXPECT_EQ(e.particleCount(), 4);
  // One second is twice the 0.5 s lifetime, so after a plain stop everything alive has expired and
  // nothing new has come. The later stop(true) empties the emitter without a simulate call.
  e.stop();
  e.simulate(1);
  EXPECT_EQ(e.particleCount(), 0);
  e.burst(25);
  EXPECT_EQ(e.particleCount(), 25);
  e.maxParticles = 30;
  // Only 5 of these 25 fit under the cap of 30.
  e.burst(25);
  EXPECT_EQ(e.particleCount(), 30);
  e.stop(true);
  EXPECT_EQ(e.particleCount(), 0);
  e.emissionRate = 0;
  e.play();
  e.simulate(5);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(RenderFixture, SimulationSpeedScalesTheEmittersTime) {
  auto& a = engine.activeScene().createObject("a").addComponent<ParticleEmitter>();
  auto& b = engine.activeScene().createObject("b").addComponent<ParticleEmitter>();
  a.emissionRate = b.emissionRate = 60;
  // Nothing expires within the one second simulated, so the counts equal what was emitted: 60 at
  // full speed, 30 at half.
  a.lifetime = b.lifetime = 100;
  b.simulationSpeed = 0.5f;
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  EXPECT_NEAR(a.particleCount(), 60, 1);
  EXPECT_NEAR(b.particleCount(), 30, 1);
}

TEST_F(RenderFixture, ColourOverLifeFollowsItsKeys) {
  auto& e = engine.activeScene().createObject("fx").addComponent<ParticleEmitter>();
  // Without keys the colour runs straight from startColor to endColor.
  EXPECT_EQ(e.colorAt(0.5f), Color::lerp(e.startColor, e.endColor, 0.5f));
  e.colorOverLife = {{0, Color::rgb8(255, 255, 0)}, {0.5f, Color::rgb8(255, 0, 0)}, {1, Color{0, 0, 0, 0}}};
  // Times outside 0 to 1 take the nearest end key. 0.25 lies midway between yellow and red, hence
  // green 0.5; 0.75 lies midway between red and clear black, which halves red and alpha alike.
  struct Case {
    float t;
    Color expect;
  } cases[] = {{-1, Color::rgb8(255, 255, 0)}, {0, Color::rgb8(255, 255, 0)}, {0.25f, Color{1, 0.5f, 0, 1}},
               {0.5f, Color::rgb8(255, 0, 0)}, {0.75f, Color{0.5f, 0, 0, 0.5f}}, {2, Color{0, 0, 0, 0}}};
  for (const auto& c : cases) {
    Color got = e.colorAt(c.t);
    EXPECT_NEAR(got.r, c.expect.r, 1e-5) << c.t;
    EXPECT_NEAR(got.g, c.expect.g, 1e-5) << c.t;
    EXPECT_NEAR(got.a, c.expect.a, 1e-5) << c.t;
  }
}

TEST_F(RenderFixture, ParticlesAreDrawnWithTheirColour) {
  auto& e = engine.activeScene().createObject("fx").addComponent<ParticleEmitter>();
  e.startSpeed = 0;
  e.startSize = e.endSize = 2;
  e.startColor = e.endColor = Color::rgb8(0, 255, 0);
  e.emissionRate = 0;
  e.burst(1);
  Image img = frame();
  EXPECT_EQ(at(img, 100, 50), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(at(img, 100, 20), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderFixture, LineRendererDrawsABandThroughItsPoints) {
  auto& l = engine.activeScene().createObject("line").addComponent<LineRenderer>();
  // With a width of 1 the first leg fills rows 45 to 55 between columns 50 and 100, so row 44 is
  // just outside. The second climbs from row 50 to row 20 around column 100.
  l.positions = {{-5, 0, 0}, {0, 0, 0}, {0, 3, 0}};
  l.startWidth = l.endWidth = 1;
  l.startColor = l.endColor = Color::red();
  Image img = frame();
  EXPECT_EQ(at(img, 70, 50).r, 255);   // on the first leg
  EXPECT_EQ(at(img, 70, 44).r, 0);     // outside its width
  EXPECT_EQ(at(img, 100, 30).r, 255);  // on the second leg
  EXPECT_EQ(at(img, 150, 50).r, 0);
}

TEST_F(RenderFixture, MotionBlurBlendsThePreviousFrameWhileOn) {
  auto& blur = camera->gameObject().addComponent<MotionBlur>();
  blur.amount = 0.5f;
  auto& r = sprite(square(1, Color::white()), {-5, 0, 0});
  // This frame leaves the white square at pixel 50 as the previous picture for the next one to
  // blend with.
  frame();
  r.transform().setPosition({5, 0, 0});
  Image img = frame();
  // The old place keeps half of the white; the new place shows half of it.
  EXPECT_NEAR(at(img, 50, 50).r, 128, 3);
  EXPECT_NEAR(at(img, 150, 50).r, 128, 3);
  blur.setEnabled(false);
  img = frame();
  EXPECT_EQ(at(img, 50, 50).r, 0);
  EXPECT_EQ(at(img, 150, 50).r, 255);
  blur.setEnabled(true);  // switching on again starts from a clean picture
  img = frame();
  EXPECT_EQ(at(img, 150, 50).r, 255);
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST(MotionBlurOnDemand, APictureAfterUndrawnFramesHasNoStaleGhost) {
  Engine engine;
  RenderDeviceOptions o{true, 200, 100};
  o.drawOnDemand = true;
  auto& device = engine.emplaceSystem<RenderDevice>(o);
  SpriteRenderer* box = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<Camera>();
    c.backgroundColor = Color::black();
    cam.addComponent<MotionBlur>().amount = 0.5f;
    auto& b = s.createObject("box");
    b.transform().setPosition({-5, 0, 0});
    box = &b.addComponent<SpriteRenderer>();
    box->sprite = RenderFixture::square(1, Color::white());
  });
  engine.frame(1.0f / 60);
  EXPECT_EQ(RenderFixture::at(device.readFrame(), 50, 50).r, 255);  // drawn at frame 1
  box->transform().setPosition({5, 0, 0});
  for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);  // not drawn
  // A blend with frame 1 would give about 128 at both places. The expected 0 and 255 require that
  // a picture followed by undrawn frames is not mixed in.
  Image img = device.readFrame();
  EXPECT_EQ(RenderFixture::at(img, 50, 50).r, 0);  // frame 1 is long gone
  EXPECT_EQ(RenderFixture::at(img, 150, 50).r, 255);
}

}  // namespace
}  // namespace um::test
