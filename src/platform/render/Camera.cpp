#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace um {

Camera* Camera::main(const Engine& engine) {
  // The cameras are few and the tag search walks every object, so look among the cameras; only
  // when cameras sit on several tagged objects does the tag search decide which comes first.
  std::vector<Camera*> cams = engine.findObjectsOfType<Camera>();
  const SceneObject* tagged = nullptr;
  bool several = false;
  for (Camera* c : cams) {
    const SceneObject& o = c->gameObject();
    if (o.isDestroyed() || o.tag != "MainCamera") continue;
    several = several || (tagged && tagged != &o);
    tagged = &o;
  }
  if (!several) {
    if (tagged)
      for (Camera* c : tagged->getComponents<Camera>())
        if (c->enabled()) return c;
    for (Camera* c : cams)
      if (c->enabled()) return c;
    return nullptr;
  }
  for (SceneObject* o : engine.findObjectsWithTag("MainCamera"))
    if (o->activeInHierarchy())
      for (Camera* c : o->getComponents<Camera>())
        if (c->enabled()) return c;
  for (Camera* c : engine.findObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

float Camera::halfHeight(int width, int height) const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  if (minAspect > 0 && width > 0 && height > 0) {
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect < minAspect) size *= minAspect / aspect;
  }
  return size;
}

float Camera::pixelsPerUnit(int width, int height) const {
  height = height > 0 ? height : 1;
  return static_cast<float>(height) / (2 * halfHeight(width, height));
}

float Camera::halfWidth(int width, int height) const {
  return static_cast<float>(width) * 0.5f / pixelsPerUnit(width, height);
}

Affine2 Camera::worldToScreenMatrix(int width, int height) const {
  const float ppu = pixelsPerUnit(width, height);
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
