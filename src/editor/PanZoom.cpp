#include "editor/PanZoom.h"

#include <algorithm>

#include "editor/LevelEditor.h"
#include "editor/ShapeEditor.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/WorldPointerSystem.h"

namespace um {

namespace {
constexpr float kMapUnit = 250;
constexpr float kPinchRate = 0.1f;
constexpr float kWheelRate = 2;
constexpr float kKeySpeed = 10;  // units per second at full axis
}  // namespace

PanZoom::Limits PanZoom::limits(float a, float mapSize) {
  Limits l{(a - 2) * 1.4f - 2.5f, kMapUnit * mapSize - 1 - 2 * (a - 2), a - 5, 15 - a};
  // Zoomed far out the view is wider than the map: keep to the middle instead of jumping between
  // two ends that have crossed.
  if (l.minX > l.maxX) l.minX = l.maxX = (l.minX + l.maxX) / 2;
  if (l.minY > l.maxY) l.minY = l.maxY = (l.minY + l.maxY) / 2;
  return l;
}

void PanZoom::clampPosition(float size) {
  Limits l = limits(size, map_size);
  Vec3 p = transform().position();
  transform().setPosition({std::clamp(p.x, l.minX, l.maxX), std::clamp(p.y, l.minY, l.maxY), p.z});
}

void PanZoom::zoom(float increment) {
  if (Camera* c = getComponent<Camera>()) c->orthographicSize = std::clamp(c->orthographicSize - increment, zoomOutMin, zoomOutMax);
}

// The wheel keeps the world point under the pointer where it is.
void PanZoom::zoomAbout(float increment, Vec2 screen) {
  Camera* c = getComponent<Camera>();
  if (!c) return;
  Vec2 before = c->screenToWorld(screen);
  zoom(increment);
  Vec2 after = c->screenToWorld(screen);
  transform().translate(Vec3{before.x - after.x, before.y - after.y, 0});
}

void PanZoom::OnOffButton(ui::Image* image) {
  if (image) image->color = {1, 1, 1, isPlay ? 1.0f : 0.5f};
}

void PanZoom::Navigation(float) {
  if (!scroll) return;
  Vec3 p = transform().position();
  transform().setPosition({kMapUnit * map_size * scroll->value(), p.y, -10});
  if (Camera* c = getComponent<Camera>()) clampPosition(c->orthographicSize);
}

void PanZoom::update() {
  Camera* c = getComponent<Camera>();
  Input* in = engine().system<Input>();
  if (!c || !in) return;
  const float a = c->orthographicSize;
  auto* world = engine().system<ui::WorldPointerSystem>();
  Vec2 screen = in->mousePosition();
  float wheel = in->getAxis("Mouse ScrollWheel");
  if (isPlay) {
    // Only a press on the map itself pans: not one on a marker, a prop or a control.
    auto onMap = [&] {
      if (!world) return true;
      if (world->pressIsOverUi()) return false;
      if (auto* le = engine().findObjectOfType<LevelEditor>(); le && le->placing()) return false;
      SceneObject* p = world->pressed();
      return !p || p->getComponent<ShapeEditor>() != nullptr;
    };
    if (in->getMouseButtonDown(0)) {
      panning_ = onMap();
      touchStart = Vec3(c->screenToWorld(screen));
    }
    if (in->touchCount() == 2) {
      const Touch& t0 = in->getTouch(0);
      const Touch& t1 = in->getTouch(1);
      float now = Vec2::distance(t0.position, t1.position);
      float before = Vec2::distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
      zoom((now - before) * kPinchRate);
      panning_ = false;
    } else if (in->getMouseButton(0) && panning_) {
      Vec2 here = c->screenToWorld(screen);
      transform().translate(Vec3{touchStart.x - here.x, touchStart.y - here.y, 0});
      if (ui::Scrollbar* bar = scroll.get()) bar->setValueWithoutNotify(transform().position().x / (kMapUnit * map_size));
    }
    if (!in->getMouseButton(0)) panning_ = false;
  }
  // The arrow keys move the view in both modes: a desktop player reaches for them either way.
  float dt = time().deltaTime();
  transform().translate(Vec3{in->getAxisRaw("Horizontal") * dt * kKeySpeed, in->getAxisRaw("Vertical") * dt * kKeySpeed, 0});
  if (wheel != 0) zoomAbout(wheel * kWheelRate, screen);
  clampPosition(a);
}

}  // namespace um
