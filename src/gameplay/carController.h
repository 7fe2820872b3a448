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
  // The engine's power, watts per kilogram of the whole car, at engine level 0 and added by each level
  // (template). Full torque turns the wheels from standstill; above the speed where torque times
  // wheel speed reaches the power, the drive is held to the power, so an engine level is felt in
  // every second of a launch and not only in the top speed.
  float enginePower = 30;
  float enginePowerPerLevel = 12;

  // Race result time: real time from the start to now.
  void CalculateTime();

  // Motor speed targets in degrees per second (negative drives towards +x).
  static float gasTarget(int car, int engine, float dt);
  static float nitroTarget(int car, int engine, int nitro, float dt);
  static float menuTarget(int p, float dt);
  static float aiTarget(int p, int engine, float dt);
  // The push of burning nitro on the chassis, metres per second squared, by nitro level.
  static float nitroPush(int nitro);
  // Most torque one driven wheel may apply at a wheel speed (degrees per second): the design's torque,
  // held to the car's power (watts) shared by its driven wheels.
  static float powerTorque(float watts, int drivenWheels, float wheelSpeed);
  // The torque a held tilt button adds this step: dt x RotationSpeed, for a car that turns as easily
  // as the smallest; a car harder to turn (chassis and wheels about its centre) gets as much more,
  // so that tilt levels every car over a jump. The tank's ground strength is its own already.
  float tiltTorque(float dt);
  // Of chassis and wheels about the chassis' centre of mass as built, kg m^2 (0 before the first step).
  float turnInertia();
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
  float turnInertia_ = 0;  // measured once the bodies are in the world
  void registerWithRun();
  Task hideDriver();
  // Eases the motor speed and writes it to the driven wheels; `watts` 0 gives the full design torque.
  void drive(float target, float dt, float watts);
  void coast(float dt);
  void applyMotor(float torque);
  float carMass() const;
  float gasPower() const;    // watts of the gas drive at this car's engine level
  float nitroPower() const;  // and of the nitro drive
  void setNitroLook(bool on);
  void followTank();
  bool groundContact(const Collision2D& c) const;
  void fixedMenu(float dt);
  void fixedAi(float dt);
  void fixedPlayer(float dt);
};

}  // namespace um
