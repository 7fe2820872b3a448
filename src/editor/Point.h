#pragma once
// One control point of a level's terrain line, in world units.
namespace um {

struct Point {
  float x = 0;
  float y = 0;
};

}  // namespace um
