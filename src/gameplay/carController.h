#pragma once
// carController drives one car: the player's car, a race opponent (isAI) or the car that drives
// itself in the main menu (a scene without GameController). Each physics step it reads the buttons
// "Gas", "Nitro", "Rot_l" and "Rot_r", burns fuel and nitro through GameController, eases the front
// wheel motor towards a target that depends on the car, its upgrades and the step time, and tilts the
// chassis. It ends the run when the chassis enters the finish flag's trigger.
#include <chrono>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/JointTypes.h"

namespace um {

class GameController;
class WheelJoint2D;
class Rigidbody2D;
class AudioSource;
class MotionBlur;

class carController : public Component {
 public:
  Ref<GameController> _gc;
  bool isAI = false;
  int num_car = 0;
  int number_car_race = 0;
  Ref<SceneObject> player;  // the driver figure
  Ref<WheelJoint2D> frontwheel;
  Ref<WheelJoint2D> backwheel;
  JointMotor2D motorFront{0, 0};
  Ref<SceneObject> go_nitro;
  Ref<Rigidbody2D> _body;
  Ref<AudioSource> _audio;
  bool isFly = false;
  Ref<MotionBlur> m_blur;
  int upgrade_fuel = 0, upgrade_nitro = 0, upgrade_engine = 0, upgrade_ammo = 0, upgrade_wheels = 0;
  bool isTank = false;
  std::vector<Ref<WheelJoint2D>> wheels;
  // The race clock is the engine's real time: it runs on through a pause, as a wall clock does, and a
  // headless run (fixed real frames) gives the same times on every run.
  double startDate = 0;  // real time of the start, seconds since launch
  std::chrono::milliseconds curDate{0};
  float RotationSpeed = 0;
  float tmp_speed = 0;
  float tmp_max_speed = 0;
  float tmp_max_nitro = 0;
  int property_car_value = 0;

  // Race result time: real time from the start to now.
  void CalculateTime();

  // Motor speed targets in degrees per second (negative drives towards +x).
  static float gasTarget(int car, int engine, float dt);
  static float nitroTarget(int car, int engine, int nitro, float dt);
  static float menuTarget(int p, float dt);
  static float aiTarget(int p, int engine, float dt);
  // The push of burning nitro on the chassis, metres per second squared, by nitro level.
  static float nitroPush(int nitro);
  // The tilt strength for this frame.
  static float rotationSpeedFor(bool fly, bool tank) { return fly ? 3500.0f : (tank ? 1000000.0f : 10000.0f); }

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(const Collision2D& c) override;
  void onCollisionStay2D(const Collision2D& c) override;
  void onCollisionExit2D(const Collision2D& c) override;
  void onTriggerEnter2D(Collider2D& other) override;

 private:
  void registerWithRun();
  Task hideDriver();
  void drive(float target, float dt);  // eases and writes the front motor with full torque
  void coast(float dt);
  void setNitroLook(bool on);
  void followTank();
  bool groundContact(const Collision2D& c) const;
  void fixedMenu(float dt);
  void fixedAi(float dt);
  void fixedPlayer(float dt);
};

}  // namespace um
