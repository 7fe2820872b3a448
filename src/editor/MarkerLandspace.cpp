/*
 * Lets the player drag a marker and shows its state by colour. Pointer events set the hover and
 * drag flags, and update does the moving, so the marker keeps following between events. Limits,
 * fixed points and deletion are asked of the owning ShapeEditor; a marker without one moves freely
 * and cannot be deleted here.
 */
#include "editor/MarkerLandspace.h"

#include <algorithm>

#include "editor/LevelEditor.h"
#include "editor/ShapeEditor.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

void MarkerLandspace::SetOptions(ShapeEditor* owner, int num) {
  shape = owner;
  count = num;
}

bool MarkerLandspace::fixed() const {
  ShapeEditor* s = shape.get();
  return s && s->isFixed(count);
}

void MarkerLandspace::paint() {
  // Fixed wins over hover, so a marker that cannot be dragged never lights up.
  if (SpriteRenderer* r = sp.get()) r->color = fixed() ? kFixed : (isEnter || isDragging) ? kHover : kIdle;
}

void MarkerLandspace::start() {
  sp = getComponent<SpriteRenderer>();
  paint();
}

void MarkerLandspace::onPointerEnter(ui::PointerEventData&) {
  isEnter = true;
  paint();
}

void MarkerLandspace::onPointerExit(ui::PointerEventData&) {
  isEnter = false;
  paint();
}

void MarkerLandspace::onPointerDown(ui::PointerEventData&) {
  // Selected before the fixed test, so a fixed marker becomes the selection too.
  if (LevelEditor* le = engine().findObjectOfType<LevelEditor>()) le->selected = &gameObject();
  if (fixed()) return;
  isDragging = true;
  dragStart_ = transform().position();
  paint();
}

// Any release ends the drag, wherever the pointer is by then.
void MarkerLandspace::onPointerUp(ui::PointerEventData&) {
  isDragging = false;
  paint();
}

void MarkerLandspace::update() {
  Input* in = engine().system<Input>();
  if (isDragging) {
    if (in && in->getKeyDown(Key::Escape)) {
      // Only the position and flag are reset here; LevelEditor ends the press itself later, in
      // lateUpdate.
      transform().setPosition(dragStart_);
      isDragging = false;
    } else {
      Vec3 p = transform().position();
      Vec2 m = LevelEditor::pointerWorld(engine());
      if (ShapeEditor* s = shape.get()) {
        // The allowed x range is asked for anew each frame, so it follows changes to the terrain
        // during the drag.
        auto [lo, hi] = s->dragRange(count);
        m.x = std::clamp(m.x, lo, hi);
        m.y = std::clamp(m.y, ShapeEditor::kBottomY, ShapeEditor::kTopY);
      }
      transform().setPosition({p.x + (m.x - p.x), p.y + (m.y - p.y), p.z});
    }
    paint();
  }
  if (isNotDeleted || !shape || !in || !in->getKeyDown(Key::Delete)) return;
  LevelEditor* le = shape->l_editor.get();
  if (le && le->deleteRequestedFor(gameObject(), isEnter)) shape->DeleteMarker(count);
}

}  // namespace um
