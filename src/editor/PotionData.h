#pragma once
// The level document of one editor slot: the terrain line, the placed props, the bridges' end
// markers, the background and the ground style. PotionDataFile reads and writes it.
#include <string>
#include <vector>

#include "editor/Bridge.h"
#include "editor/Point.h"
#include "editor/Props.h"

namespace um {

struct PotionData {
  std::string level_name;  // never filled by the editor; a loaded one is carried to the next save
  int value = 0;           // number of terrain points, equal to point.size()
  std::vector<Point> point;
  std::vector<Props> props;
  std::vector<Bridge> bridges;
  int bg = 0;
  int ground = 0;
  int cur_color_bg = 0;  // always written as 0
};

}  // namespace um
