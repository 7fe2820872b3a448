// Drawing through a software renderer on a surface: what lands in the pixels.
#include <SDL.h>

#include "UiFixture.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/Painter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/VectorSprite.h"

using namespace um;
using namespace um::ui;
using um::ui::test::UiFixture;

namespace {

struct Pixels {
  int r, g, b, a;
};

class DrawTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    canvas->releaseTextures();  // before their renderer goes
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    canvas->draw(renderer);
    SDL_RenderPresent(renderer);
  }
  Pixels at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Counts pixels in a screen rectangle that satisfy a test.
  template <class F>
  int count(Rect r, F&& f) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (f(at(x, y))) ++n;
    return n;
  }
  Text& label(const std::string& text, Vec2 pos, Vec2 size, int fontSize) {
    RectTransform& rt = widget("Label", {0, 1}, pos, size, false);
    Text& t = rt.gameObject().addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

bool isLime(Pixels p) { return p.g > 200 && p.r < 60 && p.b < 60; }
bool isRed(Pixels p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool isWhite(Pixels p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool lit(Pixels p) { return p.r + p.g + p.b > 100; }

}  // namespace

TEST_F(DrawTest, CanvasTakesTheRendererSize) {
  draw();
  EXPECT_EQ(canvas->screenWidth(), 640);
  EXPECT_EQ(canvas->screenHeight(), 360);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

TEST_F(DrawTest, MarkupColoursReachThePixels) {
  // Upper-left label over the left half: "MMM" white, then " $" in lime, on one line.
  Text& t = label("MMMM<color=lime>MMMM</color><color=red>MMMM</color>", {0, 0}, {1280, 200}, 80);
  t.horizontalOverflow = WrapMode::Overflow;
  draw();
  Rect band{0, 0, 640, 100};
  EXPECT_GT(count(band, isWhite), 200);
  EXPECT_GT(count(band, isLime), 200);
  EXPECT_GT(count(band, isRed), 200);
  // Lime sits right of the white part and left of the red.
  auto firstX = [&](auto pred) {
    for (int x = 0; x < 640; ++x)
      for (int y = 0; y < 100; ++y)
        if (pred(at(x, y))) return x;
    return -1;
  };
  EXPECT_LT(firstX(isWhite), firstX(isLime));
  EXPECT_LT(firstX(isLime), firstX(isRed));
}

TEST_F(DrawTest, AlignmentPlacesTheBlock) {
  struct Case {
    TextAnchor anchor;
    bool left, top;
  } cases[] = {{TextAnchor::UpperLeft, true, true},
               {TextAnchor::LowerRight, false, false},
               {TextAnchor::UpperRight, false, true},
               {TextAnchor::LowerLeft, true, false}};
  Text& t = label("Hi", {0, 0}, {1280, 720}, 60);
  for (const Case& c : cases) {
    t.alignment = c.anchor;
    draw();
    int tl = count({0, 0, 320, 180}, lit), br = count({320, 180, 320, 180}, lit);
    int tr = count({320, 0, 320, 180}, lit), bl = count({0, 180, 320, 180}, lit);
    int want = c.left ? (c.top ? tl : bl) : (c.top ? tr : br);
    EXPECT_GT(want, 50) << static_cast<int>(c.anchor);
    EXPECT_EQ(tl + tr + bl + br, want) << static_cast<int>(c.anchor);
  }
  t.alignment = TextAnchor::MiddleCenter;
  draw();
  EXPECT_GT(count({260, 150, 120, 60}, lit), 50);
}

TEST_F(DrawTest, WrappingBreaksLinesAndBestFitShrinks) {
  Text& t = label("one two three four five six seven eight nine ten", {0, 0}, {300, 720}, 40);
  draw();
  EXPECT_GT(t.lineCount(), 3);
  t.horizontalOverflow = WrapMode::Overflow;
  t.fitToBox = false;
  draw();
  EXPECT_EQ(t.lineCount(), 1) << "an overflowing text that may spill stays on one line";
  // Fitted, no readable size fits one line of the narrow box, so it wraps, as the tall box allows.
  t.fitToBox = true;
  draw();
  EXPECT_GT(t.lineCount(), 1);
  EXPECT_GE(t.renderedFontSize(), Text::kReadableSize);
  // Thai has no spaces: it breaks between characters, never inside a mark.
  t.horizontalOverflow = WrapMode::Wrap;
  t.text = "สวัสดีครับยินดีต้อนรับสู่เกมของเรา";
  draw();
  EXPECT_GT(t.lineCount(), 1);
  EXPECT_GT(count({0, 0, 150, 360}, lit), 50);

  Text& fit = label("A long line that must shrink to fit", {0, -400}, {400, 60}, 14);
  fit.resizeTextForBestFit = true;
  fit.resizeTextMinSize = 8;
  fit.resizeTextMaxSize = 60;
  fit.horizontalOverflow = WrapMode::Overflow;
  draw();
  EXPECT_GE(fit.renderedFontSize(), 8);
  EXPECT_LT(fit.renderedFontSize(), 40);
  EXPECT_LE(fit.preferredWidth() * fit.renderedFontSize() / 14.0f, 400 + 20.0f);
}

TEST_F(DrawTest, CachedRunsAreReusedAndChangedTextRelaysOut) {
  Text& t = label("Score: 100", {0, 0}, {1280, 100}, 40);
  draw();
  size_t cached = canvas->textEngine().cachedTextures();
  EXPECT_GE(cached, 1u);
  draw();
  EXPECT_EQ(canvas->textEngine().cachedTextures(), cached);
  t.text = "Score: 200";
  draw();
  EXPECT_GT(canvas->textEngine().cachedTextures(), cached);
}

TEST_F(DrawTest, ImagesFillRoundAndOutline) {
  RectTransform& rt = widget("Bar", {0, 1}, {0, 0}, {400, 100});
  Image& img = *rt.gameObject().getComponent<Image>();
  img.color = Color::red();
  draw();
  EXPECT_EQ(count({0, 0, 200, 50}, isRed), 200 * 50);
  img.type = ImageType::Filled;
  img.fillAmount = 0.5f;
  draw();
  EXPECT_EQ(count({0, 0, 100, 50}, isRed), 100 * 50);
  EXPECT_EQ(count({100, 0, 100, 50}, isRed), 0);
  img.fillMethod = FillMethod::Vertical;  // from the bottom
  draw();
  EXPECT_EQ(count({0, 0, 200, 25}, isRed), 0);
  EXPECT_EQ(count({0, 25, 200, 25}, isRed), 200 * 25);
  img.fillMethod = FillMethod::Radial360;
  img.fillAmount = 0.25f;  // a quarter from the bottom, clockwise: the lower-left quarter
  draw();
  EXPECT_GT(count({10, 27, 85, 20}, isRed), 85 * 20 * 9 / 10);
  EXPECT_EQ(count({105, 0, 90, 50}, isRed), 0);
  img.fillAmount = 0;
  draw();
  EXPECT_EQ(count({0, 0, 200, 50}, isRed), 0);

  // Rounded corners leave the very corner dark; an outline lights pixels just outside.
  img.type = ImageType::Simple;
  img.cornerRadius = 40;
  rt.anchoredPosition = {100, -100};
  auto& outline = rt.gameObject().addComponent<Outline>();
  outline.effectColor = Color::white();
  outline.effectDistance = {6, -6};
  draw();
  Rect r = rt.screenRect();
  EXPECT_FALSE(isRed(at(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1)));
  EXPECT_TRUE(isRed(at(static_cast<int>(r.center().x), static_cast<int>(r.center().y))));
  EXPECT_TRUE(isWhite(at(static_cast<int>(r.center().x), static_cast<int>(r.y) - 2)));
}

TEST_F(DrawTest, VectorSpritesFitTheirRectangle) {
  // A sprite 2 x 1 units: red on the left half, blue on the right.
  auto sprite = std::make_shared<VectorSprite>();
  auto quad = [&](float x0, float x1, Color c) {
    int base = static_cast<int>(sprite->vertices.size());
    for (Vec2 p : {Vec2{x0, 0}, Vec2{x1, 0}, Vec2{x1, 1}, Vec2{x0, 1}}) sprite->vertices.push_back({p, c});
    sprite->indices.insert(sprite->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  quad(0, 1, Color::red());
  quad(1, 2, Color{0, 0, 1, 1});
  sprite->computeBounds();
  RectTransform& rt = widget("Icon", {0, 1}, {0, 0}, {10, 10});
  Image& img = *rt.gameObject().getComponent<Image>();
  img.vectorSprite = sprite;
  img.pixelsPerUnit = 200;
  img.setNativeSize();
  EXPECT_EQ(rt.sizeDelta, (Vec2{400, 200}));
  draw();  // 200 x 100 pixels at this scale
  auto blue = [](Pixels p) { return p.b > 200 && p.r < 60; };
  EXPECT_GT(count({0, 0, 100, 100}, isRed), 100 * 100 * 95 / 100);
  EXPECT_GT(count({100, 0, 100, 100}, blue), 100 * 100 * 95 / 100);
  EXPECT_EQ(count({200, 0, 100, 100}, lit), 0);
  // A tint multiplies; the same picture again comes from the cache.
  img.color = Color{1, 1, 1, 0};
  draw();
  EXPECT_EQ(count({0, 0, 200, 100}, lit), 0);
  size_t cached = canvas->painter().cachedTextures();
  img.color = Color::white();
  draw();
  draw();
  EXPECT_EQ(canvas->painter().cachedTextures(), cached);
  // Kept in proportion inside a square.
  img.preserveAspect = true;
  rt.sizeDelta = {400, 400};
  draw();
  EXPECT_EQ(count({0, 0, 200, 40}, lit), 0);
  EXPECT_GT(count({0, 60, 200, 80}, lit), 200 * 80 * 95 / 100);
}

TEST_F(DrawTest, SoftShadowsShowAroundAndEvenlyThroughSeeThroughPanels) {
  canvas->setScreenSize(640, 360);
  for (float alpha : {1.0f, 0.9f, 0.6f}) {
    SCOPED_TRACE(alpha);
    RectTransform& rt = widget("Panel", {0, 1}, {100, -100}, {400, 300});
    Image& img = *rt.gameObject().getComponent<Image>();
    img.color = Color{0.2f, 0.4f, 1.0f, alpha};
    img.cornerRadius = 20;
    auto& sh = rt.gameObject().addComponent<Shadow>();
    sh.effectColor = Color::white();
    sh.effectDistance = {0, -8};
    sh.blur = 30;
    draw();
    Rect r = rt.screenRect();  // 200 x 150 pixels at (50, 50)
    auto at2 = [&](float x, float y) { return at(static_cast<int>(x), static_cast<int>(y)); };
    // Below the panel the shadow lights the black background; far away nothing.
    EXPECT_GT(at2(r.center().x, r.yMax() + 3).r, 40);
    EXPECT_EQ(at2(r.center().x, r.yMax() + 40).r, 0);
    // Inside, near a corner and in the middle, the panel looks the same.
    Pixels corner = at2(r.x + 14, r.y + 14), middle = at2(r.center().x, r.center().y);
    EXPECT_NEAR(corner.r, middle.r, 3);
    EXPECT_NEAR(corner.b, middle.b, 3);
    engine.activeScene().destroy(rt.gameObject());
    frame();
  }
}

TEST_F(DrawTest, MasksAndGroupsClipAndFade) {
  RectTransform& view = widget("View", {0, 1}, {0, 0}, {200, 200}, false);
  view.gameObject().addComponent<RectMask>();
  RectTransform& big = widget(view.gameObject(), "Big", {0, 1}, {0, 0}, {1000, 1000});
  big.gameObject().getComponent<Image>()->color = Color::red();
  draw();
  EXPECT_EQ(count({0, 0, 100, 100}, isRed), 100 * 100);
  EXPECT_EQ(count({100, 0, 100, 100}, isRed), 0);
  auto& group = view.gameObject().addComponent<CanvasGroup>();
  group.alpha = 0;
  draw();
  EXPECT_EQ(count({0, 0, 100, 100}, isRed), 0);
}

// Where pictures share atlas pages (OpenGL), the interface must look as it does drawn from
// textures of their own: each picture found at its place in its page, fills drawn from the page's
// white patch in their own colours, a faded run faded; and a picture whose page was taken back for
// others while it was not drawn is made again, not drawn from what now lies there.
TEST_F(DrawTest, TheAtlasDrawsWhatTexturesOfTheirOwnDraw) {
  canvas->setScreenSize(640, 360);
  RectTransform& x = widget("X", {0, 1}, {0, 0}, {1280, 720}, false);
  RectTransform& panel = widget(x.gameObject(), "Panel", {0, 1}, {60, -60}, {500, 260});
  Image& body = *panel.gameObject().getComponent<Image>();
  body.color = Color{0.2f, 0.5f, 0.9f, 0.8f};
  body.cornerRadius = 24;
  auto& sh = panel.gameObject().addComponent<Shadow>();
  sh.effectColor = Color{0, 0, 0, 0.6f};
  sh.effectDistance = {0, -10};
  sh.blur = 24;
  auto& ring = panel.gameObject().addComponent<Outline>();
  ring.effectColor = Color::white();
  ring.effectDistance = {4, -4};
  RectTransform& pie = widget(x.gameObject(), "Pie", {0, 1}, {620, -60}, {200, 200});
  Image& pieImg = *pie.gameObject().getComponent<Image>();
  pieImg.color = Color{1, 0.6f, 0.1f, 0.9f};
  pieImg.type = ImageType::Filled;
  pieImg.fillMethod = FillMethod::Radial360;
  pieImg.fillAmount = 0.7f;
  auto sprite = std::make_shared<VectorSprite>();
  for (Vec2 p : {Vec2{0, 0}, Vec2{2, 0}, Vec2{1, 2}}) sprite->vertices.push_back({p, Color{0.9f, 0.1f, 0.4f, 1}});
  sprite->indices = {0, 1, 2};
  sprite->computeBounds();
  RectTransform& icon = widget(x.gameObject(), "Icon", {0, 1}, {860, -60}, {180, 180});
  icon.gameObject().getComponent<Image>()->vectorSprite = sprite;
  auto text = [&](SceneObject& parent, const std::string& words, Vec2 pos, Vec2 size, int px) -> Text& {
    Text& t = widget(parent, "Label", {0, 1}, pos, size, false).gameObject().addComponent<Text>();
    t.text = words;
    t.fontSize = px;
    return t;
  };
  Text& title = text(x.gameObject(), "Undead Miles", {80, -360}, {700, 90}, 56);
  title.gameObject().addComponent<Outline>().effectColor = Color{0.1f, 0.1f, 0.1f, 1};
  RectTransform& faded = widget(x.gameObject(), "Faded", {0, 1}, {80, -480}, {900, 120}, false);
  faded.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
  text(faded.gameObject(), "half seen 0123", {0, 0}, {900, 120}, 48);
  // Many runs that fill small pages, drawn while X is not.
  RectTransform& y = widget("Y", {0, 1}, {0, 0}, {1280, 720}, false);
  for (int i = 0; i < 40; ++i)
    text(y.gameObject(), "Line " + std::to_string(i), {static_cast<float>(i % 5) * 250, -static_cast<float>(i / 5) * 90}, {250, 90}, 40);

  // Frames on a renderer of their own, with or without an atlas of `page` pixels, showing X or Y.
  auto frames = [&](int page, std::vector<bool> shown) {
    auto d = drawFrames(surface, page, static_cast<int>(shown.size()), SDL_Color{30, 60, 40, 255}, [&](int i) {
      x.gameObject().setActive(shown[static_cast<size_t>(i)]);
      y.gameObject().setActive(!shown[static_cast<size_t>(i)]);
    });
    if (page > 0) {
      EXPECT_GT(d.pages, 0) << "the pictures went to the atlas";
      if (page < TextureAtlas::kPageSize) {
        EXPECT_GT(d.resets, 0u) << "a page was taken back";
      }
    }
    return d.pictures;
  };
  const auto own = frames(0, {true, false});
  // Pictures made after the frame drew from their page are drawn from textures of their own in that
  // frame and from the page in the next.
  const auto shared = frames(TextureAtlas::kPageSize, {true, true, false, false});
  EXPECT_EQ(differing(own[0], shared[0]), 0);
  EXPECT_EQ(differing(own[0], shared[1]), 0);
  EXPECT_EQ(differing(own[1], shared[2]), 0);
  EXPECT_EQ(differing(own[1], shared[3]), 0);
  // Pages of 128 pixels: the runs of Y take back the pages X left, so X is made again.
  const auto small = frames(128, {true, true, false, false, true, true});
  for (size_t i = 0; i < small.size(); ++i) EXPECT_EQ(differing(own[i < 2 || i >= 4 ? 0 : 1], small[i]), 0) << "frame " << i;
}

// A sprite of flat shapes, kept as a picture where pictures share an atlas, must land as its
// shapes do drawn one by one: shapes over shapes exactly, and translucent ones over nothing (the
// picture's own see-through parts) in their own colour, not darkened by the transparency they were
// first blended onto; with the whole sprite tinted half see-through as well. Only rounding differs.
// One that changes size every frame is drawn as shapes and leaves the atlas alone.
TEST_F(DrawTest, AFlatSpriteKeptAsAPictureLandsAsItsShapes) {
  canvas->setScreenSize(640, 360);
  int drawnTimes = 0;
  auto sprite = std::make_shared<Sprite>();
  sprite->flat = true;
  sprite->draw = [&](Painter& p, const Rect& s, Color tint) {
    ++drawnTimes;
    auto quad = [&](float x0, float y0, float x1, float y1, Color c) {
      p.polygon({{s.x + x0 * s.width, s.y + y0 * s.height}, {s.x + x1 * s.width, s.y + y0 * s.height},
                 {s.x + x1 * s.width, s.y + y1 * s.height}, {s.x + x0 * s.width, s.y + y1 * s.height}},
                c * tint);
    };
    quad(0.1f, 0.1f, 0.9f, 0.9f, Color::rgb8(24, 18, 30));     // an outline, as a larger shape beneath
    quad(0.15f, 0.15f, 0.85f, 0.85f, Color::rgb8(230, 160, 40));  // the body
    quad(0.05f, 0.3f, 0.95f, 0.45f, Color{1, 1, 1, 0.3f});        // a faint band, partly over nothing
    p.polygon({{s.x + 0.5f * s.width, s.y}, {s.x + s.width, s.y + s.height}, {s.x, s.y + s.height}},
              Color{0.2f, 0.9f, 0.5f, 0.45f} * tint);  // and a see-through shape over all of it
  };
  RectTransform& icon = widget("Icon", {0, 1}, {100, -100}, {300, 260});
  Image& img = *icon.gameObject().getComponent<Image>();
  img.sprite = sprite;

  // Three frames with or without an atlas; the pictures, and how many pages the atlas ended with.
  auto frames = [&](bool atlas, Color tint, bool grow) {
    img.color = tint;
    auto d = drawFrames(surface, atlas ? TextureAtlas::kPageSize : 0, 3, SDL_Color{40, 90, 200, 255}, [&](int i) {
      icon.sizeDelta = {300.0f + (grow ? 8.0f * static_cast<float>(i) : 0.0f), 260};
    });
    return std::pair{d.pictures, d.pages};
  };
  for (Color tint : {Color::white(), Color{1, 1, 1, 0.5f}}) {
    drawnTimes = 0;
    const auto [own, none] = frames(false, tint, false);
    EXPECT_EQ(drawnTimes, 3) << "drawn as shapes each frame";
    EXPECT_NE(own[0], std::vector<uint32_t>(own[0].size(), own[0][0])) << "the sprite drew something";
    drawnTimes = 0;
    const auto [kept, pages] = frames(true, tint, false);
    EXPECT_EQ(drawnTimes, 2) << "as shapes in the first frame, into a picture in the second";
    EXPECT_GT(pages, 0) << "the picture went to the atlas";
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(largestDifference(own[i], kept[i]), 3) << "tint alpha " << tint.a << ", frame " << i;
      EXPECT_LT(differing(own[i], kept[i]), 640 * 360 / 10) << "tint alpha " << tint.a << ", frame " << i;
    }
  }
  drawnTimes = 0;
  const auto [grown, pages] = frames(true, Color::white(), true);
  EXPECT_EQ(drawnTimes, 3);
  EXPECT_EQ(pages, 0) << "no picture of a size drawn once";
}
