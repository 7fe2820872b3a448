/*
 * Recomputes a card's scale from the main camera's view after each frame's updates, and once at
 * start.
 */
#include "gameplay/FillView.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace um {

void FillView::start() { lateUpdate(); }

void FillView::lateUpdate() {
  const Camera* cam = Camera::main(engine());
  if (!cam || cardSize.x <= 0 || cardSize.y <= 0) return;
  const float w = 2 * cam->halfWidth(cam->outputWidth, cam->outputHeight) * margin;
  const float h = 2 * cam->halfHeight(cam->outputWidth, cam->outputHeight) * margin;
  // With a view 20 units wide, margin 1.1 and a card 2 wide, x becomes 22 / 2 = 11, unless
  // designScale.x is larger.
  Vec3 s{std::max(designScale.x, w / cardSize.x), std::max(designScale.y, h / cardSize.y), designScale.z};
  if (s.x != transform().localScale().x || s.y != transform().localScale().y) transform().setLocalScale(s);
}

}  // namespace um
