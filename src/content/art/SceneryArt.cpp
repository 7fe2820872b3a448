/*
 * Draws the roadside scenery and registers each piece as a template in the library.
 * addSceneryTemplates() passes a name and a drawing function to add(), which builds the sprite at
 * once and stores a setup function that holds it. Running that setup gives the object a
 * SpriteRenderer with the shared sprite, so objects made from one template do not build the mesh
 * again.
 */
#include "content/art/SceneryArt.h"

#include <functional>
#include <string>

#include "content/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr Color kInk = Color{0.09f, 0.08f, 0.1f, 1};
// One sorting order for all scenery, so every piece sits in the same layer.
constexpr int kSceneryOrder = 9;

SpritePtr tree() {
  MeshBuilder mb;
  // The trunk begins 0.3 below the origin, so a tree placed on the ground line has its foot sunk
  // into the earth.
  mb.polygon({{-0.25f, -0.3f}, {0.25f, -0.3f}, {0.18f, 2.2f}, {-0.18f, 2.2f}}, Color::rgb8(120, 80, 46));
  mb.stroke({{-0.25f, -0.3f}, {0.25f, -0.3f}, {0.18f, 2.2f}, {-0.18f, 2.2f}}, 0.05f, kInk, true);
  const Vec2 blobs[] = {{0, 3.2f}, {-0.9f, 2.6f}, {0.9f, 2.6f}, {-0.4f, 3.9f}, {0.5f, 3.8f}};
  // Three passes over all the blobs, not one pass per blob: the dark discs go down first and the
  // green ones cover them wherever they overlap. Only the outer edge of the crown keeps a rim,
  // 0.95 - 0.9 = 0.05 wide.
  for (Vec2 b : blobs) mb.circle(b, 0.95f, kInk);
  for (Vec2 b : blobs) mb.circle(b, 0.9f, Color::rgb8(70, 150, 60));
  for (Vec2 b : blobs) mb.circle(b + Vec2{-0.2f, 0.25f}, 0.45f, Color::rgb8(110, 190, 80));
  return mb.build("tree");
}

SpritePtr deadTree() {
  MeshBuilder mb;
  Color wood = Color::rgb8(90, 70, 60);
  mb.stroke({{0, -0.3f}, {0.1f, 1.5f}, {-0.2f, 3.0f}}, 0.35f, wood, false);
  // Each branch starts inside the thick trunk or on another branch, which hides its open end.
  mb.stroke({{0.05f, 1.2f}, {0.9f, 2.0f}, {1.3f, 2.6f}}, 0.16f, wood, false);
  mb.stroke({{-0.1f, 2.0f}, {-0.9f, 2.6f}, {-1.0f, 3.2f}}, 0.14f, wood, false);
  mb.stroke({{0.9f, 2.0f}, {1.4f, 1.9f}}, 0.1f, wood, false);
  mb.circle({1.3f, 2.65f}, 0.12f, Color::rgb8(30, 30, 30));  // a crow
  mb.triangle({1.38f, 2.68f}, {1.55f, 2.62f}, {1.38f, 2.6f}, Color::rgb8(240, 180, 40));
  return mb.build("dead tree");
}

SpritePtr rock() {
  MeshBuilder mb;
  // Only 9 points, so the ellipse looks angular like stone. It reaches down to y = -0.45, below
  // the ground line.
  auto pts = MeshBuilder::ellipsePoints({0, 0.3f}, {1.1f, 0.75f}, 9);
  mb.polygonGradient(pts, Color::rgb8(170, 166, 160), Color::rgb8(100, 96, 92));
  mb.stroke(pts, 0.06f, kInk, true);
  mb.polygon(MeshBuilder::ellipsePoints({-0.3f, 0.6f}, {0.35f, 0.18f}, 8), Color::rgb8(200, 198, 192));
  return mb.build("rock");
}

