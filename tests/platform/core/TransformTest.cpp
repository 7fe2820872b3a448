// World poses kept between changes: every change of a transform or of a parent (moves, rotations,
// scales, new parents) shows at once in the world values and versions of everything beneath it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using namespace um;

namespace {

// World values, with rot in degrees.
struct Pose {
  Vec3 pos;
  float rot;
  Vec3 scale;
};

// Composes the world pose from the local values up the chain, every time.
Pose composed(const SceneObject& o) {
  const Transform& t = o.transform();
  // A root has nothing above it, so its local values are its world values and the recursion ends
  // here.
  if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  Pose p = composed(*o.parent());
  Vec3 l = t.localPosition();
  float r = p.rot * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  // Scale first, then rotate, then add the parent's position. With the test's root at (3, -2, 1),
  // 30 degrees and scale (2, 0.5, 1), mid's local (1, 4, 0.5) scales to (2, 2), turns to about
  // (0.732, 2.732) and lands at (3.732, 0.732, 1.5).
  float x = l.x * p.scale.x, y = l.y * p.scale.y;
  Vec3 pos{p.pos.x + (x * c - y * s), p.pos.y + (x * s + y * c), p.pos.z + l.z * p.scale.z};
  Vec3 ls = t.localScale();
  // Angles add without wrapping and scales multiply per axis, so a negative or uneven parent scale
  // never alters the child's rotation.
  return {pos, p.rot + t.localRotation(), {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z}};
}

// Position, rotation and scale are compared exactly, so composed() has to round just as Transform
// does; reordering its arithmetic can fail these checks. Only right() gets a few units of rounding
// slack.
void expectCurrent(const SceneObject& o, const char* what) {
  Pose want = composed(o);
  const Transform& t = o.transform();
  EXPECT_EQ(t.position().x, want.pos.x) << what << ": " << o.name;
  EXPECT_EQ(t.position().y, want.pos.y) << what << ": " << o.name;
  EXPECT_EQ(t.position().z, want.pos.z) << what << ": " << o.name;
  EXPECT_EQ(t.rotation(), want.rot) << what << ": " << o.name;
  EXPECT_EQ(t.lossyScale().x, want.scale.x) << what << ": " << o.name;
  EXPECT_EQ(t.lossyScale().y, want.scale.y) << what << ": " << o.name;
  Vec2 r = t.right();
  float a = want.rot * kDeg2Rad;
  EXPECT_FLOAT_EQ(r.x, std::cos(a)) << what << ": " << o.name;
  EXPECT_FLOAT_EQ(r.y, std::sin(a)) << what << ": " << o.name;
}

// A chain root > mid > leaf, with other as a separate root that also serves as a new parent. The
// scene owns the objects.
struct Rig {
  SceneObject *root, *mid, *leaf, *other;
};

struct Change {
  const char* name;
  std::function<void(Rig&)> apply;
  bool rootMoves, midMoves, leafMoves, otherMoves;  // whose world version must change
};

class TransformChanges : public testing::TestWithParam<Change> {};

}  // namespace

TEST_P(TransformChanges, ShowBelowAtOnce) {
  const Change& c = GetParam();
  Engine engine;
  Rig rig{};
  engine.loadSceneNow([&](Scene& s) {
    rig.root = &s.createObject("root");
    rig.mid = &s.createObject("mid", rig.root);
    rig.leaf = &s.createObject("leaf", rig.mid);
    rig.other = &s.createObject("other");
  });
  // Uneven scale and nonzero angles make a wrong order of scaling and rotating show up in the
  // numbers.
  rig.root->transform().setLocalPosition({3, -2, 1});
  rig.root->transform().setLocalRotation(30);
  rig.root->transform().setLocalScale({2, 0.5f, 1});
  rig.mid->transform().setLocalPosition({1, 4, 0.5f});
  rig.mid->transform().setLocalRotation(-75);
  rig.leaf->transform().setLocalPosition({-2, 1.5f, 0});
  rig.leaf->transform().setLocalRotation(10);
  rig.other->transform().setLocalPosition({7, 7, 0});
  SceneObject* all[] = {rig.root, rig.mid, rig.leaf, rig.other};
  uint64_t before[4];
  for (int i = 0; i < 4; ++i) {
    expectCurrent(*all[i], "before");  // reads (and keeps) every world pose first
    before[i] = all[i]->transform().worldVersion();
  }
  c.apply(rig);
  bool moves[] = {c.rootMoves, c.midMoves, c.leafMoves, c.otherMoves};
  for (int i = 0; i < 4; ++i) {
    expectCurrent(*all[i], c.name);
    // Checked both ways: a version that stays put after a change fails, and so does one that
    // changes on an object the change did not touch. How far it advances does not matter.
    EXPECT_EQ(all[i]->transform().worldVersion() != before[i], moves[i]) << c.name << ": " << all[i]->name;
  }
}

