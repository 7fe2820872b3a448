#include "gameplay/carController.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Camera2DFollow.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "gameplay/Follower.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr int kGroundLayer = 12;
constexpr float kDriveTorque = 1000;
// Nitro also pushes the chassis along its heading, in metres per second squared per unit of mass: the
// tyres alone cannot carry more than their grip, so without the push a higher nitro level only raised
// a top speed that no level is long enough to reach.
constexpr float kNitroPushBase = 3.0f;
constexpr float kNitroPushPerLevel = 1.5f;
// The rotational inertia the design's tilt strengths are made for: that of the smallest car.
constexpr float kTiltInertia = 20.0f;
bool held(const Engine& e, const char* button) {
  const Input* in = e.system<Input>();
  return in && in->getButton(button);
}
}  // namespace

float carController::gasTarget(int c, int e, float dt) {
  float f = c * 3.6f + e * 3.6f + 60;
  return -(f * dt) * (e * 1000.0f + c * 500.0f + 1500.0f);
}
float carController::nitroTarget(int c, int e, int n, float dt) {
  float f = c * 3.6f + e * 3.6f + 60;
  return -f * dt * (n * 1000.0f + c * 550.0f + 2050.0f);
}
float carController::menuTarget(int p, float dt) { return -(dt * (p * 3.6f + 10.8f + 60) * (p * 500.0f + 4500.0f)); }
float carController::aiTarget(int p, int e, float dt) {
  return -(dt * (p * 3.6f + e * 3.6f + 60) * (e * 1000.0f + p * 500.0f + 1500.0f));
}

float carController::powerTorque(float watts, int drivenWheels, float wheelSpeed) {
  float radPerSecond = std::fabs(wheelSpeed) * kDeg2Rad;
  float share = watts / static_cast<float>(std::max(1, drivenWheels));
  if (!(radPerSecond * kDriveTorque > share)) return kDriveTorque;  // below the power: full torque (also NaN)
  return share / radPerSecond;
}

float carController::nitroPush(int n) { return n > 0 ? kNitroPushBase + kNitroPushPerLevel * static_cast<float>(n) : 0.0f; }

void carController::CalculateTime() {
  double seconds = time().realTime - startDate;
  curDate = std::chrono::milliseconds(std::llround(std::max(0.0, seconds) * 1000.0));
}

void carController::registerWithRun() {
  _gc = GameController::instance;
  if (!isAI && _gc) _gc->_car = &gameObject();
}

void carController::awake() { registerWithRun(); }

void carController::onEnable() {
  if (isAI) return;
  if (GameController* gc = GameController::instance.get())
    if (Camera2DFollow* f = gc->_cam_follow.get()) f->target = &gameObject();
}

void carController::start() {
  registerWithRun();
  GameController* gc = _gc.get();
  if (!gc) return;
  startDate = time().realTime;
  upgrade_fuel = gc->upgrade[0];
  upgrade_nitro = gc->upgrade[1];
  upgrade_engine = gc->upgrade[2];
  upgrade_ammo = gc->upgrade[3];
  upgrade_wheels = gc->upgrade[4];

  m_blur = engine().findObjectOfType<MotionBlur>(true);
  if (m_blur) m_blur->setEnabled(false);
  _body = getComponent<Rigidbody2D>();
  _audio = getComponentInChildren<AudioSource>(true);
  if (_audio) _audio->volume = 0.5f;

  const int w = gc->upgrade[4];
  if (WheelJoint2D* fw = frontwheel.get()) {
    if (Rigidbody2D* wb = fw->connectedBody()) {
      // The wheels share one material: raising its friction grips every wheel of the car.
      if (auto* circle = wb->getComponent<CircleCollider2D>())
        if (circle->sharedMaterial()) circle->sharedMaterial()->friction = gc->upgrade[4] * 0.25f + 0.75f;
    }
  }
  if (w >= 0 && w < static_cast<int>(gc->sp_wheel.size())) {
    for (WheelJoint2D* j : {frontwheel.get(), backwheel.get()}) {
      if (!j || !j->connectedBody()) continue;
      if (auto* sr = j->connectedBody()->getComponentInChildren<SpriteRenderer>(true)) sr->sprite = gc->sp_wheel[static_cast<size_t>(w)];
    }
  }
  if (go_nitro) go_nitro->setActive(false);
  if (player && gc->days == 0) startSequence(hideDriver());
  if (isTank) {
    wheels.clear();
    for (WheelJoint2D* j : gameObject().getComponentsInChildren<WheelJoint2D>(true)) wheels.push_back(j);
  }
  property_car_value = num_car >= 1 ? 1 : num_car;
}

