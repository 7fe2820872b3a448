#pragma once
// Enemy: the root of an older ragdoll figure. It holds the figure rigid in its pose (posed, walking),
// lets it dangle (hanging) or slump (seated) until something strikes it; then the figure goes limp,
// hanging figures drop, and a strike through the root's trigger kills it (removed after 5 s).
// It never touches the run controller or the score.
#include "platform/core/Component.h"

namespace um {

class AudioSource;

class Enemy : public Component {
 public:
  // Colliders on this layer pass through the figure's trigger unnoticed.
  static constexpr int kIgnoredLayer = 14;
  static constexpr int kGroundLayer = 12;

  bool sleep = false;
  bool live = false;
  bool sedan = false;
  bool anim = false;
  float speed = 0.5f;
  bool hang = false;
  Ref<AudioSource> _audio;
  bool noStatic = false;
  bool _fallen = false;
  float _pitch = 1;
  bool offRun = false;

  void awake() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;

  void WakeUpEnemy(bool _on);
  void OffRun();
  void OffHang();
  void UpStandStick();
  void OnAwake();
  void IgnoreBody();
  void FindBody();

  // Sounds slow down in slow motion, but never below 0.4.
  static float pitchFor(float timeScale) { return mathf::clamp(timeScale, 0.4f, 1.0f); }

 private:
  void disableAnimator();
};

}  // namespace um
