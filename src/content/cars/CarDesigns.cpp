#include "content/cars/CarDesigns.h"

namespace um {

const std::vector<CarDesign>& carDesigns() {
  // From a light, rusty old hatchback to a heavy tank: each car longer, heavier and faster (its motor
  // targets grow with the car index), with its own wheels and stance. The faster cars are heavy enough
  // that their motor cannot tip them over backwards on the flat: mass x g x (rear axle to centre)
  // stays above the motor's torque (1000 per motorised wheel).
  static const std::vector<CarDesign> designs = [] {
  std::vector<CarDesign> d = {
      {"Old Hatchback", CarShape::Hatchback, 3.0f, -0.35f, 0.12f, 0.72f, 0.55f, 0.15f, -1.05f, 0.45f, -1.45f,
       30.0f, 0.38f, 2.0f, -0.38f, {1.0f, -1.02f}, 4.5f, 0.7f, Color::rgb8(214, 120, 58), Color::rgb8(120, 60, 30)},
      {"Farm Pickup", CarShape::Pickup, 3.7f, -0.36f, 0.18f, 0.85f, 0.75f, 0.45f, -0.35f, 0.18f, -0.45f,
       40.0f, 0.44f, 2.5f, -0.42f, {1.28f, -1.3f}, 4.5f, 0.7f, Color::rgb8(78, 132, 196), Color::rgb8(40, 64, 110)},
      {"Muscle Car", CarShape::Muscle, 3.9f, -0.3f, 0.1f, 0.55f, 0.45f, 0.0f, -0.9f, 0.15f, -1.6f,
       45.0f, 0.42f, 2.5f, -0.36f, {1.35f, -1.32f}, 5.0f, 0.75f, Color::rgb8(204, 38, 48), Color::rgb8(30, 30, 34)},
      {"Jeep", CarShape::Jeep, 3.3f, -0.2f, 0.35f, 1.15f, 0.6f, 0.45f, -1.4f, 1.15f, -1.6f,
       95.0f, 0.55f, 5.0f, -0.42f, {1.12f, -1.12f}, 4.0f, 0.6f, Color::rgb8(96, 128, 60), Color::rgb8(52, 70, 34)},
      {"Delivery Van", CarShape::Van, 4.1f, -0.3f, 0.25f, 1.35f, 1.3f, 0.95f, -1.95f, 1.35f, -2.05f,
       90.0f, 0.48f, 5.0f, -0.42f, {1.45f, -1.4f}, 4.0f, 0.7f, Color::rgb8(236, 236, 230), Color::rgb8(230, 150, 30)},
      {"Monster Truck", CarShape::Monster, 3.5f, 0.25f, 0.7f, 1.3f, 0.75f, 0.45f, -0.35f, 0.7f, -0.45f,
       95.0f, 0.9f, 8.0f, -0.55f, {1.35f, -1.35f}, 3.0f, 0.55f, Color::rgb8(120, 60, 190), Color::rgb8(250, 210, 40),
       false, true},
      {"Dune Buggy", CarShape::Buggy, 3.0f, -0.15f, 0.15f, 0.95f, 0.35f, 0.05f, -0.75f, 0.35f, -1.25f,
       100.0f, 0.6f, 5.0f, -0.35f, {1.1f, -1.12f}, 3.5f, 0.6f, Color::rgb8(250, 196, 36), Color::rgb8(40, 40, 40)},
      {"Armored Truck", CarShape::Armored, 4.7f, -0.3f, 0.45f, 1.45f, 1.55f, 1.2f, -2.3f, 1.45f, -2.35f,
       120.0f, 0.62f, 8.0f, -0.5f, {1.65f, -1.65f}, 3.5f, 0.7f, Color::rgb8(104, 110, 96), Color::rgb8(56, 60, 52)},
      {"Tank", CarShape::Tank, 5.0f, -0.35f, 0.3f, 0.95f, 1.1f, 0.6f, -1.0f, 0.3f, -1.5f,
       350.0f, 0.38f, 15.0f, -0.5f, {1.9f, -1.9f, 0.95f, 0.0f, -0.95f}, 6.0f, 0.8f, Color::rgb8(86, 104, 58),
       Color::rgb8(50, 60, 36), true, false},
  };
  // Each car's engine is a little stronger for its weight than the one before.
  for (size_t i = 0; i < d.size(); ++i) d[i].enginePower = 40.0f + 5.0f * static_cast<float>(i);
  return d;
  }();
  return designs;
}

}  // namespace um