Task carController::hideDriver() {
  co_await WaitSeconds{3};
  if (player) player->setActive(false);
}

void carController::update() {
  GameController* gc = _gc.get();
  if (gc && !isAI && _body) gc->speed = _body->velocity().length();
  if (_audio && gc) _audio->pitch = mathf::clamp(time().timeScale * (gc->speed * 0.02f + 1), 0.1f, 3.0f);
  RotationSpeed = rotationSpeedFor(isFly, isTank);
}

void carController::drive(float target, float dt, float watts) {
  tmp_speed = mathf::lerp(tmp_speed, target, dt);
  motorFront.motorSpeed = tmp_speed;
  motorFront.maxMotorTorque = kDriveTorque;
  float torque = kDriveTorque;
  if (WheelJoint2D* fw = frontwheel.get(); fw && watts > 0) {
    int driven = isTank ? static_cast<int>(wheels.size()) : (backwheel ? 2 : 1);
    torque = powerTorque(watts, driven, fw->jointSpeed());
  }
  applyMotor(torque);
}

void carController::coast(float dt) {
  // The torque keeps its last value, so a coasting car brakes with its motor.
  tmp_speed = mathf::lerp(tmp_speed, 0, dt);
  motorFront.motorSpeed = tmp_speed;
  applyMotor(motorFront.maxMotorTorque);
}

void carController::applyMotor(float torque) {
  // Both axles are driven: one tyre alone slips at half the grip the car has, whatever the engine.
  // A tank's other wheels follow its front wheel (followTank). The garage's show car, which drives
  // with the whole design torque and no engine, keeps to its front wheel: driven at the back too it
  // stands on its tail.
  const JointMotor2D m{motorFront.motorSpeed, torque};
  WheelJoint2D* back = isTank || !_gc ? nullptr : backwheel.get();
  for (WheelJoint2D* j : {frontwheel.get(), back}) {
    if (!j) continue;
    j->setMotor(m);
    j->setUseMotor(true);
  }
}

float carController::carMass() const {
  float m = _body ? _body->mass() : 0;
  auto add = [&m](const WheelJoint2D* j) {
    if (j && j->connectedBody()) m += j->connectedBody()->mass();
  };
  if (isTank) {
    for (const auto& j : wheels) add(j.get());
  } else {
    add(frontwheel.get());
    add(backwheel.get());
  }
  return m;
}

float carController::turnInertia() {
  // Measured once, on the springs as built: a sagging or lifted wheel would change it every step.
  if (turnInertia_ > 0) return turnInertia_;
  const Rigidbody2D* body = _body.get();
  if (!body) return 0;
  float inertia = body->inertia();
  const Vec2 centre = body->worldCenterOfMass();
  auto add = [&](const WheelJoint2D* j) {
    const Rigidbody2D* w = j ? j->connectedBody() : nullptr;
    if (!w) return;
    Vec2 d = w->worldCenterOfMass() - centre;
    inertia += w->inertia() + w->mass() * (d.x * d.x + d.y * d.y);
  };
  if (isTank) {
    for (const auto& j : wheels) add(j.get());
  } else {
    add(frontwheel.get());
    add(backwheel.get());
  }
  if (body->inertia() > 0) turnInertia_ = inertia;
  return inertia;
}

float carController::tiltTorque(float dt) {
  float scale = isTank && !isFly ? 1.0f : std::max(1.0f, turnInertia() / kTiltInertia);
  return dt * RotationSpeed * scale;
}

float carController::gasPower() const {
  return (enginePower + enginePowerPerLevel * static_cast<float>(upgrade_engine)) * carMass();
}

float carController::nitroPower() const {
  // Each nitro level adds as much power as an engine level, on top of the push.
  return gasPower() + enginePowerPerLevel * static_cast<float>(upgrade_nitro) * carMass();
}

