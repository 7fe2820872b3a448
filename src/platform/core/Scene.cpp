#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace um {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { processDestroys(true); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  o.noteTreeChange();
  return o;
}

SceneObject& Scene::instantiate(const Template& t, Vec3 position, float rotation, SceneObject* parent) {
  ++constructing_;
  SceneObject& root = createObject(t.name, parent);
  if (t.build) t.build(root);
  // The template places its tree at its own origin; the caller's pose wins.
  if (parent) {
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
  } else {
    root.transform().setPositionAndRotation(position, rotation);
  }
  --constructing_;
  if (constructing_ == 0) activateTree(root);
  return root;
}

void Scene::construct(const std::function<void(Scene&)>& builder) {
  size_t first = objects_.size();
  ++constructing_;
  builder(*this);
  --constructing_;
  if (constructing_ > 0) return;
  // Every awake of what the builder made runs before any start (starts wait for the frame). An awake
  // may move its object to the persistent scene, so walk a snapshot.
  std::vector<Ref<SceneObject>> made;
  for (size_t i = first; i < objects_.size(); ++i) made.emplace_back(objects_[i].get());
  for (auto& r : made) {
    SceneObject* o = r.get();
    if (!o || !o->activeInHierarchy_ || o->destroyMarked_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) o->scene().activate(*o->components_[k]);
  }
}

void Scene::activateTree(SceneObject& root) {
  if (!root.activeInHierarchy_ || root.destroyMarked_) return;
  for (size_t k = 0; k < root.components_.size(); ++k) activate(*root.components_[k]);
  for (size_t i = 0; i < root.children_.size(); ++i) activateTree(*root.children_[i]);
}

void Scene::registerComponent(Component& c) {
  components_.push_back(&c);
  for (int h = 0; h < kFrameHooks; ++h)
    if (c.frameHooks_ & (1u << h)) hooked_[h].push_back(&c);
  for (auto& [type, list] : byType_)
    if (list.matches(&c)) list.members.push_back(&c);
}

void Scene::activate(Component& c) {
  if (c.destroyMarked_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have deactivated the object or disabled the component.
  if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy() && !c.destroyMarked_) {
    c.enabledCalled_ = true;
    c.onEnable();
    c.object_->scene().queueStart(c);
  }
}

void Scene::deactivate(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  engine_->stopSequencesOf(&c);
}

void Scene::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void Scene::runPendingStarts() {
  // A start may create objects whose starts join this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  pendingStarts_.clear();
}

void Scene::destroy(SceneObject& obj, float delaySeconds) {
  if (obj.destroyMarked_) return;
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<SceneObject>(obj), engine_->time().gameTime + delaySeconds});
    return;
  }
  destroyQueue_.emplace_back(&obj);
}

void Scene::destroy(Component& c) {
  if (c.destroyMarked_) return;
  componentDestroyQueue_.emplace_back(&c);
}

void Scene::destroyComponentNow(Component& c) {
  if (c.destroyMarked_) return;
  c.destroyMarked_ = true;
  c.gameObject().noteTreeChange();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
  engine_->stopSequencesOf(&c);
  engine_->cancelInvoke(&c, {});
  // A hook above may have moved the object to the other scene: that one frees it.
  Scene& home = *c.gameObject().scene_;
  home.markForCompact(c.gameObject());
  home.markedComponents_.push_back(&c);
}

void Scene::destroyNow(SceneObject& obj) {
  if (obj.destroyMarked_) return;
  // Children go first so that a parent's onDestroy still finds nothing half gone beneath it.
  for (size_t i = obj.children_.size(); i-- > 0;) destroyNow(*obj.children_[i]);
  for (size_t k = obj.components_.size(); k-- > 0;) destroyComponentNow(*obj.components_[k]);
  obj.destroyMarked_ = true;
  obj.noteTreeChange();
  Scene& home = *obj.scene_;  // as above
  if (obj.parent_) obj.parent_->scene_->markForCompact(*obj.parent_);
  home.markedObjects_.push_back(&obj);
  home.needsCompact_ = true;
}

