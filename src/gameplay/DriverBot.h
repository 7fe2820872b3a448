#pragma once
// DriverBot: the built-in driver for automated runs (--bot). It holds the on-screen buttons through
// the input's programmatic hold: gas all the way, nitro on the flat while there is nitro, the tilt
// buttons to keep the chassis parallel to the ground below it, and no tilt in the last moment before
// a landing so the car comes down on its wheels.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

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

  float landingHeight = 0.8f;   // below this the bot lets go of the tilt buttons
  float flatSlope = 6;          // degrees of ground slope that count as flat for nitro
  float righting = 4;           // wanted spin per degree of error, per second
  float groundBand = 20;        // degrees off the slope left alone on the ground
  float airBand = 3;            // and in the air

  static Buttons decide(const View& v, const DriverBot& settings);

  void fixedUpdate() override;
  void onDisable() override;

 private:
  void apply(const Buttons& b);
};

}  // namespace um
