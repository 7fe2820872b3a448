/*
 * Keeps the links, active state and component list of objects in a scene tree. Moving an object,
 * switching its own flag or attaching a component stamps the root of its tree, and treeChanges()
 * reads that stamp from any node. Effective activity flows down from the parent, and the scene
 * switches components on or off where it changes.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace um {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}
SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // Stamped even under an inactive parent, where activeInHierarchy_ stays false and no component
  // is switched.
  noteTreeChange();
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this value alone, so an unchanged one ends the walk: a child with its own
  // flag off stays off when its parent turns on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!scene_->constructing() && !destroyMarked_) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) scene_->activate(c);
      else scene_->deactivate(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void SceneObject::setParent(SceneObject* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->isChildOf(*this)) return;  // would make a cycle
  // Read before relinking, because the world pose is composed through the old parent.
  Vec3 pos = transform_.position();
  float rot = transform_.rotation();
  noteTreeChange();  // the tree it leaves
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  noteTreeChange();  // the tree it joins
  if (worldPositionStays) transform_.setPositionAndRotation(pos, rot);
  else transform_.setLocalPosition(transform_.localPosition());
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* c : children_) {
    // Siblings may share a name: for "Body/Head", a first Body without a Head falls through to the
    // next Body.
    if (c->name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (auto* found = c->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

uint64_t SceneObject::treeChanges() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->treeStamp_;
}

void SceneObject::noteTreeChange() { root().treeStamp_ = scene_->engine().nextTreeStamp(); }

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool SceneObject::isChildOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  noteTreeChange();
  scene_->registerComponent(ref);
  // While the scene is constructing, or once this object is marked destroyed, the component is
  // registered but not activated here.
  if (activeInHierarchy_ && !scene_->constructing() && !destroyMarked_) scene_->activate(ref);
  return ref;
}

}  // namespace um
