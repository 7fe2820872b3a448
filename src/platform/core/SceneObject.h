#pragma once
// SceneObject: an object of a scene with a name, tag, layer, active flag, parent and children, a
// transform and components. It is owned by its Scene; hold it through Ref<SceneObject>.
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace um {

class Component;
class Collider2D;
struct Collision2D;
class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool compareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return destroyMarked_; }

  SceneObject* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A descendant by name, with '/' between levels ("Body/Head").
  SceneObject* find(std::string_view path) const;
  SceneObject& root();
  bool isChildOf(const SceneObject& other) const;
  // Changes with what objects and components the whole tree of this object holds, its parents and
  // children, activity and enabled flags, and never repeats: a cache of a walk over the tree (a UI
  // layout) stays good while it reads the same.
  uint64_t treeChanges() const;

  template <class T, class... A> T& addComponent(A&&... args);
  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  Component& attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);
  void noteTreeChange();
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Scene* scene_;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyMarked_ = false;
  bool persistent_ = false;
  bool compactPending_ = false;
  uint64_t treeStamp_ = 0;  // kept on the root  // a component or child of it is marked: the next compact drops them
};

template <class T, class... A> T& SceneObject::addComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  // A hook that T (or a base between it and Component) overrides has another member-pointer type.
  using Hook = void (Component::*)();
  c->frameHooks_ = static_cast<uint8_t>((std::is_same_v<decltype(&T::fixedUpdate), Hook> ? 0 : 1) |
                                        (std::is_same_v<decltype(&T::update), Hook> ? 0 : 2) |
                                        (std::is_same_v<decltype(&T::lateUpdate), Hook> ? 0 : 4));
  using OnCollision = void (Component::*)(const Collision2D&);
  using OnTrigger = void (Component::*)(Collider2D&);
  c->hasContactHooks_ = !(std::is_same_v<decltype(&T::onCollisionEnter2D), OnCollision> &&
                          std::is_same_v<decltype(&T::onCollisionStay2D), OnCollision> &&
                          std::is_same_v<decltype(&T::onCollisionExit2D), OnCollision> &&
                          std::is_same_v<decltype(&T::onTriggerEnter2D), OnTrigger> &&
                          std::is_same_v<decltype(&T::onTriggerStay2D), OnTrigger> &&
                          std::is_same_v<decltype(&T::onTriggerExit2D), OnTrigger>);
  attach(std::move(c));
  return ref;
}
template <class T> T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
template <class T> std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
template <class T> void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto* ch : children_) ch->collectInChildren(out, includeInactive);
}
template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive);
  return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive);
  return out;
}
template <class T> T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace um

#include "platform/core/Component.h"