void carController::setNitroLook(bool on) {
  if (m_blur) m_blur->setEnabled(on);
  if (go_nitro) go_nitro->setActive(on);
}

void carController::followTank() {
  WheelJoint2D* fw = frontwheel.get();
  if (!isTank || !fw) return;
  JointMotor2D m = fw->motor();
  bool on = fw->useMotor();
  for (auto& r : wheels) {
    WheelJoint2D* j = r.get();
    if (!j || j == fw) continue;
    j->setMotor(m);
    j->setUseMotor(on);
  }
}

void carController::fixedUpdate() {
  float dt = time().deltaTime();
  if (!_gc) {
    fixedMenu(dt);
    return;
  }
  if (isAI)
    fixedAi(dt);
  else
    fixedPlayer(dt);
}

void carController::fixedMenu(float dt) {
  if (Follower* f = engine().findObjectOfType<Follower>()) f->target = &gameObject();
  upgrade_engine = 3;
  tmp_max_speed = menuTarget(property_car_value, dt);
  drive(tmp_max_speed, dt, 0);  // the garage's show car: the design's torque as it stands
}

void carController::fixedAi(float dt) {
  if (!_gc->isStart) return;
  tmp_max_speed = aiTarget(property_car_value, upgrade_engine, dt);
  drive(tmp_max_speed, dt, gasPower());
  // An opponent levels its car as a player does, with the player's tilt: off a jump it comes down
  // on its wheels. One that never tilted landed on its roof on the longer tracks and never finished.
  if (Rigidbody2D* body = _body.get()) {
    DriverBot::Buttons b = DriverBot::decide(DriverBot::look(engine(), *body, *this, *_gc), DriverBot::Style{});
    if (b.rotL)
      body->addTorque(tiltTorque(dt));
    else if (b.rotR)
      body->addTorque(-tiltTorque(dt));
  }
}

void carController::fixedPlayer(float dt) {
  GameController& gc = *_gc;
  if (gc.isRace && !gc.isStart) return;
  int c = gc.cur_car, e = upgrade_engine, n = upgrade_nitro;
  tmp_max_speed = gasTarget(c, e, dt);
  tmp_max_nitro = nitroTarget(c, e, n, dt);

  const Engine& eng = engine();
  if (Rigidbody2D* body = _body.get()) {
    if (held(eng, "Rot_l"))
      body->addTorque(tiltTorque(dt));
    else if (held(eng, "Rot_r"))
      body->addTorque(-tiltTorque(dt));
    else
      body->addTorque(0);
  }
  followTank();

  bool gas = held(eng, "Gas"), nitro = held(eng, "Nitro");
  if (gas && gc.gaz > 0) {
    gc.Gaz();
    drive(tmp_max_speed, dt, gasPower());
    // Gas wins over a held nitro button, and the flame shows only while nitro burns.
    if (go_nitro) go_nitro->setActive(false);
  } else if (gas) {
    coast(dt);
    return;
  } else if (nitro && gc.nitro > 0) {
    gc.Nitro();
    drive(tmp_max_nitro, dt, nitroPower());
    if (Rigidbody2D* body = _body.get())
      body->addForce(body->transform().right() * (body->mass() * nitroPush(n)));
    setNitroLook(true);
  } else if (nitro) {
    setNitroLook(false);
    if (gc.gaz > 0) {
      gc.Gaz();
      drive(tmp_max_speed, dt, gasPower());
    } else {
      coast(dt);
    }
    return;
  } else {
    coast(dt);
    setNitroLook(false);
  }
  if (gc.nitro <= 0 && go_nitro) go_nitro->setActive(false);
}

bool carController::groundContact(const Collision2D& c) const {
  SceneObject& other = c.gameObject();
  return other.layer == kGroundLayer || other.compareTag("Crate");
}

void carController::onCollisionEnter2D(const Collision2D& c) {
  if (groundContact(c)) isFly = false;
}
void carController::onCollisionStay2D(const Collision2D& c) {
  if (groundContact(c)) isFly = false;
}
void carController::onCollisionExit2D(const Collision2D& c) {
  if (groundContact(c)) isFly = true;
}

void carController::onTriggerEnter2D(Collider2D& other) {
  if (isAI || !_gc) return;
  if (other.gameObject().compareTag("Finish")) _gc->Finish(0);
}

}  // namespace um
