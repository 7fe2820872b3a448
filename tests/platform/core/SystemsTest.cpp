// Engine systems: one added later into the place kept for it runs its hooks, and is torn down, in
// that place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace um;

namespace {

struct Log {
  std::vector<std::string> lines;
};

class Named : public EngineSystem {
 public:
  Named(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Named() override { log_.lines.push_back("gone " + name_); }
  void beginFrame(Engine&) override { log_.lines.push_back("begin " + name_); }
  void render(Engine&) override { log_.lines.push_back("render " + name_); }

 private:
  Log& log_;
  std::string name_;
};

struct Device : Named {
  using Named::Named;
};

TEST(Systems, OneInsertedLaterTakesTheKeptPlaceForHooksAndTeardown) {
  Log log;
  {
    Engine engine;
    engine.emplaceSystem<Named>(log, "input");
    const size_t slot = engine.systemCount();
    engine.emplaceSystem<Named>(log, "ui");  // the same type twice: lookups keep the last
    engine.loadSceneNow([](Scene&) {});
    Device& device = engine.insertSystem(slot, std::make_unique<Device>(log, "device"));
    EXPECT_EQ(engine.system<Device>(), &device);
    engine.frame(1.0f / 60);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"begin input", "begin device", "begin ui", "render input",
                                                 "render device", "render ui", "gone ui", "gone device",
                                                 "gone input"}));
}

}  // namespace
