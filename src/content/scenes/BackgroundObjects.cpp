#include "content/scenes/BackgroundObjects.h"

#include <string>

#include "content/art/Backgrounds.h"
#include "gameplay/FillView.h"
#include "gameplay/Paralax.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
// Which art set each background entry shows, matched to the ground of the levels that use it:
// grass, dark grass, sand, snow, night grass, red earth. Every set is used once.
constexpr int kArtSet[kBackgroundSetCount] = {2, 3, 0, 4, 1, 5};

constexpr float kSpan = 1600;   // drawn width of each strip
constexpr float kGroundY = -0.8f;  // the level's ground line seen from the camera, roughly
constexpr float kDepth = 12;    // how far a strip's filler reaches below its base

// The sky card is 2 x 2 units: this covers the widest zoom on a 21:9 screen, and stretches the
// stars in it no more than it must.
constexpr Vec3 kSkyScale{24, 17, 1};
// The view's half size at the usual zoom, for placing the sun by view fractions.
constexpr Vec2 kHalfView{16, 8.5f};

// The colour along a strip's base, or none when the strip does not reach down to it (clouds).
// Clear vertices only hold the tile's bounds open and are skipped.
bool baseColor(const VectorSprite& strip, Color& out) {
  float lowest = 1e9f;
  for (const auto& v : strip.vertices)
    if (v.color.a > 0.5f && v.position.y < lowest) {
      lowest = v.position.y;
      out = v.color;
    }
  out.a = 1;
  return lowest < 0.05f;
}

SceneObject& strip(Scene& scene, SceneObject& parent, const art::ParallaxLayer& l, int index) {
  Color c;
  const bool grounded = l.sprite && baseColor(*l.sprite, c);
  // Paralax moves the layer object as a whole; its strip sits at its height inside it.
  SceneObject& layer = scene.createObject("Layer " + std::to_string(index), &parent);
  layer.transform().setLocalPosition({0, 0, 30 - 5.0f * static_cast<float>(index)});
  SceneObject& o = scene.createObject("Strip", &layer);
  // A strip of sky things (clouds) hangs lower than the hills, so that it shows whole under the
  // top bar.
  const float y = grounded ? kGroundY + l.baseY * 1.4f : kGroundY - 2.5f;
  o.transform().setLocalPosition({0, y, 0});
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = l.sprite;
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {kSpan, art::kLayerHeight};
  r.sortingOrder = l.sortingOrder;
  // The strip ends at its base: a plain band below it keeps the sky from showing under the hills
  // when the camera climbs faster than the strip drifts down.
  if (grounded) {
    SceneObject& f = scene.createObject("Fill", &o);
    f.transform().setLocalPosition({0, 0, 0.5f});
    auto& fr = f.addComponent<SpriteRenderer>();
    MeshBuilder mb;
    mb.rect({-kSpan / 2, -kDepth}, {kSpan / 2, 0.02f}, c);
    fr.sprite = mb.build("strip fill");
    fr.sortingOrder = l.sortingOrder;
  }
  return layer;
}
}  // namespace

std::vector<Ref<SceneObject>> addBackgroundSets(Scene& scene, SceneObject& camera) {
  std::vector<Ref<SceneObject>> out;
  for (int i = 0; i < kBackgroundSetCount; ++i) {
    const art::BackgroundSet& look = art::backgroundSet(kArtSet[i]);
    SceneObject& set = scene.createObject("Background " + std::to_string(i), &camera);
    set.transform().setLocalPosition({0, 0, 0});
    SceneObject& sky = scene.createObject("Sky", &set);
    sky.transform().setLocalPosition({0, 0, 40});
    sky.transform().setLocalScale(kSkyScale);
    auto& sr = sky.addComponent<SpriteRenderer>();
    sr.sprite = look.sky;
    sr.sortingOrder = -100;
    sky.addComponent<FillView>().designScale = kSkyScale;
    if (look.sun) {
      SceneObject& sun = scene.createObject("Sun", &set);
      sun.transform().setLocalPosition({look.sunPosition.x * kHalfView.x, look.sunPosition.y * kHalfView.y, 39});
      sun.transform().setLocalScale({1.4f, 1.4f, 1});
      auto& sunR = sun.addComponent<SpriteRenderer>();
      sunR.sprite = look.sun;
      sunR.sortingOrder = -90;
    }
    auto& p = set.addComponent<Paralax>();
    p._cam = &camera;
    // Far to near: later layers drift more, as the ground does.
    for (size_t j = 0; j < look.layers.size(); ++j) p.layers.emplace_back(&strip(scene, set, look.layers[j], static_cast<int>(j)));
    set.setActive(false);
    out.emplace_back(&set);
  }
  return out;
}

}  // namespace um
