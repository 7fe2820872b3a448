#pragma once
// The two end markers of one bridge, relative to the bridge object.
namespace um {

struct Bridge {
  float s_x = 0;
  float s_y = 0;
  float e_x = 0;
  float e_y = 0;
};

}  // namespace um
