#pragma once
// BodyOld: one part of an older ragdoll figure. It measures each impact, knocks the figure out on its
// first contact with anything but the ground, tears off above 15, drops a hanging figure above 2, and
// flashes red for 0.2 s on soft touches; after its first flash it moves to layer 9, once.
#include "platform/core/Component.h"

namespace um {

class Rigidbody2D;
class SpriteRenderer;
class Enemy;

class BodyOld : public Component {
 public:
  static constexpr float kTearImpact = 15.0f;
  static constexpr float kDropImpact = 2.0f;
  static constexpr int kFlashedLayer = 9;

  Ref<Rigidbody2D> _body;
  Ref<SpriteRenderer> _sprite;
  bool attack = false;
  float silaUdara = 0;
  float _forceBounce = 1;
  Ref<Enemy> _enemy;
  bool _layerchange = false;

  void start() override;
  void onCollisionEnter2D(const Collision2D& collision) override;

  // The impact with the contact's normal: |normal . velocity| x mass.
  static float impact(Vec2 normal, Vec2 velocity, float mass);
  // What one contact of the given impact does (before the flash, which also needs no flash running).
  static bool tears(float impact) { return impact > kTearImpact; }
  static bool dropsHanging(float impact) { return impact > kDropImpact; }

  Task Bleed(float velocity);
  Task LayerChange();
};

}  // namespace um
