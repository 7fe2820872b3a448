/*
 * Draws the physics world's debug lines as thin quads in screen pixels. beginFrame flips the
 * visible flag that drawOverlay tests, and without a main camera nothing is drawn.
 */
#include "app/PhysicsDebugView.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatch.h"

namespace um {

void PhysicsDebugView::beginFrame(Engine&) {
  if (input_.getKeyDown(Key::F3)) visible = !visible;
}

void PhysicsDebugView::drawOverlay(RenderDevice& device) {
  if (!visible) return;
  const Camera* camera = Camera::main(engine_);
  if (!camera) return;
  DrawBatch& batch = device.batch();
  const float half = 1.0f;  // line half-width in pixels
  auto segment = [&](Vec2 a, Vec2 b, Color c) {
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Too short a segment has no usable direction, and dividing by its length could divide by
    // zero.
    if (len < 1e-4f) return;
    Vec2 n{-d.y / len * half, d.x / len * half};
    batch.addQuad(a + n, b + n, b - n, a - n, c);
  };
  for (const DebugLine& line : PhysicsWorld::of(engine_).debugLines()) {
    const size_t count = line.points.size();
    // A closed line of 4 points gives 4 segments, the last from point 3 back to 0; an open one
    // gives 3. An empty line never enters the loop, so the modulo by count is never by zero.
    for (size_t i = 0; i + 1 < count + (line.closed ? 1 : 0); ++i) {
      Vec2 a = camera->worldToScreen(line.points[i], device.width(), device.height());
      Vec2 b = camera->worldToScreen(line.points[(i + 1) % count], device.width(), device.height());
      segment(a, b, line.color);
    }
  }
  device.flush();
}

}  // namespace um
