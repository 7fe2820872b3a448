#pragma once
// Scene: owns its objects. Objects are made with createObject (live at once) or instantiate (from a
// template); they are removed by destroy at the end of the frame or after a delay in game time.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace um {

class Engine;
class Component;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& t, Vec3 position = {}, float rotation = 0, SceneObject* parent = nullptr);
  // Runs a builder as one construction: awake of everything it made runs after it returns.
  void construct(const std::function<void(Scene&)>& builder);

  void destroy(SceneObject& obj, float delaySeconds = 0);
  void destroy(Component& c);

  // Every object of the scene, in creation order (children included).
  std::vector<SceneObject*> objects() const;
  std::vector<SceneObject*> rootObjects() const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
  SceneObject* findByName(std::string_view name) const;
  template <class T> T* findObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  bool constructing() const { return constructing_ > 0; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Component;

  void registerComponent(Component& c);
  void activate(Component& c);    // object became active in hierarchy (or component added to one)
  void deactivate(Component& c);  // object left the active hierarchy
  void activateTree(SceneObject& root);
  void awakeAll();
  void queueStart(Component& c);
  void runPendingStarts();
  void processDestroys(bool everything);
  void destroyNow(SceneObject& obj);
  void destroyComponentNow(Component& c);
  void compact();
  void markForCompact(SceneObject& obj);  // its component or child lists lost an entry
  void moveToOther(SceneObject& root, Scene& other);

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  int constructing_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // iteration order; null where removed until compacted
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct Delayed {
    Ref<SceneObject> obj;
    double at;
  };
  std::vector<Delayed> delayed_;
  bool needsCompact_ = false;
  // What compact() removes or combs: destroyed components and objects, and objects that lost one.
  std::vector<Component*> markedComponents_;
  std::vector<SceneObject*> markedObjects_;
  std::vector<SceneObject*> pendingObjects_;

  // The components of each type asked for, in iteration order, kept up to date as components come
  // and go: the searches of every frame (canvases, cameras, renderers) then cost a walk over their
  // own kind instead of a dynamic_cast of every component. Entries may be destroy-marked or null
  // until the next compact; the searches skip them as they skip them in components_.
  struct TypeList {
    bool (*matches)(Component*) = nullptr;
    std::vector<Component*> members;
  };
  template <class T> const std::vector<Component*>& componentsOfType() const;
  mutable std::unordered_map<std::type_index, TypeList> byType_;
  // Per frame hook, the components whose class has it, in iteration order (null or marked as above).
  std::vector<Component*> hooked_[kFrameHooks];
};

template <class T> const std::vector<Component*>& Scene::componentsOfType() const {
  auto [it, added] = byType_.try_emplace(std::type_index(typeid(T)));
  TypeList& list = it->second;
  if (added) {
    list.matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
    for (Component* c : components_)
      if (c && list.matches(c)) list.members.push_back(c);
  }
  return list.members;
}
template <class T> T* Scene::findObjectOfType(bool includeInactive) const {
  for (Component* c : componentsOfType<T>())
    if (c && !c->destroyMarked_ && (includeInactive || c->gameObject().activeInHierarchy()))
      return dynamic_cast<T*>(c);
  return nullptr;
}
template <class T> std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : componentsOfType<T>())
    if (c && !c->destroyMarked_ && (includeInactive || c->gameObject().activeInHierarchy()))
      out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace um
