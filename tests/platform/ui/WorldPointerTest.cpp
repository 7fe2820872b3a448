// Pointer events on world objects: hover, press, drag and release through the camera and physics
// point queries, kept away while the pointer is over a widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointerSystem.h"

using namespace um;
using namespace um::ui;

namespace {

// One log for all the listeners of a test, so the joined string also checks the order of events
// between different objects.
struct Heard {
  std::vector<std::string> lines;
  std::string joined() const {
    std::string s;
    for (auto& l : lines) s += l + ";";
    return s;
  }
};

// Takes every pointer event the tests look at and writes it down as the object's name and a short
// word, such as "A enter".
class Listener : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  explicit Listener(Heard& h) : heard(h) {}
  void onPointerEnter(PointerEventData&) override { say("enter"); }
  void onPointerExit(PointerEventData&) override { say("exit"); }
  void onPointerDown(PointerEventData& e) override {
    say("down");
    lastWorld = e.worldPosition;
  }
  void onPointerUp(PointerEventData&) override { say("up"); }
  void onPointerClick(PointerEventData&) override { say("click"); }
  void onBeginDrag(PointerEventData&) override { say("begin"); }
  void onDrag(PointerEventData&) override {
    // Repeated drags of one object are folded into one line, so the log does not depend on how
    // many moves a drag had. Only the last line is compared: after an exit, the next drag is
    // written again.
    if (heard.lines.empty() || heard.lines.back() != gameObject().name + " drag") say("drag");
  }
  void onEndDrag(PointerEventData&) override { say("end"); }
  Vec2 lastWorld;

 private:
  void say(const char* what) { heard.lines.push_back(gameObject().name + " " + what); }
  Heard& heard;
};

// Camera at the origin, 10 units high on a 1280 x 720 screen (72 pixels a unit); a button over
// the top-left corner of the screen.
class WorldPointer : public ::testing::Test {
 protected:
  WorldPointer() {
    // The systems are made in the order they need each other: the UI reads the input, and the
    // world pointer is built on the UI.
    input = &engine.emplaceSystem<Input>(InputOptions{.pollWindow = false});
    PhysicsWorld::of(engine);
    ui = &engine.emplaceSystem<UiSystem>(engine);
    ui->useInput(*input);
    world = &engine.emplaceSystem<WorldPointerSystem>(*ui);
    engine.loadSceneNow([this](Scene& s) {
      SceneObject& cam = s.createObject("Camera");
      cam.tag = "MainCamera";
      cam.addComponent<Camera>().orthographicSize = 5;
      Canvas& canvas = createCanvas(s);
      createButton(canvas.gameObject(), "Corner", "", {0, 1}, {0, 0}, {300, 200});
    });
  }
  // The collider is what the point queries find, and the listener on the same object is what then
  // hears the event.
  SceneObject& thing(const std::string& name, Vec2 at, float z = 0) {
    SceneObject& o = engine.activeScene().createObject(name);
    o.transform().setPosition({at.x, at.y, z});
    o.addComponent<BoxCollider2D>(Vec2{2, 2});
    o.addComponent<Listener>(heard);
    return o;
  }
  // From world units to screen pixels. The origin is the middle of the screen and y is turned
  // over, so (3, 0) becomes (856, 360).
  Vec2 px(Vec2 w) { return {640 + w.x * 72, 360 - w.y * 72}; }
  // One event and one frame for each call, so a press and its release never fall into the same
  // frame.
  void mouse(InputEvent::Type t, Vec2 w) {
    InputEvent e;
    e.type = t;
    e.position = px(w);
    input->queueEvent(e);
    engine.frame(1.0f / 60);
  }
  void move(Vec2 w) { mouse(InputEvent::Type::MouseMove, w); }
  void down(Vec2 w) { mouse(InputEvent::Type::MouseDown, w); }
  void up(Vec2 w) { mouse(InputEvent::Type::MouseUp, w); }

  Engine engine;
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  WorldPointerSystem* world = nullptr;
  Heard heard;
};

TEST_F(WorldPointer, HoverPressAndClickReachTheObjectUnderThePointer) {
  thing("A", {3, 0});
  // Over empty world, so the enter in the log can only come from the next move.
  move({-3, 0});
  move({3.5f, 0.5f});
  down({3.5f, 0.5f});
  up({3.5f, 0.5f});
  move({-3, 0});
  EXPECT_EQ(heard.joined(), "A enter;A down;A up;A click;A exit;");
}

TEST_F(WorldPointer, AReleaseAnywhereEndsThePressOfItsObject) {
  SceneObject& a = thing("A", {3, 0});
  down({3, 0});
  EXPECT_NEAR(a.getComponent<Listener>()->lastWorld.x, 3, 1e-4);
  // Half a unit is 36 pixels, enough to turn the press into a drag while the pointer is still on
  // the object.
  move({3.5f, 0});
  move({-4, -3});
  EXPECT_TRUE(world->dragging());
  up({-4, -3});
  // The object that took the press keeps getting the drag after the pointer has left it, and gets
  // the up and the end too. There is no click after a drag.
  EXPECT_EQ(heard.joined(), "A enter;A down;A begin;A drag;A exit;A drag;A up;A end;");
  EXPECT_FALSE(world->pressed());
}

TEST_F(WorldPointer, WidgetsKeepThePointerFromTheWorld) {
  // An object under the corner button: (-8, 4) lies under its top-left 300 x 200 pixels.
  thing("Hidden", {-7.5f, 4});
  thing("A", {3, 0});
  move({-7.5f, 4});
  down({-7.5f, 4});
  // A press that began on the widget stays with the UI, even over a world object.
  move({3, 0});
  up({3, 0});
  EXPECT_EQ(heard.joined(), "");
  // The hover returns with the first move after the button is up, not with the release itself.
  move({3.2f, 0});
  EXPECT_EQ(heard.joined(), "A enter;");
}

TEST_F(WorldPointer, TheNearestObjectTakesThePressAndEmptyWorldGoesToTheFallback) {
  thing("Far", {3, 0}, 5);
  // The smaller z is nearer to the camera, so this one wins although the other was created first.
  thing("Near", {3, 0}, -1);
  // Placed far off the screen, so it can be reached only as the fallback. It then hears down, up
  // and click, but no enter or exit.
  SceneObject& map = thing("Map", {100, 100});
  world->fallback = &map;
  down({3, 0});
  up({3, 0});
  down({-3, -3});
  up({-3, -3});
  EXPECT_EQ(heard.joined(), "Near enter;Near down;Near up;Near click;Near exit;Map down;Map up;Map click;");
}

TEST_F(WorldPointer, CancelEndsAPressWithoutAClickUntilTheButtonIsLetGo) {
  thing("A", {3, 0});
  down({3, 0});
  // The object still gets its up and its exit, so a listener that counts on pairs is not left half
  // way.
  world->cancel();
  up({3, 0});
  move({3.1f, 0});
  // The cancelled press keeps the world out until the button is up: no click, hover again after.
  EXPECT_EQ(heard.joined(), "A enter;A down;A up;A exit;A enter;");
}

}  // namespace
