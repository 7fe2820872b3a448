#include "content/Content.h"

#include "content/TemplateLibrary.h"
#include "platform/core/Engine.h"

namespace um {

void registerContent(Engine& engine, TemplateLibrary& library) {
  engine.provide<TemplateLibrary>(&library);
  // Each part of the game adds its templates and scenes here, in build-index order.
}

}  // namespace um
