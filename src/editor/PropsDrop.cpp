#include "editor/PropsDrop.h"

#include "editor/LevelEditor.h"
#include "editor/ShapeEditor.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr int kPlacingOrder = 11;
constexpr float kSurfaceStep = 0.25f;
}

SceneObject& PropsDrop::top() const { return gameObject().root(); }

void PropsDrop::setJoint(bool on) {
  if (HingeJoint2D* h = hinge.get()) h->setEnabled(on);
}

void PropsDrop::start() {
  createdFrame_ = time().frameCount();
  if (!isStatic) {
    hinge = getComponent<HingeJoint2D>();
    if (!hinge) {
      auto& h = gameObject().addComponent<HingeJoint2D>();
      h.setAutoConfigureConnectedAnchor(false);
      hinge = &h;
    }
    setJoint(false);
  }
  sp = getComponent<SpriteRenderer>();
  if (!sp) sp = getComponentInChildren<SpriteRenderer>();
  if (SpriteRenderer* r = sp.get(); r && !isCreate) r->sortingOrder = kPlacingOrder;
  l_editor = engine().findObjectOfType<LevelEditor>();
}

void PropsDrop::place() {
  if (SpriteRenderer* r = sp.get()) r->sortingOrder = 0;
  isDragging = false;
  setJoint(false);
  isCreate = true;
  // A movable prop let go inside the ground would sit there for good (the ground is solid from
  // outside only): it comes up to the surface instead.
  auto* rb = getComponent<Rigidbody2D>();
  if (isStatic || !rb) return;
  Vec2 p = transform().position().xy();
  auto insideGround = [this](Vec2 at) {
    for (Collider2D* c : PhysicsWorld::of(engine()).overlapPointAll(at))
      if (c->gameObject().getComponent<ShapeEditor>()) return true;
    return false;
  };
  if (!insideGround(p)) return;
  for (float up = kSurfaceStep; up <= ShapeEditor::kTopY - ShapeEditor::kBottomY; up += kSurfaceStep)
    if (!insideGround({p.x, p.y + up})) {
      rb->setPosition({p.x, p.y + up + 0.5f});
      return;
    }
}

void PropsDrop::fixedUpdate() {
  if (isCreate && !isDragging) return;
  Vec2 m = LevelEditor::pointerWorld(engine());
  if (!isCreate) {
    // A prop being placed sits right under the pointer (rather than swinging behind it), so it
    // lands where the player lets go, even after a jump of the pointer.
    if (auto* rb = getComponent<Rigidbody2D>(); rb && !isStatic) {
      rb->setPosition(m);
      rb->setVelocity({});
      rb->setAngularVelocity(0);
    } else {
      Vec3 p = top().transform().position();
      top().transform().setPosition({m.x, m.y, p.z});
    }
    return;
  }
  if (isStatic) {
    top().transform().setPosition(Vec3{m.x, m.y, 0} + startPos);
  } else if (HingeJoint2D* h = hinge.get()) {
    h->setConnectedAnchor(m);
  }
  if (SpriteRenderer* r = sp.get()) r->sortingOrder = 0;
}

void PropsDrop::update() {
  // The pointer is looked up only while this prop follows it: a map holds many props.
  if (!isCreate || isDragging) {
    mousePosition = LevelEditor::pointerWorld(engine());
    mousePosition3 = {mousePosition.x, mousePosition.y, 0};
  }
  Input* in = engine().system<Input>();
  if (!in) return;
  LevelEditor* le = l_editor.get();
  if (in->getKeyDown(Key::Escape)) {
    if (!isCreate) {
      // Escape while placing takes the new prop back off the map.
      if (le) le->DeleteProps(&top());
      return;
    }
    if (isDragging) {
      isDragging = false;
      setJoint(false);
      if (auto* rb = getComponent<Rigidbody2D>(); rb && !isStatic) {
        rb->setPosition(dragFrom_.xy());
        rb->setVelocity({});
      } else {
        top().transform().setPosition(dragFrom_);
      }
    }
  }
  // The release of the click that picked this prop on the tool bar does not place it.
  if (!isCreate && in->getMouseButtonUp(0) && time().frameCount() != createdFrame_) place();
  if (le && isCreate && le->deleteRequestedFor(top(), isEnter)) le->DeleteProps(&top());
}

void PropsDrop::keepPlacing() {
  if (!isCreate) createdFrame_ = time().frameCount();
}

void PropsDrop::onPointerEnter(ui::PointerEventData&) { isEnter = true; }
void PropsDrop::onPointerExit(ui::PointerEventData&) { isEnter = false; }

void PropsDrop::onPointerDown(ui::PointerEventData& e) {
  LevelEditor* le = l_editor.get();
  if (le) le->selected = &top();
  isDragging = true;
  Vec3 at = top().transform().position();
  dragFrom_ = isStatic ? at : transform().position();
  if (isStatic) {
    startPos = at - Vec3{e.worldPosition.x, e.worldPosition.y, 0};
  } else if (HingeJoint2D* h = hinge.get(); h && isCreate) {
    h->setAnchor(transform().inverseTransformPoint({e.worldPosition.x, e.worldPosition.y, 0}).xy());
    h->setConnectedAnchor(e.worldPosition);
    setJoint(true);
  }
  if (le && le->isClearObj) le->DeleteProps(&top());
}

// Any release ends the drag (and places a new prop), wherever the pointer is by then.
void PropsDrop::onPointerUp(ui::PointerEventData&) {
  if (!isCreate && time().frameCount() == createdFrame_) return;
  place();
}

}  // namespace um
