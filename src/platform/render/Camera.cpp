#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace um {

Camera* Camera::main(const Engine& engine) {
  for (SceneObject* o : engine.findObjectsWithTag("MainCamera"))
    if (o->activeInHierarchy())
      for (Camera* c : o->getComponents<Camera>())
        if (c->enabled()) return c;
  for (Camera* c : engine.findObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

float Camera::pixelsPerUnit(int height) const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(height) / (2 * size);
}

float Camera::halfWidth(int width, int height) const {
  return static_cast<float>(width) * 0.5f / pixelsPerUnit(height > 0 ? height : 1);
}

Affine2 Camera::worldToScreenMatrix(int width, int height) const {
  const float ppu = pixelsPerUnit(height > 0 ? height : 1);
  Vec2 c = transform().position().xy();
  // world -> camera-local (undo the camera's pose) -> pixels with y flipped about the centre.
  Affine2 view = Affine2::rotation(-transform().rotation()) * Affine2::translation(-c);
  Affine2 pixels{ppu, 0, 0, -ppu, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  return pixels * view;
}

Vec2 Camera::worldToScreen(Vec2 world, int width, int height) const {
  return worldToScreenMatrix(width, height).apply(world);
}

Vec2 Camera::screenToWorld(Vec2 screen, int width, int height) const {
  return worldToScreenMatrix(width, height).inverse().apply(screen);
}

}  // namespace um
