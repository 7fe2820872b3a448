// The small menu widgets: the chaser light's timing, the press effect's shrink, the random picture.
#include <gtest/gtest.h>

#include <set>

#include "menus/ArrowAnim.h"
#include "menus/MouseOverEffect.h"
#include "menus/RandomSprite.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace um {
namespace {

// Puts three world sprites and one UI picture in the same row, so the light has to pass from one
// kind of renderer to the other without a gap.
TEST(ArrowAnim, OneArrowLitAtATimeRunningAlongTheRowAndStartingOver) {
  Engine engine;
  ArrowAnim* anim = nullptr;
  std::vector<SpriteRenderer*> world;
  ui::Image* onCanvas = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    anim = &s.createObject("Arrows").addComponent<ArrowAnim>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& a = s.createObject("Arrow");
      world.push_back(&a.addComponent<SpriteRenderer>());
      anim->arrows.emplace_back(&a);
    }
    SceneObject& c = s.createObject("Canvas");
    c.addComponent<ui::Canvas>();
    SceneObject& a = ui::createUiObject(c, "Arrow").gameObject();
    onCanvas = &a.addComponent<ui::Image>();  // a menu arrow is a UI picture
    anim->arrows.emplace_back(&a);
  });
  // Draws the row as text, '*' for lit and '.' for unlit. A '?' marks a colour that is neither of
  // the two, so a blended or untouched arrow fails the comparison.
  auto lit = [&] {
    std::string s;
    for (auto* r : world) s += r->color == anim->_color2 ? '*' : r->color == anim->_color1 ? '.' : '?';
    s += onCanvas->color == anim->_color2 ? '*' : onCanvas->color == anim->_color1 ? '.' : '?';
    return s;
  };
  // 0.05 s frames: each arrow stays lit for two frames.
  std::vector<std::string> seen;
  // Ten frames sampled at every second one give five pictures for four arrows; the fifth shows the
  // light back on the first.
  for (int f = 0; f < 10; ++f) {
    engine.frame(0.05f);
    if (f % 2 == 0) seen.push_back(lit());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"*...", ".*..", "..*.", "...*", "*..."}));
}

TEST(MouseOverEffect, ShrinksOnEnterWithoutCompoundingAndRestoresOnExit) {
  Engine engine;
  MouseOverEffect* fx = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    SceneObject& c = s.createObject("Canvas");
    c.addComponent<ui::Canvas>();
    auto& rt = ui::createUiObject(c, "NewGame");
    // The scale is 2 rather than 1, so an effect that set a fixed size instead of scaling the
    // object's own would fail.
    rt.transform().setLocalScale({2, 2, 1});
    fx = &rt.gameObject().addComponent<MouseOverEffect>();
  });
  engine.frame(1.0f / 60);
  Transform& t = fx->gameObject().transform();
  fx->PointerEnter();
  // A second enter without an exit must shrink from the original scale: 2 * 0.95 is 1.9, while
  // shrinking twice would give 1.805.
  fx->PointerEnter();
  EXPECT_FLOAT_EQ(t.localScale().x, 1.9f);
  EXPECT_FLOAT_EQ(t.localScale().y, 1.9f);
  fx->PointerExit();
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
}

TEST(RandomSprite, ShowsOneOfItsPicturesAndEveryOneComesUp) {
  std::vector<SpritePtr> pics;
  // The pictures are 1, 2 and 3 units wide, but they are told apart by address. This list keeps
  // them alive, so the pointers gathered across the engines stay valid.
  for (int i = 0; i < 3; ++i) pics.push_back(MeshBuilder().rect({0, 0}, {1.0f + i, 1}, Color::white()).build());
  std::set<const VectorSprite*> shown;
  // Each seed gets its own engine and one pick. The same 40 seeds are used on each run, and
  // together they have to bring up the three pictures.
  for (uint64_t seed = 0; seed < 40; ++seed) {
    Engine engine(seed);
    SpriteRenderer* sr = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      SceneObject& o = s.createObject("Prop");
      sr = &o.addComponent<SpriteRenderer>();
      o.addComponent<RandomSprite>().spr = pics;
    });
    engine.frame(1.0f / 60);
    ASSERT_TRUE(sr->sprite);
    shown.insert(sr->sprite.get());
  }
  EXPECT_EQ(shown.size(), pics.size());
  for (auto& p : pics) EXPECT_TRUE(shown.count(p.get()));
}

// The first object has a renderer but no pictures, and its sprite must stay null. The second has a
// picture but no renderer, and the frame must run through without one.
TEST(RandomSprite, AnEmptyListOrNoRendererChangesNothing) {
  Engine engine;
  SpriteRenderer* sr = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    SceneObject& o = s.createObject("Prop");
    sr = &o.addComponent<SpriteRenderer>();
    o.addComponent<RandomSprite>();
    s.createObject("Bare").addComponent<RandomSprite>().spr = {MeshBuilder().rect({0, 0}, {1, 1}, Color::white()).build()};
  });
  engine.frame(1.0f / 60);
  EXPECT_FALSE(sr->sprite);
}

}  // namespace
}  // namespace um
