#pragma once
// A level as a designer writes it (assets/levels/*.json):
//   { "name": "Old Road", "ground_style": 0, "bottom": -30,
//     "ground": [ [[x, y], [x, y], ...], ... ],        // top lines of the ground pieces, left to right
//     "ramps": [ { "x": 80, "length": 6, "height": 1.8 } ],
//     "sections": [ { "x": 120, "placements": [ { "template": "zombie_walker", "x": 130 } ] } ],
//     "placements": [ { "template": "crate_wood", "x": 40, "y": 1.5, "rotation": 0 } ],
//     "finish": 200, "killzone": -45 }
// A placement without "y" stands on the ground. Sections switch on when the car reaches their x.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/storage/Json.h"
#include "platform/storage/Result.h"

namespace um {

struct LevelPlacement {
  std::string templateName;
  float x = 0;
  float y = 0;
  bool onGround = true;  // y was not given: stand on the ground
  float rotation = 0;
};

struct LevelRamp {
  float x = 0;
  float length = 6;
  float height = 1.5f;
};

struct LevelSection {
  float x = 0;
  std::vector<LevelPlacement> placements;
};

struct LevelData {
  std::string name;
  int groundStyle = 0;
  float bottom = -30;
  std::vector<std::vector<Vec2>> ground;
  std::vector<LevelRamp> ramps;
  std::vector<LevelSection> sections;
  std::vector<LevelPlacement> placements;
  float finish = 100;
  float killzone = -45;

  // Height of the ground's top line at x, or `fallback` over a gap.
  float groundHeightAt(float x, float fallback = 0) const;
};

// Checks the document: ground pieces with at least two points each, x increasing, the finish on the
// ground; every fault names its place in the file.
Result<LevelData> parseLevel(const Json& doc);
Result<LevelData> readLevelFile(const std::filesystem::path& path);
Json levelToJson(const LevelData& level);

}  // namespace um
