#pragma once
// Component: a behaviour attached to a SceneObject. The engine calls its hooks at fixed moments
// (see Engine.h for the order of one frame). Hooks never run on inactive objects or disabled
// components; awake runs once when the object is first active, start once before the first update
// or fixed update.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace um {

class SceneObject;
class Scene;
class Engine;
class Transform;
class Random;
struct Time;
class Collider2D;
struct Collision2D;

// The per-frame hooks, as bits: a scene keeps, for each, the components whose class has it.
enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate };
constexpr int kFrameHooks = 3;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Time& mutableTime() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Physics messages (records defined by platform/physics).
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  // The physics system clears this on its own components: they never take the messages above.
  // A class that overrides none of the message hooks takes none either (addComponent knows).
  bool takesContactMessages() const { return takesContactMessages_ && hasContactHooks_; }
  void setTakesContactMessages(bool on) { takesContactMessages_ = on; }

  // Timed sequences: run at once up to the first wait; stop with the component or its object.
  SequenceId startSequence(Task task);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // A delayed call of one of this component's own operations, in game time; cancelled when the
  // component is destroyed.
  void invoke(std::function<void()> fn, float delaySeconds, std::string name = {});
  void invokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds, std::string name = {});
  void cancelInvoke(const std::string& name = {});
  bool isInvoking(const std::string& name = {}) const;

  // Shortcuts onto the owning object.
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;
  void destroy(SceneObject& obj, float delaySeconds = 0) const;
  void destroy(Component& c) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyMarked_ = false;
  bool startQueued_ = false;
  bool everEnabledInScene_ = false;
  bool takesContactMessages_ = true;
  // Which of the per-frame hooks the component's class overrides (bits of FrameHook); the engine
  // walks only those. addComponent fills it in; all set until then.
  uint8_t frameHooks_ = 0xFF;
  bool hasContactHooks_ = true;
};

}  // namespace um

#include "platform/core/SceneObject.h"

namespace um {
template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const {
  return object_->getComponentInChildren<T>(inc);
}
template <class T> T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }
}  // namespace um
