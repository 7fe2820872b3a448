#pragma once
// A small world for the physics tests: an engine with a PhysicsWorld, a scene built in code and a
// recorder component that writes every physics message it gets into a shared log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace um::test {

struct MessageLog {
  std::vector<std::string> lines;
  std::vector<Collision2D> collisions;  // pointers inside are only valid during the step
  std::vector<Vec2> normals;            // first contact normal of each enter
  std::vector<Vec2> relativeVelocities;  // of each collision enter
  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
};

// Writes "<object> <message> <other object>" for every message.
class Recorder : public Component {
 public:
  explicit Recorder(std::shared_ptr<MessageLog> log) : log_(std::move(log)) {}
  void onCollisionEnter2D(const Collision2D& c) override {
    add("enter", c.gameObject().name);
    log_->relativeVelocities.push_back(c.relativeVelocity);
    log_->normals.push_back(c.contacts.empty() ? Vec2{} : c.contacts[0].normal);
  }
  void onCollisionStay2D(const Collision2D& c) override { add("stay", c.gameObject().name); }
  void onCollisionExit2D(const Collision2D& c) override { add("exit", c.gameObject().name); }
  void onTriggerEnter2D(Collider2D& c) override { add("tenter", c.gameObject().name); }
  void onTriggerStay2D(Collider2D& c) override { add("tstay", c.gameObject().name); }
  void onTriggerExit2D(Collider2D& c) override { add("texit", c.gameObject().name); }

 private:
  void add(const char* what, const std::string& other) {
    log_->lines.push_back(gameObject().name + " " + what + " " + other);
  }
  std::shared_ptr<MessageLog> log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    world = &PhysicsWorld::of(engine);
    engine.loadSceneNow([](Scene&) {});
  }
  Scene& scene() { return engine.activeScene(); }
  // One physics step per call (frames of exactly the step length).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }

  SceneObject& ground(float width = 40, float y = 0, std::string name = "Ground") {
    SceneObject& g = scene().createObject(std::move(name));
    g.transform().setPosition({0, y - 0.5f, 0});
    g.addComponent<BoxCollider2D>(Vec2{width, 1});
    return g;
  }
  SceneObject& box(std::string name, Vec2 pos, Vec2 size = {1, 1}, BodyType t = BodyType::Dynamic) {
    SceneObject& o = scene().createObject(std::move(name));
    o.transform().setPosition(pos);
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setBodyType(t);
    o.addComponent<BoxCollider2D>(size);
    return o;
  }
  Recorder& record(SceneObject& o) { return o.addComponent<Recorder>(log); }

  Engine engine;
  PhysicsWorld* world = nullptr;
  std::shared_ptr<MessageLog> log = std::make_shared<MessageLog>();
};

}  // namespace um::test
