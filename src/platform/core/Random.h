#pragma once
// The seeded random source: the same seed gives the same run.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace um {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included.
  float range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  std::mt19937_64 gen_;
};

}  // namespace um
