/*
 * Finds where a UI rectangle lies by walking up the parents: frame() recurses until it meets a
 * canvas or a rectangle without a parent rectangle, and frameIn() turns a parent's frame into the
 * child's. Nothing is cached here, so a changed anchor or size shows in the next query. The screen
 * methods build on the same frames and convert through the enclosing canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace um::ui {

// Example on x: a parent 200 wide with pivot 0.5 spans -100 to 100. Anchors 0 to 1, sizeDelta -20
// and pivot 0.5 give span 200, width 180, the pivot at 0 and a local rectangle from -90 to 90.
RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
  const Rect& pr = parent.local;
  Vec2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  Vec2 span = aMax - aMin;
  Vec2 sz = span + sizeDelta;
  Vec2 pivotInParent{aMin.x + span.x * pivot.x + anchoredPosition.x, aMin.y + span.y * pivot.y + anchoredPosition.y};
  Vec3 s = transform().localScale();
  Frame f;
  f.offset = parent.toCanvas(pivotInParent);
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  f.local = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
  return f;
}

RectTransform::Frame RectTransform::frame() const {
  if (auto* c = getComponent<Canvas>()) return c->rootFrame();
  if (RectTransform* p = parentRect()) return frameIn(p->frame());
  // With neither a canvas nor a parent rectangle there is nothing to anchor to, so anchors and
  // transform scale play no part.
  Frame f;
  f.offset = anchoredPosition;
  f.local = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
  return f;
}

RectTransform* RectTransform::parentRect() const {
  SceneObject* p = gameObject().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return getComponentInParent<Canvas>(); }

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  if (Canvas* c = canvas()) return c->canvasToScreen(r);
  return r;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const { return screenRect().contains(screen); }

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
  Canvas* c = canvas();
  Vec2 p = c ? c->screenToCanvas(screen) : screen;
  return frame().toLocal(p);
}

void RectTransform::stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  float parentSize = 0;
  if (RectTransform* p = parentRect()) parentSize = i == 0 ? p->rect().width : p->rect().height;
  else if (auto* c = getComponent<Canvas>()) parentSize = i == 0 ? c->size().x : c->size().y;
  // Inverts frameIn()'s size = span + sizeDelta: parent 200, anchors 0 to 1 and size 150 store
  // -50.
  float span = i == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
  (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span * parentSize;
}

RectTransform& createUiObject(SceneObject& parent, std::string name) {
  SceneObject& o = parent.scene().createObject(std::move(name), &parent);
  return o.addComponent<RectTransform>();
}

}  // namespace um::ui
