#pragma once
// A template is a named builder that makes an object tree with its components and field values.
// Scene::instantiate runs it; awake and onEnable of the new tree run after the builder has set
// every field, as when an authored object is copied.
#include <functional>
#include <string>

namespace um {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace um