void Scene::markForCompact(SceneObject& obj) {
  if (!obj.compactPending_) pendingObjects_.push_back(&obj);
  obj.compactPending_ = true;
  needsCompact_ = true;
}

void Scene::processDestroys(bool everything) {
  if (everything) {
    // Index loop: an onDestroy may still create objects, which go the same way.
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      if (!o.parent_ || o.parent_->scene_ != this) destroyNow(o);
    }
  } else {
    double now = engine_->time().gameTime;
    for (size_t i = 0; i < delayed_.size(); ++i)
      if (delayed_[i].obj && delayed_[i].at <= now + 1e-9) destroyQueue_.push_back(delayed_[i].obj);
    std::erase_if(delayed_, [&](const Delayed& d) { return !d.obj || d.at <= now + 1e-9; });
    // onDestroy hooks may queue more; loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
      auto comps = std::move(componentDestroyQueue_);
      componentDestroyQueue_.clear();
      for (auto& c : comps)
        if (c) destroyComponentNow(*c);
      auto objs = std::move(destroyQueue_);
      destroyQueue_.clear();
      for (auto& o : objs)
        if (o) destroyNow(*o);
    }
  }
  compact();
}

void Scene::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // The lists hold thousands of entries and a frame marks a handful: an entry is looked up among
  // the sorted marks instead of read through its pointer, which would touch every component.
  std::sort(markedComponents_.begin(), markedComponents_.end());
  auto gone = [this](Component* c) { return !c || std::binary_search(markedComponents_.begin(), markedComponents_.end(), c); };
  // Drop the iteration entries while every marked component is still alive, then free them.
  std::erase_if(components_, gone);
  for (auto& [type, list] : byType_) std::erase_if(list.members, gone);
  for (auto& list : hooked_) std::erase_if(list, gone);
  markedComponents_.clear();
  // Only the objects that lost something need their lists combed.
  for (SceneObject* o : pendingObjects_) {
    o->compactPending_ = false;
    if (o->destroyMarked_) continue;
    o->noteTreeChange();
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyMarked_; });
    std::erase_if(o->children_, [](SceneObject* ch) { return ch->destroyMarked_; });
  }
  pendingObjects_.clear();
  for (SceneObject* o : markedObjects_)
    if (o->parent_ && !o->parent_->destroyMarked_) {
      auto& v = o->parent_->children_;
      v.erase(std::remove(v.begin(), v.end(), o), v.end());
    }
  std::sort(markedObjects_.begin(), markedObjects_.end());
  std::erase_if(objects_, [this](const std::unique_ptr<SceneObject>& o) {
    return std::binary_search(markedObjects_.begin(), markedObjects_.end(), o.get());
  });
  markedObjects_.clear();
}

std::vector<SceneObject*> Scene::objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyMarked_) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyMarked_ && !o->parent_) out.push_back(o.get());
  return out;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyMarked_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyMarked_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

SceneObject* Scene::findByName(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyMarked_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

void Scene::moveToOther(SceneObject& root, Scene& other) {
  root.noteTreeChange();
  std::vector<SceneObject*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (auto* c : tree[i]->children_) tree.push_back(c);
  for (SceneObject* o : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &other;
    for (auto& c : o->components_) {
      std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
      for (auto& [type, list] : byType_)
        std::replace(list.members.begin(), list.members.end(), c.get(), static_cast<Component*>(nullptr));
      for (auto& list : hooked_) std::replace(list.begin(), list.end(), c.get(), static_cast<Component*>(nullptr));
      other.registerComponent(*c);
      if (c->startQueued_) {
        c->startQueued_ = false;
        other.queueStart(*c);
      }
      if (c->destroyMarked_ && std::erase(markedComponents_, c.get())) {
        other.markedComponents_.push_back(c.get());
        other.needsCompact_ = true;
      }
    }
    // What is left to comb or free on it is done over there.
    if (o->destroyMarked_ && std::erase(markedObjects_, o)) {
      other.markedObjects_.push_back(o);
      other.needsCompact_ = true;
    }
    if (o->compactPending_) {
      std::erase(pendingObjects_, o);
      o->compactPending_ = false;
      other.markForCompact(*o);
    }
  }
  needsCompact_ = true;
}

}  // namespace um
