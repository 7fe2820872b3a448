/*
 * Keeps a list of live particles that update ages and moves and draw turns into tinted, scaled
 * sprites. Both steady emission and bursts go through emitOne, which holds the limit on their
 * number and draws the random values in a fixed order, so changing that order changes every seeded
 * run.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/core/Time.h"
#include "platform/render/MeshBuilder.h"

namespace um {
namespace {

const VectorSprite& blob() {
  static const SpritePtr s = MeshBuilder().circle({0, 0}, 0.5f, Color::white(), 10).build("particle");
  return *s;
}

}  // namespace

void ParticleEmitter::awake() {
  if (playOnAwake) play();
}

void ParticleEmitter::play() { playing_ = true; }

void ParticleEmitter::stop(bool clearParticles) {
  playing_ = false;
  // Drops the unpaid fraction of a particle, so the next play starts counting from zero.
  emitDebt_ = 0;
  if (clearParticles) clear();
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::burst(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

void ParticleEmitter::emitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  if (!seeded_) {  // seeded at the first particle, so a seed set after creation counts
    random_.seed(seed);
    seeded_ = true;
  }
  Particle p;
  float angle = direction + random_.range(-0.5f, 0.5f) * spread;
  float speed = startSpeed * (1 + random_.range(-1.0f, 1.0f) * mathf::clamp01(speedVariation));
  Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
  Vec2 offset = emitterRadius > 0 ? random_.insideUnitCircle() * emitterRadius : Vec2{};
  // The floor keeps life above zero even at full variation, as draw divides by it.
  p.life = std::max(0.01f, lifetime * (1 + random_.range(-1.0f, 1.0f) * mathf::clamp01(lifetimeVariation)));
  p.rotation = random_.range(0.0f, 360.0f);
  p.spin = rotationSpeed * (random_.value() < 0.5f ? -1.0f : 1.0f);
  // The frame is fixed here, at birth; draw reads worldSpace again, so switching it with particles
  // alive reinterprets their stored positions.
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(offset).xy();
    Vec2 wdir = t.transformDirection(dir);
    p.velocity = wdir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  if (playing_ && emissionRate > 0) {
    emitDebt_ += emissionRate * dt;
    // Whole particles are paid out and the fraction carried over: at 10 per second and steps of
    // 0.016 s, the seventh step reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) emitOne();
  }
  const Vec2 g{0, -9.81f * gravity};
  // Held at zero so that a long step stops a particle instead of reversing it: drag 5 over 0.3 s
  // would give -0.5.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

Color ParticleEmitter::colorAt(float u) const {
  if (colorOverLife.empty()) return Color::lerp(startColor, endColor, u);
  if (u <= colorOverLife.front().time) return colorOverLife.front().color;
  for (size_t i = 1; i < colorOverLife.size(); ++i) {
    const ColorKey &a = colorOverLife[i - 1], &b = colorOverLife[i];
    if (u <= b.time) return Color::lerp(a.color, b.color, b.time > a.time ? (u - a.time) / (b.time - a.time) : 1.0f);
  }
  return colorOverLife.back().color;
}

void ParticleEmitter::update() { simulate(time().deltaTime() * simulationSpeed); }

void ParticleEmitter::draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  const VectorSprite& pic = shape ? *shape : blob();
  const Affine2 local = worldSpace ? Affine2{} : objectToWorld(transform());
  for (const auto& p : particles_) {
    float u = mathf::clamp01(p.age / p.life);
    float size = mathf::lerp(startSize, endSize, u);
    Color c = colorAt(u);
    if (c.a <= 0.003f || size <= 0) continue;
    Vec2 w = local.apply(p.position);
    // A full size on each side leaves room for a picture one unit wide at any rotation.
    if (!ctx.visible(w - Vec2{size, size}, w + Vec2{size, size})) continue;
    Affine2 m = ctx.worldToScreen * Affine2::trs(w, p.rotation, {size, size});
    ctx.batch->addSprite(pic, m, c);
  }
}

}  // namespace um
