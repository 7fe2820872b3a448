#pragma once
// DriverBot: the built-in driver for automated runs (--bot). It holds the on-screen buttons through
// the input's programmatic hold: gas all the way, nitro on the flat while there is nitro, the tilt
// buttons to keep the chassis parallel to the ground below it, and no tilt in the last moment before
// a landing so the car comes down on its wheels. Race opponents tilt by the same judgement. Where no
// player of the menus runs beside it, it also closes a tutorial that pauses the run, through the
// panel's own control, so that a run started directly plays through.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ControlPress.h"

namespace um {

class Engine;
class GameController;
class Rigidbody2D;
class carController;

class DriverBot : public Component {
 public:
  // What the bot holds this step.
  struct Buttons {
    bool gas = false, nitro = false, rotL = false, rotR = false;
  };
  // What the bot sees of the car.
  struct View {
    float angle = 0;            // chassis rotation, degrees, counter-clockwise (nose up when driving right)
    float angularVelocity = 0;  // degrees per second
    float groundAngle = 0;      // slope of the ground below, degrees
    float heightAboveGround = 0;
    bool airborne = false;
    float nitroLeft = 0;
    float fuelLeft = 0;
    float tiltStep = 45;  // degrees per second one step of a tilt button adds to the spin
  };

  // How the driver drives.
  struct Style {
    float landingHeight = 0.8f;  // below this the driver lets go of the tilt buttons
    float flatSlope = 6;         // degrees of ground slope that count as flat for nitro
    float righting = 4;          // wanted spin per degree of error, per second
    float groundBand = 20;       // degrees off the slope left alone on the ground
    float airBand = 3;           // and in the air
  };
  Style style;
  bool closesTutorials = false;  // off when the menus' player closes the panels itself

  static Buttons decide(const View& v, const Style& s);
  // What a driver of this chassis sees now: its angle and spin, the ground below, the tanks of the run.
  static View look(Engine& engine, const Rigidbody2D& body, carController& car, const GameController& gc);

  void update() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  void apply(const Buttons& b);

  static constexpr int kPressFrames = 20;
  ui::ControlPress pointer_;
  int pressWait_ = kPressFrames;  // frames until the next press; the first waits for the screen to settle
};

}  // namespace um
