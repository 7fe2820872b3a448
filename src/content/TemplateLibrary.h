#pragma once
// The designer's templates by name: cars, zombies, props, effects. Level files name what they place,
// and the loader finds it here. The app owns one library and publishes it as an engine service.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace um {

class TemplateLibrary {
 public:
  // A second template of the same name replaces the first, with a warning: names must be unique.
  void add(Template t) {
    if (templates_.count(t.name)) Log::warning("template \"", t.name, "\" defined twice; the last one wins");
    std::string name = t.name;
    templates_[name] = std::move(t);
  }
  const Template* find(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : templates_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace um
