/*
 * Fits a bridge to two markers that can move at any time. The start method records the initial
 * heights of the three sections and looks up the collider on the middle one. After that, update
 * derives one plank count from the marker distance and sizes the sections, sprite and collider
 * from it. Start has to run first, because update writes the recorded heights back every frame.
 */
#include "editor/BridgeEditor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr int kFewest = 3, kMost = 20;
constexpr float kEndOffset = 1.6f;
constexpr float kDeckThickness = 0.93f;
constexpr float kEndOverhang = 1.4f;
}  // namespace

// Rounds down to whole planks: 20 units give floor(20 / 3.7) = 5, while 5 units give 1, which is
// raised to 3.
int BridgeEditor::plankCount(float distance) {
  // NaN has no valid conversion to int, so it must not reach the cast below.
  if (!std::isfinite(distance)) return kFewest;
  float n = std::floor(distance / kPlank);
  return static_cast<int>(std::clamp(n, static_cast<float>(kFewest), static_cast<float>(kMost)));
}

void BridgeEditor::start() {
  if (SceneObject* mid = section[1].get()) {
    if (!box2d) box2d = mid->getComponent<BoxCollider2D>();
  }
  // Here x, y and z are the heights of the left, middle and right sections, not one position.
  pos_y_all = {section[0] ? section[0]->transform().localPosition().y : 0,
               section[1] ? section[1]->transform().localPosition().y : 0,
               section[2] ? section[2]->transform().localPosition().y : 0};
}

void BridgeEditor::update() {
  SceneObject* m0 = markers[0].get();
  SceneObject* m1 = markers[1].get();
  SceneObject* deck = bridge.get();
  if (!m0 || !m1 || !deck) return;
  Vec3 a = m0->transform().localPosition(), b = m1->transform().localPosition();
  float angle = std::atan2(b.y - a.y, b.x - a.x);
  deck->transform().setLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, deck->transform().localPosition().z});
  deck->transform().setLocalRotation(angle * kRadToDeg);
  int n = plankCount(Vec2::distance(a.xy(), b.xy()));
  // Half a plank length per plank. For n = 5, half is 9.25, the end sections sit at -7.65 and
  // 7.65, the sprite is 3 * 3.7 = 11.1 wide and the collider 18.5 + 1.4 = 19.9.
  float half = 1.85f * static_cast<float>(n);
  if (SceneObject* left = section[0].get()) left->transform().setLocalPosition({kEndOffset - half, pos_y_all.x, 0});
  if (SceneObject* right = section[2].get()) right->transform().setLocalPosition({half - kEndOffset, pos_y_all.z, 0});
  if (SceneObject* mid = section[1].get()) mid->transform().setLocalPosition({0, pos_y_all.y, 0});
  if (SpriteRenderer* r = sprite_bridge.get()) r->size = {static_cast<float>(n - 2) * kPlank, r->size.y};
  if (BoxCollider2D* c = box2d.get()) {
    Vec2 size{kPlank * static_cast<float>(n) + kEndOverhang, kDeckThickness};
    if (!(c->size() == size)) c->setSize(size);
  }
}

}  // namespace um
