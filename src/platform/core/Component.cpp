/*
 * Connects a component to its object, scene and engine, mostly by passing calls on with the
 * component as owner. The accessors go through object_ without a check, so they need a component
 * already attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace um {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Time& Component::mutableTime() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !destroyMarked_;
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) object_->noteTreeChange();
  // Before awake, or while the scene is being built, only the flag changes and no hook runs here.
  if (!object_ || scene().constructing() || !awoken_) return;
  if (on) {
    if (object_->activeInHierarchy()) scene().activate(*this);
  } else if (enabledCalled_) {
    // onDisable runs only to match an earlier onEnable; the flag drops first, so the hook already
    // sees the component as off.
    enabledCalled_ = false;
    onDisable();
  }
}

SequenceId Component::startSequence(Task task) { return engine().startSequence(*this, std::move(task)); }
void Component::stopSequence(SequenceId id) { engine().stopSequence(id); }
void Component::stopAllSequences() { engine().stopSequencesOf(this); }

void Component::invoke(std::function<void()> fn, float delay, std::string name) {
  // A repeat of -1 means a single call, since runInvokes repeats only for values above zero.
  engine().invoke(*this, std::move(fn), delay, -1, std::move(name));
}
void Component::invokeRepeating(std::function<void()> fn, float delay, float repeat, std::string name) {
  engine().invoke(*this, std::move(fn), delay, repeat, std::move(name));
}
void Component::cancelInvoke(const std::string& name) { engine().cancelInvoke(this, name); }
bool Component::isInvoking(const std::string& name) const { return engine().isInvoking(this, name); }

void Component::destroy(SceneObject& obj, float delay) const { obj.scene().destroy(obj, delay); }
void Component::destroy(Component& c) const { c.scene().destroy(c); }

}  // namespace um
