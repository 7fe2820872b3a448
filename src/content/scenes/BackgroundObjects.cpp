#include "content/scenes/BackgroundObjects.h"

#include <string>

#include "gameplay/Paralax.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
enum class Skyline { Peaks, Hills, Mesas, Pines, Town, Dunes };

struct SetLook {
  Color skyTop, skyBottom;
  bool night;
  Color far, mid, near;
  Skyline farKind, midKind, nearKind;
};

const SetLook kLooks[kBackgroundSetCount] = {
    {Color::rgb8(84, 164, 236), Color::rgb8(204, 236, 255), false, Color::rgb8(150, 176, 210), Color::rgb8(120, 180, 100),
     Color::rgb8(70, 140, 70), Skyline::Peaks, Skyline::Hills, Skyline::Pines},
    {Color::rgb8(244, 130, 84), Color::rgb8(255, 214, 150), false, Color::rgb8(150, 100, 140), Color::rgb8(170, 110, 80),
     Color::rgb8(90, 60, 60), Skyline::Peaks, Skyline::Hills, Skyline::Hills},
    {Color::rgb8(110, 180, 236), Color::rgb8(250, 228, 180), false, Color::rgb8(220, 170, 120), Color::rgb8(230, 190, 120),
     Color::rgb8(200, 150, 90), Skyline::Mesas, Skyline::Dunes, Skyline::Dunes},
    {Color::rgb8(160, 196, 232), Color::rgb8(232, 242, 252), false, Color::rgb8(220, 230, 245), Color::rgb8(150, 176, 200),
     Color::rgb8(50, 90, 70), Skyline::Peaks, Skyline::Hills, Skyline::Pines},
    {Color::rgb8(14, 18, 50), Color::rgb8(70, 56, 110), true, Color::rgb8(50, 44, 84), Color::rgb8(36, 32, 60),
     Color::rgb8(22, 20, 36), Skyline::Hills, Skyline::Town, Skyline::Pines},
    {Color::rgb8(236, 160, 100), Color::rgb8(255, 222, 170), false, Color::rgb8(200, 110, 80), Color::rgb8(180, 84, 56),
     Color::rgb8(130, 60, 40), Skyline::Mesas, Skyline::Mesas, Skyline::Dunes},
};

constexpr float kTile = 60;     // width of one repeated tile
constexpr float kSpan = 1600;   // drawn width of each layer

float wave(float x, float a, float b) { return std::sin(x * a + b); }

// One tile of a skyline, its ground line at y = base, repeating seamlessly every kTile metres.
SpritePtr skylineTile(Skyline kind, Color c, float base, float height, bool night, int salt) {
  MeshBuilder mb;
  // Deep enough to meet the ground on a downhill view, no deeper: every covered pixel is drawn.
  const float bottom = base - 12;
  const float k = 2 * kPi / kTile;
  std::vector<Vec2> outline;
  switch (kind) {
    case Skyline::Peaks:
      for (int i = 0; i <= 12; ++i) {
        float x = kTile * static_cast<float>(i) / 12 - kTile / 2;
        float y = base + (i % 2 ? height : height * (0.35f + 0.15f * wave(x, k * 2, static_cast<float>(salt))));
        if (i == 0 || i == 12) y = base + height * 0.35f;
        outline.push_back({x, y});
      }
      break;
    case Skyline::Hills:
    case Skyline::Dunes:
      for (int i = 0; i <= 40; ++i) {
        float x = kTile * static_cast<float>(i) / 40 - kTile / 2;
        float s = kind == Skyline::Dunes ? 3.0f : 2.0f;
        outline.push_back({x, base + height * (0.55f + 0.3f * wave(x, k * s, static_cast<float>(salt)) + 0.15f * wave(x, k * 5, 1))});
      }
      break;
    case Skyline::Mesas:
      outline = {{-kTile / 2, base + height * 0.2f}, {-22, base + height * 0.2f}, {-19, base + height}, {-6, base + height},
                 {-3, base + height * 0.3f}, {8, base + height * 0.3f}, {10, base + height * 0.75f}, {20, base + height * 0.75f},
                 {23, base + height * 0.2f}, {kTile / 2, base + height * 0.2f}};
      break;
    case Skyline::Pines:
    case Skyline::Town:
      outline = {{-kTile / 2, base + height * 0.25f}, {kTile / 2, base + height * 0.25f}};
      break;
  }
  std::vector<Vec2> poly = outline;
  poly.push_back({kTile / 2, bottom});
  poly.push_back({-kTile / 2, bottom});
  mb.polygon(poly, c);
  if (kind == Skyline::Peaks && !night) {
    // Snow caps on the high points.
    for (size_t i = 1; i + 1 < outline.size(); i += 2) {
      Vec2 p = outline[i];
      mb.triangle(p, p + Vec2{-1.6f, -height * 0.25f}, p + Vec2{1.6f, -height * 0.25f}, Color::lerp(c, Color::white(), 0.75f));
    }
  }
  if (kind == Skyline::Pines) {
    for (int i = 0; i < 14; ++i) {
      float x = -kTile / 2 + 2 + static_cast<float>(i) * 4.1f + 1.2f * wave(static_cast<float>(i), 1.7f, static_cast<float>(salt));
      float h = height * (0.6f + 0.3f * (0.5f + 0.5f * wave(static_cast<float>(i), 2.3f, 0.5f)));
      float y = base + height * 0.2f;
      mb.rect({x - 0.15f, y}, {x + 0.15f, y + 0.8f}, Color::lerp(c, Color::black(), 0.3f));
      mb.triangle({x - 1.3f, y + 0.6f}, {x + 1.3f, y + 0.6f}, {x, y + h}, c);
      mb.triangle({x - 1.0f, y + h * 0.45f}, {x + 1.0f, y + h * 0.45f}, {x, y + h * 1.1f}, Color::lerp(c, Color::white(), 0.08f));
    }
  }
  if (kind == Skyline::Town) {
    for (int i = 0; i < 9; ++i) {
      float x = -kTile / 2 + 1 + static_cast<float>(i) * 6.6f;
      float w = 3.5f + 1.5f * (0.5f + 0.5f * wave(static_cast<float>(i), 1.3f, 2));
      float h = height * (0.5f + 0.5f * (0.5f + 0.5f * wave(static_cast<float>(i), 2.9f, 1)));
      float y = base + height * 0.2f;
      mb.rect({x, y}, {x + w, y + h}, c);
      for (float wy = y + 1; wy < y + h - 1; wy += 1.4f)
        for (float wx = x + 0.6f; wx < x + w - 0.6f; wx += 1.2f)
          if (wave(wx * 3.1f + wy, 1.0f, static_cast<float>(i)) > 0.1f)
            mb.rect({wx, wy}, {wx + 0.5f, wy + 0.6f}, night ? Color::rgb8(255, 220, 120) : Color::lerp(c, Color::white(), 0.3f));
    }
  }
  return mb.build("skyline");
}

