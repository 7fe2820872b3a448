// What a player sees: zombies walking, the older figures, the props and a blast, drawn offscreen.
// The pictures are written to the build folder (creatures_*.png) for a look by eye; the test checks
// that the zombies are drawn where they stand and that their limbs move while they walk.
#include "CreatureFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderDevice.h"
#include "creatures/TntBox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "TestPaths.h"

using namespace um;
using um::test::CreatureTest;

namespace {

class LookTest : public CreatureTest {
 public:
  // engine isn't declared here, so it comes from CreatureTest, and a base class is built before
  // the members. That is why the device reference can be bound in the initializer list.
  LookTest() : device(engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 960, 540})) {
    addCreatureTemplates(lib);
    SceneObject& cam = scene().createObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.addComponent<Camera>();
    camera->orthographicSize = 4.5f;
    // drawnShare repeats these three numbers to tell sky from drawing. Change both together, or
    // each sky pixel may count as drawn.
    camera->backgroundColor = Color::rgb8(120, 150, 170);
    cam.transform().setPosition({0, 3, -10});
    SceneObject& g = ground(400);
    auto& r = g.addComponent<SpriteRenderer>();
    r.sprite = MeshBuilder()
                   .rect({-200, -0.5f}, {200, 0.5f}, Color::rgb8(92, 70, 48))
                   .rect({-200, 0.38f}, {200, 0.5f}, Color::rgb8(90, 140, 60))
                   .build("ground");
  }
  // The name must be one that addCreatureTemplates put in lib, because the result of find is
  // dereferenced at once.
  SceneObject& make(const char* name, Vec2 at) { return scene().instantiate(*lib.find(name), {at.x, at.y, 0}); }
  // A frame that can't be encoded is skipped without failing the test. The pictures are only for
  // the eye, and the checks read the frame themselves.
  void save(const char* name) {
    Image img = device.readFrame();
    auto png = encodePng(img);
    if (png) writeFileAtomic(std::string(UM_BINARY_DIR) + "/" + name, *png);
  }
  // Share of pixels in a box of the picture that differ from the sky.
  double drawnShare(const Image& img, int x0, int y0, int x1, int y1) {
    // n counts the pixels visited and d those that differ. The box isn't clamped here, so the
    // caller must keep it inside the picture.
    int n = 0, d = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = img.pixel(x, y);
        ++n;
        // The comparison yields 0 or 1, which is added to d. The three channel differences are
        // summed first: (130, 160, 180) gives exactly 30 and still passes as sky, while (131, 160,
        // 180) gives 31 and counts as drawn.
        d += std::abs(p[0] - 120) + std::abs(p[1] - 150) + std::abs(p[2] - 170) > 30;
      }
    // An empty box gives 0 rather than a division by zero.
    return n ? static_cast<double>(d) / n : 0;
  }
  RenderDevice& device;
  Camera* camera = nullptr;
  TemplateLibrary lib;
};

}  // namespace

// Compares two frames taken 20 steps apart. The hanging zombie shares x = 3.5 with the gallows, so
// that place is left out of the coverage check.
TEST_F(LookTest, ZombiesStandWalkAndDie) {
  ASSERT_TRUE(device.ok());
  controller();
  make("zombie_walker", {-6, 0});
  make("zombie_hat", {-3, 0});
  make("zombie_skeleton", {0, 0});
  make("gallows", {3.5f, 0});
  make("zombie_hanging", {3.5f, 0});
  make("zombie_runner", {6.5f, 0});
  step(3);
  save("creatures_zombies_0.png");
  Image a = device.readFrame();
  // Each standing zombie covers some of the space above its feet.
  for (float x : {-6.0f, -3.0f, 0.0f, 6.5f}) {
    // The box is centred one unit above the feet and measures 50 by 100 pixels, so a share of 0.15
    // means more than 750 of its 5000 pixels must differ from the sky.
    Vec2 s = camera->worldToScreen({x, 1.0f}, 960, 540);
    EXPECT_GT(drawnShare(a, static_cast<int>(s.x) - 25, static_cast<int>(s.y) - 50, static_cast<int>(s.x) + 25,
                         static_cast<int>(s.y) + 50),
              0.15)
        << "zombie at " << x;
  }
  step(20);
  save("creatures_zombies_1.png");
  Image b = device.readFrame();
  int changed = 0;
  // Steps four bytes a pixel and compares the red byte only. More than 500 of the 518400 pixels
  // must change.
  for (size_t i = 0; i < a.rgba.size(); i += 4) changed += a.rgba[i] != b.rgba[i];
  EXPECT_GT(changed, 500) << "the walkers move their limbs";
}

