#pragma once
// Gun: fires by itself at whatever zombie or explosive box stays inside its trigger (its reach), at
// most once per 0.1 s of game time, one shell from the run's ammo per shot. A run that starts without
// shells has no gun at all.
#include "platform/core/Component.h"

namespace um {

class AudioSource;
class SpriteRenderer;
class ParticleEmitter;
class GameController;
class LimbAnimator;

class Gun : public Component {
 public:
  static constexpr float kInterval = 0.1f;

  Ref<AudioSource> _audio;
  Ref<SpriteRenderer> fire;
  Ref<ParticleEmitter> particleSystem;
  bool isFire = false;
  float timer = 0;
  int ammo = 0;
  Ref<GameController> gc;
  bool o_blood = false;
  Ref<LimbAnimator> anim;

  void start() override;
  void fixedUpdate() override;
  void onTriggerStay2D(Collider2D& other) override;
  Task Fire();

  int shotsFired() const { return shots_; }

 private:
  bool takeShell();
  void shot();
  int shots_ = 0;
};

}  // namespace um
