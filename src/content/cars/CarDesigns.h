#pragma once
// The nine cars as a designer's table: size, silhouette, mass, wheels and colours. Car N is also story
// level N. Heights and positions are metres relative to the chassis centre; +x is the car's front.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace um {

enum class CarShape { Hatchback, Pickup, Muscle, Jeep, Van, Monster, Buggy, Armored, Tank };

struct CarDesign {
  std::string name;
  CarShape shape;
  // Silhouette: the lower body from bottom to hood, the cabin from windshield to tail.
  float length;       // of the lower body
  float bottom;       // y of the underside
  float hood;         // y of the hood and the belt line
  float roof;         // y of the roof
  float windshield;   // x where the windshield meets the hood
  float roofFront;    // x of the roof's front edge
  float roofBack;     // x of the roof's back edge
  float tailTop;      // y of the tail (the rear deck or bed)
  float tailX;        // x where the cabin comes down to the tail
  // Physics.
  float chassisMass;
  float wheelRadius;
  float wheelMass;
  float wheelY;                 // axle height
  std::vector<float> wheelX;    // front (motorised) first, then back, then a tank's road wheels
  float suspensionHz;
  float suspensionDamping;
  // Look.
  Color paint;
  Color trim;
  bool isTank = false;
  bool isMonster = false;
  // The engine: watts per kilogram of the whole car at engine level 0, and added by each level.
  float enginePower = 30;
  float enginePowerPerLevel = 12;
};

// Index 0 to 8.
const std::vector<CarDesign>& carDesigns();

}  // namespace um