SpritePtr fence() {
  MeshBuilder mb;
  Color wood = Color::rgb8(170, 120, 70);
  for (int i = 0; i < 4; ++i) {
    // Posts stand at -1.8, -0.6, 0.6 and 1.8; the rails drawn afterwards run across them and stick
    // out 0.2 beyond the outer posts' centres.
    float x = -1.8f + 1.2f * static_cast<float>(i);
    std::vector<Vec2> post = {{x - 0.12f, -0.3f}, {x + 0.12f, -0.3f}, {x + 0.12f, 1.2f}, {x, 1.4f}, {x - 0.12f, 1.2f}};
    mb.polygon(post, wood);
    mb.stroke(post, 0.04f, kInk, true);
  }
  mb.rect({-2.0f, 0.35f}, {2.0f, 0.5f}, Color::rgb8(150, 100, 60));
  mb.rect({-2.0f, 0.85f}, {2.0f, 1.0f}, Color::rgb8(150, 100, 60));
  return mb.build("fence");
}

SpritePtr sign() {
  MeshBuilder mb;
  mb.rect({-0.08f, -0.3f}, {0.08f, 1.6f}, Color::rgb8(120, 84, 50));
  std::vector<Vec2> board = {{-0.9f, 1.3f}, {0.7f, 1.3f}, {1.0f, 1.6f}, {0.7f, 1.9f}, {-0.9f, 1.9f}};
  mb.polygon(board, Color::rgb8(230, 200, 120));
  mb.stroke(board, 0.05f, kInk, true);
  // An arrow: keep driving right.
  mb.rect({-0.6f, 1.55f}, {0.3f, 1.65f}, Color::rgb8(200, 40, 40));
  mb.triangle({0.3f, 1.45f}, {0.6f, 1.6f}, {0.3f, 1.75f}, Color::rgb8(200, 40, 40));
  return mb.build("sign");
}

SpritePtr tombstone() {
  MeshBuilder mb;
  // A corner radius of 0.45 on a half width of 0.5 turns the top into an almost full arch.
  auto stone = MeshBuilder::roundedRectPoints({-0.5f, -0.3f}, {0.5f, 1.2f}, 0.45f, 6);
  mb.polygonGradient(stone, Color::rgb8(170, 170, 180), Color::rgb8(110, 110, 122));
  mb.stroke(stone, 0.05f, kInk, true);
  mb.rect({-0.05f, 0.35f}, {0.05f, 0.9f}, Color::rgb8(80, 80, 90));
  mb.rect({-0.22f, 0.68f}, {0.22f, 0.76f}, Color::rgb8(80, 80, 90));
  // The mound of earth comes last, so it covers the foot of the stone.
  mb.polygon(MeshBuilder::ellipsePoints({0, -0.28f}, {0.75f, 0.15f}, 10), Color::rgb8(90, 70, 50));
  return mb.build("tombstone");
}

SpritePtr bush() {
  MeshBuilder mb;
  const Vec2 blobs[] = {{-0.5f, 0.3f}, {0.1f, 0.5f}, {0.6f, 0.3f}};
  // The same three passes as in tree(), so no dark ring crosses the bush; the berries follow on
  // top.
  for (Vec2 b : blobs) mb.circle(b, 0.58f, kInk);
  for (Vec2 b : blobs) mb.circle(b, 0.53f, Color::rgb8(60, 130, 50));
  for (Vec2 b : blobs) mb.circle(b + Vec2{-0.1f, 0.15f}, 0.25f, Color::rgb8(100, 170, 70));
  mb.circle({0.3f, 0.55f}, 0.07f, Color::rgb8(220, 40, 60));
  mb.circle({-0.4f, 0.4f}, 0.07f, Color::rgb8(220, 40, 60));
  return mb.build("bush");
}

void add(TemplateLibrary& library, const std::string& name, std::function<SpritePtr()> make) {
  // make runs once, here, during registration and not when an object is created.
  SpritePtr s = make();
  // Captures the sprite pointer by value: s is local, and a reference to it would dangle once
  // add() returns.
  library.add(Template{name, [s](SceneObject& root) {
                         auto& r = root.addComponent<SpriteRenderer>();
                         r.sprite = s;
                         r.sortingOrder = kSceneryOrder;
                       }});
}
}  // namespace

// To add a piece, write its drawing function and register it here under a name of its own.
void addSceneryTemplates(TemplateLibrary& library) {
  add(library, "scenery_tree", tree);
  add(library, "scenery_dead_tree", deadTree);
  add(library, "scenery_rock", rock);
  add(library, "scenery_fence", fence);
  add(library, "scenery_sign", sign);
  add(library, "scenery_tombstone", tombstone);
  add(library, "scenery_bush", bush);
}

}  // namespace um
