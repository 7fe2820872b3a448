#pragma once
// A particle emitter: sparks, dust, smoke, flames, shell casings. While playing it emits
// emissionRate particles per second of game time times simulationSpeed; each flies from the
// object's position in a cone (direction +- spread/2, in the object's frame) at startSpeed, falls
// with gravity, slows with drag, and fades from startColor to endColor and from startSize to endSize
// over its lifetime. The random source is the emitter's own, seeded by `seed`, so a run repeats.
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorSprite.h"

namespace um {

class ParticleEmitter : public Renderer {
 public:
  // Emission.
  float emissionRate = 10;
  float simulationSpeed = 1;
  bool playOnAwake = true;
  int maxParticles = 500;
  uint64_t seed = 1;  // takes effect at the first particle (or after reseed())
  float emitterRadius = 0;  // particles start anywhere within this distance
  // Motion.
  float lifetime = 1;
  float lifetimeVariation = 0;  // share of lifetime, 0..1
  float startSpeed = 3;
  float speedVariation = 0;     // share of startSpeed, 0..1
  float direction = 90;         // degrees, in the object's frame; 90 is up
  float spread = 30;            // full cone angle in degrees
  float gravity = 0;            // multiples of 9.81 downwards
  float drag = 0;               // share of speed lost per second
  float rotationSpeed = 0;      // degrees per second, random sign
  bool worldSpace = true;       // particles stay where they were emitted when the object moves
  // Look over life.
  Color startColor = Color::white();
  Color endColor = Color{1, 1, 1, 0};
  // When set, replaces start and end colour: keys at life fractions 0..1 in rising order
  // (a flame: yellow, orange, dark red, gone).
  struct ColorKey {
    float time;
    Color color;
  };
  std::vector<ColorKey> colorOverLife;
  Color colorAt(float lifeFraction) const;
  float startSize = 0.3f;
  float endSize = 0.1f;
  SpritePtr shape;  // drawn at size 1 per unit of size; a round blob when unset

  void play();
  void stop(bool clearParticles = false);
  void clear();
  void burst(int count);
  void reseed() { seeded_ = false; }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by dt seconds of the emitter's own time (update() passes deltaTime * simulationSpeed).
  void simulate(float dt);

  struct Particle {
    Vec2 position;  // world or local, as worldSpace says
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float rotation = 0;
    float spin = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void update() override;
  void draw(RenderContext& ctx) override;

 private:
  void emitOne();
  std::vector<Particle> particles_;
  Random random_{1};
  bool seeded_ = false;
  bool playing_ = false;
  float emitDebt_ = 0;
};

}  // namespace um
