#include "gameplay/DriverBot.h"

#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

namespace {
constexpr int kGroundLayer = 12;
}

DriverBot::Buttons DriverBot::decide(const View& v, const Style& s) {
  Buttons b;
  // The chassis follows the slope below it, so that in the air it comes down parallel to the ground.
  float wanted = mathf::clamp(v.groundAngle, -30.0f, 30.0f);
  // Spin towards the wanted angle, and press a button only when one step of it brings the spin
  // nearer to that: a tank's strong tilt is pressed seldom, a light car's often. On the ground the
  // wheels hold the car, so only a wheelie or a nose-dive past the dead band is corrected.
  float error = mathf::deltaAngle(wanted, v.angle);
  float band = v.airborne ? s.airBand : s.groundBand;
  float beyond = std::fabs(error) < band ? 0.0f : error - std::copysign(band, error);
  float wantedSpin = mathf::clamp(-s.righting * beyond, -240.0f, 240.0f);
  float spinError = v.angularVelocity - wantedSpin;
  bool landing = v.airborne && v.heightAboveGround < s.landingHeight;
  if (!landing) {
    if (spinError > v.tiltStep * 0.5f) b.rotR = true;         // turning nose-up too fast: tip forward
    else if (spinError < -v.tiltStep * 0.5f) b.rotL = true;   // nose dropping too fast: tip back
  }
  bool flat = !v.airborne && std::fabs(v.groundAngle) < s.flatSlope && std::fabs(mathf::deltaAngle(0, v.angle)) < s.flatSlope * 2;
  if (flat && v.nitroLeft > 0) {
    b.nitro = true;  // gas would win over nitro, so it is let go meanwhile
  } else {
    b.gas = v.fuelLeft > 0 || v.nitroLeft <= 0;
    b.nitro = v.fuelLeft <= 0 && v.nitroLeft > 0;
  }
  return b;
}

DriverBot::View DriverBot::look(Engine& engine, const Rigidbody2D& body, carController& car, const GameController& gc) {
  View v;
  v.angle = mathf::deltaAngle(0, body.rotation());
  v.angularVelocity = body.angularVelocity();
  v.nitroLeft = gc.nitro;
  float dt = engine.time().fixedDeltaTime;
  float inertia = std::max(car.turnInertia(), 1e-3f);
  v.tiltStep = dt * car.tiltTorque(dt) / inertia * kRad2Deg;
  v.fuelLeft = gc.gaz;
  Vec2 p = body.position();
  RaycastHit2D hit = Physics2D::raycast(engine, p, {0, -1}, 50, layerBit(kGroundLayer));
  v.heightAboveGround = hit ? hit.distance : 50;
  v.airborne = v.heightAboveGround > 1.6f;
  // The slope from two probes a metre either side.
  RaycastHit2D a = Physics2D::raycast(engine, p + Vec2{-1, 2}, {0, -1}, 60, layerBit(kGroundLayer));
  RaycastHit2D c = Physics2D::raycast(engine, p + Vec2{1, 2}, {0, -1}, 60, layerBit(kGroundLayer));
  if (a && c) v.groundAngle = std::atan2(c.point.y - a.point.y, c.point.x - a.point.x) * kRad2Deg;
  return v;
}

void DriverBot::update() {
  pointer_.update(engine());
  if (!closesTutorials) return;
  // The game clock stands still under a tutorial, so this counts frames, not fixed steps; a press
  // is given the frames a screen needs to answer it before the next.
  if (pressWait_ > 0) {
    --pressWait_;
    return;
  }
  GameController* gc = GameController::instance.get();
  if (gc && !gc->isFinish && pointer_.press(engine(), "GotIt")) pressWait_ = kPressFrames;
}

void DriverBot::fixedUpdate() {
  GameController* gc = GameController::instance.get();
  if (!gc || !gc->_car) return;
  Rigidbody2D* body = gc->_car->getComponent<Rigidbody2D>();
  carController* car = gc->_car->getComponent<carController>();
  if (!body || !car) return;
  apply(decide(look(engine(), *body, *car, *gc), style));
}

void DriverBot::apply(const Buttons& b) {
  Input* in = engine().system<Input>();
  if (!in) return;
  in->setButtonHeld("Gas", b.gas);
  in->setButtonHeld("Nitro", b.nitro);
  in->setButtonHeld("Rot_l", b.rotL);
  in->setButtonHeld("Rot_r", b.rotR);
}

void DriverBot::onDisable() { apply({}); }

}  // namespace um