SpritePtr skySprite(const SetLook& look) {
  MeshBuilder mb;
  // Just larger than the view: a software renderer pays for every pixel a triangle spans.
  mb.quad({-26, 15}, {-26, -15}, {26, -15}, {26, 15}, look.skyTop, look.skyBottom, look.skyBottom, look.skyTop);
  if (look.night) {
    mb.radialGradient({14, 8}, 4.0f, Color{1, 1, 0.9f, 0.35f}, Color{1, 1, 0.9f, 0});
    mb.circle({14, 8}, 1.6f, Color::rgb8(250, 248, 230));
    mb.circle({14.6f, 8.4f}, 1.4f, look.skyTop);  // a crescent
    for (int i = 0; i < 60; ++i) {
      float x = -40 + static_cast<float>((i * 37) % 80), y = -2 + static_cast<float>((i * 53) % 30) * 0.6f;
      mb.circle({x, y}, 0.06f + 0.04f * static_cast<float>(i % 3), Color{1, 1, 1, 0.8f});
    }
  } else {
    mb.radialGradient({12, 7}, 5.0f, Color{1, 1, 0.8f, 0.5f}, Color{1, 1, 0.8f, 0});
    mb.circle({12, 7}, 1.8f, Color::rgb8(255, 240, 150));
    // Clouds low enough to be seen whole under the top bar (the view's top is about 10 units up,
    // the bar covers 2). Opaque, and the flat base runs only between the side puffs' centres, so
    // no square corner pokes out; translucent pieces would show their overlaps as lighter shapes.
    const Vec2 clouds[] = {{-12, 5.2f}, {2, 5.0f}, {19, 4.4f}};
    const Color w = Color::lerp(look.skyBottom, Color::white(), 0.85f);
    for (Vec2 c : clouds) {
      mb.circle(c, 1.3f, w);
      mb.circle(c + Vec2{1.4f, -0.3f}, 1.0f, w);
      mb.circle(c + Vec2{-1.4f, -0.3f}, 1.0f, w);
      mb.rect(c + Vec2{-1.4f, -1.3f}, c + Vec2{1.4f, -0.3f}, w);
    }
  }
  return mb.build("sky");
}

SceneObject& layer(Scene& scene, SceneObject& parent, const std::string& name, SpritePtr tile, int order, float z) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition({0, 0, z});
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(tile);
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {kSpan, r.sprite->size().y};
  r.sortingOrder = order;
  return o;
}
}  // namespace

std::vector<Ref<SceneObject>> addBackgroundSets(Scene& scene, SceneObject& camera) {
  std::vector<Ref<SceneObject>> out;
  for (int i = 0; i < kBackgroundSetCount; ++i) {
    const SetLook& look = kLooks[i];
    SceneObject& set = scene.createObject("Background " + std::to_string(i), &camera);
    set.transform().setLocalPosition({0, 0, 0});
    SceneObject& sky = scene.createObject("Sky", &set);
    sky.transform().setLocalPosition({0, 0, 40});
    auto& sr = sky.addComponent<SpriteRenderer>();
    sr.sprite = skySprite(look);
    sr.sortingOrder = -40;
    auto& p = set.addComponent<Paralax>();
    p._cam = &camera;
    // Farther layers sit higher on the screen and drift less.
    p.layers.emplace_back(&layer(scene, set, "Far", skylineTile(look.farKind, look.far, -0.5f, 7.0f, look.night, i), -30, 30));
    p.layers.emplace_back(&layer(scene, set, "Mid", skylineTile(look.midKind, look.mid, -1.5f, 4.0f, look.night, i + 7), -25, 20));
    p.layers.emplace_back(&layer(scene, set, "Near", skylineTile(look.nearKind, look.near, -2.0f, 3.0f, look.night, i + 13), -20, 10));
    set.setActive(false);
    out.emplace_back(&set);
  }
  return out;
}

}  // namespace um
