#pragma once
// The level of rendered sound, for the loopback tests.
#include <cmath>
#include <vector>

namespace um::test {

inline float rms(const std::vector<float>& v) {
  double sum = 0;
  for (float x : v) sum += static_cast<double>(x) * x;
  return v.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

}  // namespace um::test
