#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace um::test {

struct InputRig {
  Engine engine;
  Input& input = engine.emplaceSystem<Input>(InputOptions{false});
  InputRig() { engine.loadSceneNow([](Scene&) {}); }
  void frame() { engine.frame(1.0f / 60); }
  void key(Key k, bool down) { input.queueEvent({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k}); }
  void touch(InputEvent::Type type, int64_t id, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.position = p;
    input.queueEvent(e);
  }
  void mouse(InputEvent::Type type, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.position = p;
    input.queueEvent(e);
  }
};

// A folder of its own below the test temp dir, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // Named by the test and the process: other checkouts may run the same test at the same time.
    path = std::filesystem::path(::testing::TempDir()) /
           ("um_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace um::test
