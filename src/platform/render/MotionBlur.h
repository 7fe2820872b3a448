#pragma once
// A full-screen motion blur, on the camera's object: while enabled each world frame is blended
// over the blurred picture of the frames before it. The UI drawn on top is never blurred. Switch it
// with setEnabled.
#include "platform/core/Component.h"

namespace um {

class MotionBlur : public Component {
 public:
  // Weight of the previous picture, 0 (no blur) to 0.95 (long trails).
  float amount = 0.6f;
};

}  // namespace um
