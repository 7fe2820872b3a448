// Level files: what the checker accepts is built into a scene and stepped, so Box2D sees it.
#include "FuzzInput.h"
#include "content/TemplateLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  auto doc = um::parseJson(um::fuzz::text(data, size));
  if (!doc) return 0;
  auto level = um::parseLevel(*doc);
  if (!level) {
    um::fuzz::checkShortError(level.error());
    return 0;
  }
  // A level may name itself as a placement; the library knows it under that name.
  um::TemplateLibrary library;
  library.add(um::makeLevelTemplate(*level, &library, "level_fuzz"));
  library.add(um::Template{"prop", [](um::SceneObject&) {}});
  um::Engine engine;
  um::PhysicsWorld::of(engine);
  engine.loadSceneNow([&](um::Scene& s) { s.instantiate(*library.find("level_fuzz")); });
  engine.frame(0.02f);
  return 0;
}