TEST_F(LookTest, CarHitFlingsTheZombie) {
  ASSERT_TRUE(device.ok());
  GameController& gc = controller(0, true);
  gc.blood = *lib.find("blood");
  gc.speed = 20;
  make("zombie_walker", {0, 0});
  make("zombie_hat", {2, 0});
  step(2);
  car({-6, 0.9f}, {14, 0}, {3, 1.2f});
  // At 14 units per second and 0.02 s a step, 24 steps are about 6.7 units of travel, enough for a
  // car 3 units long starting at -6 to reach the zombie at 2.
  for (int i = 0; i < 24; ++i) step();
  save("creatures_hit.png");
  EXPECT_EQ(gc.killed_zombies, 2);
}

TEST_F(LookTest, PropsAndBlast) {
  ASSERT_TRUE(device.ok());
  controller();
  make("crate", {-7, 0.4f});
  make("crate_wood", {-5.6f, 0.5f});
  make("crate_hard", {-4.2f, 0.5f});
  make("crates_fixed", {-2.2f, 0});
  make("brick_wall", {1, 0});
  make("tnt_box", {3.8f, 0.45f});
  make("fire", {5.5f, 0});
  make("barrel_burnable", {7, 0.5f});
  make("figure_posed", {-8.5f, 0});
  step(10);
  save("creatures_props.png");
  auto* box = scene().findWithTag("Tnt");
  ASSERT_TRUE(box);
  // The blast is set off by hand, so the picture four steps later shows the same stage of it on
  // each run.
  box->getComponent<TntBox>()->DestroyBox();
  step(4);
  save("creatures_blast.png");
}

// No run controller is made here: the figures are placed and stepped without one. Only the device
// is checked, and the result is judged by eye.
TEST_F(LookTest, OldFigures) {
  ASSERT_TRUE(device.ok());
  make("figure_posed", {-6, 0});
  make("figure_walking", {-3, 0});
  make("figure_hanging", {0, 0});
  make("figure_seated", {3, 0});
  make("figure_fallen", {6, 0});
  step(30);
  save("creatures_figures.png");
}

TEST_F(LookTest, GunFiresAtZombies) {
  ASSERT_TRUE(device.ok());
  GameController& gc = controller(0, true);
  gc.blood = *lib.find("blood");
  gc.ammo = 20;
  SceneObject& c = car({-5, 0.9f}, {0, 0}, {3, 1.2f});
  // A kinematic body isn't moved by gravity or contacts, so the car keeps its place and the gun
  // its height while it fires.
  c.getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  mountGun(c, {0.2f, 0.65f}, 8);
  step();
  for (float x : {0.0f, 1.5f, 3.0f}) make("zombie_walker", {x, 0});
  make("tnt_box", {6.5f, 0.45f});
  bool saved = false;
  for (int i = 0; i < 40; ++i) {
    step();
    // The flash is polled after every step because it shows only for a while, and the first frame
    // where it is more than half opaque is the one kept.
    if (!saved && c.find("gun/barrel/muzzle")->getComponent<SpriteRenderer>()->color.a > 0.5f) {
      save("creatures_gun.png");
      saved = true;
    }
  }
  EXPECT_TRUE(saved) << "the muzzle flash showed";
  EXPECT_EQ(gc.killed_zombies, 3);
  save("creatures_gun_after.png");
}
