#pragma once
// RectMask: clips the object's children to its rectangle, for drawing and for pointer hits
// (the viewport of a scroll view).
#include "platform/core/Component.h"

namespace um::ui {

class RectMask : public Component {};

}  // namespace um::ui