// The flags follow the version, not the pose: a leaf that keeps its world pose under a new parent
// still counts as changed.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformChanges,
    testing::Values(
        Change{"root moved", [](Rig& r) { r.root->transform().setPosition({-5, 9, 0}); }, true, true, true, false},
        Change{"root rotated", [](Rig& r) { r.root->transform().setRotation(123); }, true, true, true, false},
        Change{"root scaled", [](Rig& r) { r.root->transform().setLocalScale({-1, 3, 2}); }, true, true, true, false},
        Change{"mid moved", [](Rig& r) { r.mid->transform().translate({0.25f, -1, 0}); }, false, true, true, false},
        Change{"leaf rotated", [](Rig& r) { r.leaf->transform().setRotation(-40); }, false, false, true, false},
        Change{"leaf moved to a new parent, pose kept", [](Rig& r) { r.leaf->setParent(r.other); }, false, false, true, false},
        Change{"mid moved to a new parent, local kept", [](Rig& r) { r.mid->setParent(r.other, false); }, false, true, true,
               false},
        Change{"mid made a root", [](Rig& r) { r.mid->setParent(nullptr, false); }, false, true, true, false},
        Change{"root moved, then mid read, then root rotated",
               [](Rig& r) {
                 r.root->transform().setPosition({1, 1, 0});
                 (void)r.mid->transform().position();
                 // The read renewed mid's kept pose but not leaf's, so this second change meets a
                 // chain that is partly current and must still reach both.
                 r.root->transform().setRotation(-90);
               },
               true, true, true, false},
        Change{"leaf read, then mid moved",
               [](Rig& r) {
                 (void)r.leaf->transform().position();
                 r.mid->transform().setLocalPosition({0, 0, 0});
               },
               false, true, true, false},
        Change{"new child under the leaf, then the root moved",
               [](Rig& r) {
                 SceneObject& extra = r.leaf->scene().createObject("extra", r.leaf);
                 extra.transform().setLocalPosition({1, 0, 0});
                 // Reading the child makes it keep a pose, which the root's move below must then
                 // make stale.
                 expectCurrent(extra, "new child");
                 r.root->transform().setPosition({0, 0, 0});
                 expectCurrent(extra, "new child after the root moved");
               },
               true, true, true, false}),
    [](const testing::TestParamInfo<Change>& i) {
      // GoogleTest allows only letters, digits and underscores in these names, so "leaf rotated"
      // becomes "leaf_rotated". Names must stay distinct after the replacement.
      std::string n = i.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Transform, InverseAndPointsAgreeWithTheWorldPose) {
  Engine engine;
  SceneObject *a = nullptr, *b = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    a = &s.createObject("a");
    b = &s.createObject("b", a);
  });
  a->transform().setLocalPosition({2, 3, 0});
  a->transform().setLocalRotation(90);
  b->transform().setLocalPosition({1, 0, 0});
  // Turned by 90 degrees, b's local (1, 0) becomes (0, 1); added to a's (2, 3) it gives (2, 4).
  Vec3 w = b->transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5f);
  EXPECT_NEAR(w.y, 4, 1e-5f);
  // The offset from a is (-3, -4); turned back by 90 degrees, it is stored as local (-4, 3).
  b->transform().setPosition({-1, -1, 0});  // through the parent's kept inverse
  Vec3 back = b->transform().position();
  EXPECT_NEAR(back.x, -1, 1e-5f);
  EXPECT_NEAR(back.y, -1, 1e-5f);
  // Turning the parent leaves b's local position alone, so with no rotation b should land at about
  // (2 - 4, 3 + 3) = (-2, 6).
  a->transform().setLocalRotation(0);
  Vec3 moved = b->transform().position();
  EXPECT_NEAR(moved.x, 2 + (b->transform().localPosition().x), 1e-5f);
  EXPECT_NEAR(moved.y, 3 + (b->transform().localPosition().y), 1e-5f);
}
