// The game's vector art: every piece exists and has the size its header promises, the background
// tiles repeat with the right period, and a whole scene of it renders into a picture with many
// colours. Set UM_ART_DUMP=<folder> to also write the rendered scenes as PNG files to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/art/Backgrounds.h"
#include "content/art/GroundStyles.h"
#include "content/art/Icons.h"
#include "content/art/Props.h"
#include "content/art/WheelArt.h"
#include "content/art/ZombieArt.h"
#include "content/cars/CarDesigns.h"
#include "content/ui/HudArt.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Painter.h"

namespace um {
namespace {

// Renders the vector art through the real engine and checks the pictures by counting colours, then
// checks the pieces themselves for size, pivot and identity. place() puts one sprite into a scene
// as an object of its own; buildGallery() uses it to compose a whole landscape, and the icon test
// to lay out a close-up. Both scenes follow the same path: load, run one frame, read the frame
// back, count its colours and optionally dump it. Car pictures are instead painted straight onto
// an SDL surface, where their pixels can be compared with the car's paint.
SpriteRenderer& place(Scene& s, const SpritePtr& spr, Vec2 at, int order, float scale = 1, float rot = 0) {
  auto& o = s.createObject(spr ? spr->name : "sprite");
  o.transform().setPosition({at.x, at.y, 0});
  o.transform().setRotation(rot);
  o.transform().setLocalScale({scale, scale, 1});
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = spr;
  r.sortingOrder = order;
  return r;
}

// Two sine waves of different length, never beyond 1.8 up or down. The ground spline and the
// pieces standing on it both use this function, so changing it moves them together.
float groundY(float x) { return 1.2f * std::sin(x * 0.25f) + 0.6f * std::sin(x * 0.61f + 1); }

void buildGallery(Scene& s, int background, int ground) {
  const auto& set = art::backgroundSet(background);
  auto& camObj = s.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().setPosition({0, 3.5f, -10});
  auto& cam = camObj.addComponent<Camera>();
  // Half the view's height: with the camera at 3.5 the picture runs from -2.5 to 9.5, and at 1280
  // x 720 about 10.7 to each side.
  cam.orthographicSize = 6;
  cam.backgroundColor = set.clearColor;
  const float hw = cam.halfWidth(1280, 720), hh = cam.orthographicSize;

  auto& sky = place(s, set.sky, {0, 3.5f}, -100);
  // Scaled by the half extents, so a sky sprite spanning -1 to 1 on both axes fills the view
  // exactly.
  sky.transform().setLocalScale({hw, hh, 1});
  // The sun's position is a fraction of the half view, drawn in by 0.8 to keep it off the edges:
  // an x of 1 lands at about 8.5 of 10.7.
  place(s, set.sun, {set.sunPosition.x * hw * 0.8f, 3.5f + set.sunPosition.y * hh * 0.8f}, -90);
  for (const auto& layer : set.layers) {
    auto& r = place(s, layer.sprite, {0, -1.0f + layer.baseY}, layer.sortingOrder);
    r.drawMode = SpriteDrawMode::Tiled;
    // 80 units wide, so a 32-unit tile repeats two and a half times and the seams between copies
    // are in the picture.
    r.size = {80, art::kLayerHeight};
  }

  auto& shape = s.createObject("ground").addComponent<SplineShape>();
  shape.profile = art::groundStyle(ground);
  // This corner and its partner at the far end lie well below the view's lower edge of -2.5, so
  // the sides and underside of the ground stay out of sight.
  shape.spline.addPoint({-30, -9, 0});
  for (float x = -30; x <= 30; x += 3) {
    // The count before adding is the index of the point about to be added; the corner above has
    // index 0, so the surface starts at 1.
    int k = shape.spline.getPointCount();
    shape.spline.addPoint({x, groundY(x), 0});
    shape.spline.setTangentMode(k, TangentMode::Continuous);
    shape.spline.setLeftTangent(k, {-1, 0, 0});
    shape.spline.setRightTangent(k, {1, 0, 0});
  }
  shape.spline.addPoint({30, -9, 0});

  auto onGround = [](float x, float lift) { return Vec2{x, groundY(x) + lift}; };
  place(s, art::startFlag(), onGround(-9.5f, -0.1f), 5);
  place(s, art::finishFlag(), onGround(9.5f, -0.1f), 5);
  place(s, art::crate(), onGround(-6.5f, 0.45f), 5);
  place(s, art::crate(), onGround(-6.5f, 1.45f), 5, 1, 8);
  place(s, art::tntBox(), onGround(-5.2f, 0.45f), 5);
  place(s, art::barrel(), onGround(-4.0f, 0.5f), 5);
  // The ground height is taken once, at x = 6, so the courses stay level on the slope. Odd rows
  // shift by 0.5, half a brick, to give a running bond.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 3; ++i) place(s, art::brick(), onGround(6.0f, 0.25f) + Vec2{i * 1.0f + (row % 2) * 0.5f - 1, row * 0.5f}, 5);
  // Each zombie is assembled around its torso at order 7: the far arm and leg go behind it at 6,
  // the head, near leg, hat and near arm in front at 8 and 9. Joint heights come from the parts,
  // so each variant hangs together by its own measures.
  for (int v = 0; v < art::kZombieVariants; ++v) {
    const auto& z = art::zombieParts(v);
    Vec2 torso = onGround(-1.5f + v * 1.6f, 1.05f);
    place(s, z.upperArm, torso + Vec2{0.05f, z.shoulderY}, 6, 1, -35);
    place(s, z.thigh, torso + Vec2{0.05f, z.hipY}, 6, 1, 10);
    place(s, z.shin, torso + Vec2{0.1f, z.hipY - 0.36f}, 6);
    place(s, z.torso, torso, 7);
    place(s, z.head, torso + Vec2{-0.05f, z.neckY}, 8, 1, 8);
    if (v != 1) place(s, z.hat, torso + Vec2{-0.05f, z.neckY + 0.2f}, 9, 1, 8);
    place(s, z.thigh, torso + Vec2{-0.05f, z.hipY}, 8, 1, -20);
    place(s, z.shin, torso + Vec2{-0.17f, z.hipY - 0.34f}, 8, 1, -5);
    auto& fore = place(s, z.upperArm, torso + Vec2{-0.05f, z.shoulderY}, 9, 1, -80);
    (void)fore;
    place(s, z.lowerArm, torso + Vec2{-0.36f, z.shoulderY - 0.05f}, 9, 1, -95);
  }
  for (int w = 0; w < art::kWheelLevels; ++w) place(s, art::wheel(w), {-7.5f + w * 1.4f, 8.0f}, 10, 1.1f);
  const SpritePtr icons[] = {art::iconGas(), art::iconNitro(), art::iconTiltLeft(), art::iconTiltRight(),
                             art::iconPause(), art::iconFuel(), art::iconCoin(), art::iconSkull()};
  for (int i = 0; i < 8; ++i) place(s, icons[i], {1.5f + i * 1.15f, 8.0f}, 10, 1.0f);
}

// Samples every third pixel both ways, 102,480 of them at 1280 x 720, and packs red, green and
// blue into one number. Alpha is ignored.
int distinctColours(const Image& img) {
  std::set<uint32_t> seen;
  for (int y = 0; y < img.height; y += 3)
    for (int x = 0; x < img.width; x += 3) {
      const uint8_t* p = img.pixel(x, y);
      seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
  return static_cast<int>(seen.size());
}

void dump(const Image& img, const std::string& name) {
  const char* dir = std::getenv("UM_ART_DUMP");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  // The surface borrows the image's pixels rather than copying them, so the image must outlive it
  // and freeing the surface leaves the pixels alone. SDL takes a non-const pointer, hence the
  // cast.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height, 32,
                                                      img.width * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  IMG_SavePNG(s, (std::filesystem::path(dir) / (name + ".png")).string().c_str());
  SDL_FreeSurface(s);
}

TEST(Art, EveryBackgroundSetRendersWithItsGroundAndProps) {
  for (int b = 0; b < art::kBackgroundCount; ++b) {
    // A new engine for each set, so nothing from the previous background can add to the colour
    // count.
    Engine engine;
    auto& device = engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
    ASSERT_TRUE(device.ok());
    // The modulo runs through the ground styles again when there are more backgrounds than styles.
    engine.loadSceneNow([&](Scene& s) { buildGallery(s, b, b % art::kGroundStyleCount); });
    engine.frame(1.0f / 60);
    Image img = device.readFrame();
    EXPECT_GT(distinctColours(img), 150) << art::backgroundSet(b).name;
    dump(img, "background_" + std::to_string(b));
  }
}

TEST(Art, IconsAndWheelsAtButtonSize) {
  // The interface draws icons about 120 pixels wide: a close look at them.
  Engine engine;
  auto& device = engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 300});
  engine.loadSceneNow([](Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<Camera>();
    // The view is 2.5 units high on 300 pixels, which makes a one-unit icon 120 pixels wide.
    c.orthographicSize = 1.25f;
    c.backgroundColor = Color::rgb8(70, 80, 100);
    const SpritePtr icons[] = {art::iconGas(), art::iconNitro(), art::iconTiltLeft(), art::iconTiltRight(),
                               art::iconPause(), art::iconFuel(), art::iconCoin(), art::iconSkull()};
    for (int i = 0; i < 8; ++i) place(s, icons[i], {-4.6f + i * 1.3f, 0.55f}, 0, 1.0f);
    place(s, art::iconTiltLeft(), {4.8f, -0.6f}, 0, 1.2f);
    place(s, art::iconGas(), {-4.6f, -0.6f}, 0, 1.2f);
    for (int w = 0; w < art::kWheelLevels; ++w) place(s, art::wheel(w), {-3.3f + w * 1.3f, -0.65f}, 0, 1.0f);
  });
  engine.frame(1.0f / 60);
  Image img = device.readFrame();
  EXPECT_GT(distinctColours(img), 100);
  dump(img, "icons");
}

// A car's picture on the menus and panels (race standings, the map, an unlocked car) is painted
// in the colour of that car on the road.
TEST(Art, CarPicturesWearTheirCarsPaint) {
  constexpr int kW = 240, kH = 140;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(carDesigns()[static_cast<size_t>(i)].name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    // Cleared to full transparency, so only pixels the picture itself covers can pass the alpha
    // test below.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    ui::SpriteRef pic = hud::carPicture(i);
    ASSERT_TRUE(pic && pic->draw);
    ui::Painter painter;
    painter.beginFrame(r);
    pic->draw(painter, ui::Rect{0, 0, kW, kH}, Color::white());
    SDL_RenderPresent(r);
    const Color paint = carDesigns()[static_cast<size_t>(i)].paint;
    int painted = 0;
    const auto* px = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Rows are stepped by the surface's pitch, which may be larger than the width times four.
        const uint8_t* p = px + y * surface->pitch + x * 4;
        // Allows 12 steps of 255 either way: a paint channel of 0.5 is 127.5 and accepts 116 to
        // 139.
        auto near = [](uint8_t got, float want) { return std::abs(got - want * 255) <= 12; };
        if (p[3] > 200 && near(p[0], paint.r) && near(p[1], paint.g) && near(p[2], paint.b)) ++painted;
      }
    // One fortieth of the picture, 840 of 33,600 pixels.
    EXPECT_GT(painted, kW * kH / 40);  // most of the body, below its shine
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
}

TEST(Art, BackgroundSetsAreDistinctAndTileSeamlessly) {
  std::set<std::string> names;
  for (const auto& set : art::backgroundSets()) {
    names.insert(set.name);
    ASSERT_TRUE(set.sky && set.sun) << set.name;
    EXPECT_GE(set.layers.size(), 3u) << set.name;
    for (const auto& layer : set.layers) {
      ASSERT_TRUE(layer.sprite);
      EXPECT_GT(layer.sprite->triangleCount(), 10) << layer.sprite->name;
      // One tile: exactly the strip, so tiled copies meet edge to edge.
      EXPECT_NEAR(layer.sprite->boundsMin.y, 0, 1e-4) << layer.sprite->name;
      EXPECT_NEAR(layer.sprite->boundsMax.y, art::kLayerHeight, 1e-4) << layer.sprite->name;
      EXPECT_NEAR(layer.sprite->size().x, 32, 1e-4) << layer.sprite->name;
    }
  }
  // Names were gathered in a set, so two backgrounds sharing a name would leave it short of the
  // count.
  EXPECT_EQ(names.size(), static_cast<size_t>(art::kBackgroundCount));
  // An index past the end gives the last set; comparing addresses shows it is that very object,
  // not a copy.
  EXPECT_EQ(&art::backgroundSet(99), &art::backgroundSets().back());
}

TEST(Art, PiecesHaveThePromisedSizes) {
  struct Case {
    SpritePtr sprite;
    Vec2 size;
    float tolerance;
  } cases[] = {
      {art::crate(), {1, 1}, 0.08f},       {art::tntBox(), {1, 1}, 0.08f},      {art::brick(), {1, 0.5f}, 0.06f},
      {art::wheel(0), {1, 1}, 0.08f},      {art::wheel(5), {1, 1}, 0.08f},      {art::iconGas(), {1, 1}, 0.1f},
      {art::iconPause(), {1, 1}, 0.1f},    {art::iconTiltLeft(), {1, 1}, 0.12f},
  };
  // Sizes are in world units, each with its own tolerance: a crate may measure 0.92 to 1.08 a
  // side.
  for (const auto& c : cases) {
    ASSERT_TRUE(c.sprite);
    EXPECT_NEAR(c.sprite->size().x, c.size.x, c.tolerance) << c.sprite->name;
    EXPECT_NEAR(c.sprite->size().y, c.size.y, c.tolerance) << c.sprite->name;
  }
  EXPECT_NEAR(art::startFlag()->boundsMin.y, -0.12f, 0.05f);  // pivot at the foot (its shadow below)
  // Collects addresses, so two wheel levels sharing one sprite would count once and fail the
  // check.
  std::set<const VectorSprite*> wheels;
  for (int i = 0; i < art::kWheelLevels; ++i) wheels.insert(art::wheel(i).get());
  EXPECT_EQ(wheels.size(), static_cast<size_t>(art::kWheelLevels));
  // A level below zero gives the first wheel, the same sprite and not merely an equal one.
  EXPECT_EQ(art::wheel(-3), art::wheel(0));
  EXPECT_EQ(art::groundStyles().size(), static_cast<size_t>(art::kGroundStyleCount));
  for (int v = 0; v < art::kZombieVariants; ++v) {
    const auto& z = art::zombieParts(v);
    for (const SpritePtr& p : {z.head, z.torso, z.upperArm, z.lowerArm, z.thigh, z.shin, z.hat}) ASSERT_TRUE(p);
    EXPECT_LT(z.upperArm->boundsMax.y, 0.12f);  // limbs hang below their pivot (round top and outline)
  }
}

}  // namespace
}  // namespace um
