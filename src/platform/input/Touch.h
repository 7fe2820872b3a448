#pragma once
// One finger on the screen this frame.
#include <cstdint>

#include "platform/core/Math.h"

namespace um {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int64_t fingerId = 0;
  Vec2 position;       // pixels, origin top-left
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace um
