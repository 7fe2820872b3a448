#pragma once
// FillView: keeps a card hung under the camera (the sky) large enough to cover the whole view, however
// wide, tall or zoomed out the window is. The card is `cardSize` world units at scale 1; its designed
// scale is the smallest it takes, so the usual view looks as designed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace um {

class FillView : public Component {
 public:
  Vec2 cardSize{2, 2};
  Vec3 designScale{1, 1, 1};
  float margin = 1.1f;  // camera shake and zoom easing never show an edge

  void start() override;
  void lateUpdate() override;
};

}  // namespace um
