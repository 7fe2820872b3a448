/*
 * Flattens the tree of rectangles under a canvas into a list of graphics in draw order, each with
 * its screen rectangle, clip, alpha and raycast flag. Drawing runs through that list forwards and
 * ray casting backwards, so both agree on what is on top. The list is kept between calls together
 * with a record of the values it was built from, and is rebuilt when a comparison finds a
 * difference. Canvas coordinates have y pointing up from the bottom left, screen coordinates y
 * pointing down from the top left.
 */
#include "platform/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextEngine.h"

namespace um::ui {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

// At least one pixel each way, so a zero size cannot make the scale zero, which size() and
// screenToCanvas() divide by.
void Canvas::setScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

// The smaller ratio wins: with the default reference, 1024 x 768 gives 1.067 by height and 0.8 by
// width, so the scale is 0.8 and the canvas measures 1280 x 960 units.
float Canvas::scaleFactor() const {
  float byHeight = static_cast<float>(screenH_) / referenceResolution.y;
  if (!keepReferenceWidth || referenceResolution.x <= 0) return byHeight;
  return std::min(byHeight, static_cast<float>(screenW_) / referenceResolution.x);
}

Vec2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(screenW_) / k, static_cast<float>(screenH_) / k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
  float k = scaleFactor();
  return {s.x / k, (screenH_ - s.y) / k};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  float k = scaleFactor();
  return {p.x * k, screenH_ - p.y * k};
}

Rect Canvas::canvasToScreen(const Rect& r) const {
  float k = scaleFactor();
  // The flip turns the rectangle's upper edge, y + height, into the screen's top: at scale 1 on a
  // 720 pixel screen, y 100 with height 50 starts at 570.
  return {r.x * k, screenH_ - (r.y + r.height) * k, r.width * k, r.height * k};
}

// The origin of the root's local rectangle is its centre, so the offset of half the size puts its
// lower left corner at canvas (0, 0).
RectTransform::Frame Canvas::rootFrame() const {
  Vec2 sz = size();
  RectTransform::Frame f;
  f.offset = {sz.x * 0.5f, sz.y * 0.5f};
  f.local = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
  return f;
}

TextEngine& Canvas::textEngine() {
  if (!text_) text_ = std::make_unique<TextEngine>();
  return *text_;
}

Painter& Canvas::painter() {
  if (!painter_) painter_ = std::make_unique<Painter>();
  return *painter_;
}

// Both objects are made again on demand, so the next draw starts with new ones.
void Canvas::releaseTextures() {
  painter_.reset();
  text_.reset();
}

void Canvas::collect(std::vector<Item>& out) const {
  const std::vector<Item>& kept = layout();
  // A caller may pass the kept list itself, which then needs no copy.
  if (&out != &kept) out = kept;
}

Canvas::RectState Canvas::stateOf(const RectTransform& rt) {
  return {&rt, rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, rt.transform().localScale()};
}

Canvas::GroupState Canvas::stateOf(const CanvasGroup& g) { return {&g, g.alpha, g.blocksRaycasts}; }

bool Canvas::layoutCurrent() const {
  // The tree count first: while it holds, every object and component recorded is still alive.
  if (!layoutKept_ || layoutHierarchy_ != gameObject().treeChanges()) return false;
  if (layoutW_ != screenW_ || layoutH_ != screenH_ || !(layoutReference_ == referenceResolution) ||
      layoutKeepWidth_ != keepReferenceWidth)
    return false;
  // These pointers are followed only after the tree count above has matched; testing them earlier
  // could touch destroyed objects.
  for (const RectState& r : rectStates_)
    if (!(stateOf(*r.rect) == r)) return false;
  for (const GroupState& g : groupStates_)
    if (!(stateOf(*g.group) == g)) return false;
  return true;
}

// The returned reference is to the kept list, so a later call that rebuilds it invalidates
// iterators and items held by the caller.
const std::vector<Canvas::Item>& Canvas::layout() const {
  if (layoutCurrent()) return layout_;
  layout_.clear();
  rectStates_.clear();
  groupStates_.clear();
  layoutKept_ = true;
  layoutHierarchy_ = gameObject().treeChanges();
  layoutW_ = screenW_;
  layoutH_ = screenH_;
  layoutReference_ = referenceResolution;
  layoutKeepWidth_ = keepReferenceWidth;
  Rect screen{0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
  SceneObject& root = gameObject();
  if (!root.activeInHierarchy()) return layout_;
  RectTransform::Frame f = rootFrame();
  // Graphics on the canvas object itself come first, beneath all children, with full alpha and no
  // clip.
  for (auto& c : root.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
      layout_.push_back({g, canvasToScreen(f.canvasRect()), screen, false, 1, true});
  for (SceneObject* ch : root.children()) collectNode(*ch, f, screen, false, 1, true, layout_);
  return layout_;
}

namespace {
enum : uint8_t { kRect = 1, kCanvas = 2, kGroup = 4, kMask = 8, kGraphic = 16 };
}  // namespace

// The key is the object's dynamic type, so the casts run once per class. Kinds are bits because
// one class may match several.
uint8_t Canvas::kindOf(const Component& c) const {
  const std::type_info* type = &typeid(c);
  for (const KnownKind& k : kinds_)
    if (k.type == type) return k.kind;
  const Component* p = &c;
  uint8_t kind = (dynamic_cast<const RectTransform*>(p) ? kRect : 0) | (dynamic_cast<const Canvas*>(p) ? kCanvas : 0) |
                 (dynamic_cast<const CanvasGroup*>(p) ? kGroup : 0) | (dynamic_cast<const RectMask*>(p) ? kMask : 0) |
                 (dynamic_cast<const Graphic*>(p) ? kGraphic : 0);
  kinds_.push_back({type, kind});
  return kind;
}

void Canvas::collectNode(SceneObject& obj, const RectTransform::Frame& parent, Rect clip, bool clipped, float alpha,
                         bool blocks, std::vector<Item>& out) const {
  if (!obj.activeInHierarchy()) return;
  RectTransform* rt = nullptr;
  uint8_t all = 0;
  for (auto& c : obj.components()) {
    uint8_t k = kindOf(*c);
    if (!rt && (k & kRect)) rt = static_cast<RectTransform*>(c.get());  // known by its kind
    all |= k;
  }
  // Returning here also leaves out everything below: a nested canvas lays out its own tree, and
  // without a rectangle the children have no parent frame.
  if (!rt || (all & kCanvas)) return;  // not part of this canvas's layout
  rectStates_.push_back(stateOf(*rt));
  RectTransform::Frame f = rt->frameIn(parent);
  Rect screenRect = canvasToScreen(f.canvasRect());
  bool mask = false;
  // Groups are applied before the object's graphics are listed, so they affect those as well as
  // the children. Alphas multiply: 0.5 inside 0.5 gives 0.25. One group that lets pointers through
  // does so for its whole subtree.
  if (all & (kGroup | kMask)) {
    for (auto& c : obj.components()) {
      Component* comp = c.get();
      if (!comp->enabled()) continue;
      uint8_t k = kindOf(*comp);
      if (k & kGroup) {
        auto* g = static_cast<CanvasGroup*>(comp);
        groupStates_.push_back(stateOf(*g));
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
      } else if (k & kMask) {
        mask = true;
      }
    }
  }
  if (all & kGraphic)
    for (auto& c : obj.components())
      if (kindOf(*c) & kGraphic)
        if (auto* g = static_cast<Graphic*>(c.get()); g->enabled()) out.push_back({g, screenRect, clip, clipped, alpha, blocks});
  // Set after the object's own graphics were listed, so a mask clips only its children. The first
  // mask replaces the clip; a nested one can only narrow it.
  if (mask) {
    clip = clipped ? Rect::intersect(clip, screenRect) : screenRect;
    clipped = true;
  }
  for (SceneObject* ch : obj.children()) collectNode(*ch, f, clip, clipped, alpha, blocks, out);
}

void Canvas::draw(SDL_Renderer* renderer) {
  drawn_ = 0;
  if (!renderer || !isActiveAndEnabled()) return;
  int w = 0, h = 0;
  // Must precede layout(), which compares the screen size to decide whether the kept list still
  // holds.
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) setScreenSize(w, h);
  const std::vector<Item>& items = layout();
  TextEngine& text = textEngine();
  text.beginFrame(renderer);
  Painter& paint = painter();
  paint.beginFrame(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  DrawContext ctx;
  ctx.renderer = renderer;
  ctx.canvas = this;
  ctx.text = &text;
  ctx.painter = &paint;
  ctx.scale = scaleFactor();
  bool clipOn = false;
  Rect current{};
  for (const Item& it : items) {
    if (it.alpha <= 0) continue;
    if (it.clipped) {
      if (it.clip.width <= 0 || it.clip.height <= 0) continue;
      // The renderer's clip is changed only when it differs from the last one set, so neighbours
      // under one mask share a single call.
      if (!clipOn || !(current == it.clip)) {
        SDL_Rect r{static_cast<int>(it.clip.x), static_cast<int>(it.clip.y), static_cast<int>(it.clip.width + 0.5f),
                   static_cast<int>(it.clip.height + 0.5f)};
        SDL_RenderSetClipRect(renderer, &r);
        clipOn = true;
        current = it.clip;
      }
    } else if (clipOn) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipOn = false;
    }
    ctx.alpha = it.alpha;
    ctx.clip = it.clip;
    ctx.clipped = it.clipped;
    it.graphic->draw(ctx, it.screen);
    ++drawn_;
  }
  // Leaves no clip behind for whatever draws next on this renderer.
  if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
  text.endFrame();
  paint.endFrame();
}

std::vector<Graphic*> Canvas::raycastAll(Vec2 screen) const {
  std::vector<Graphic*> hits;
  if (!isActiveAndEnabled()) return hits;
  const std::vector<Item>& items = layout();
  // Last drawn is topmost, hence the backward walk; the test before the decrement ends it cleanly
  // at index 0 and on an empty list.
  for (size_t i = items.size(); i-- > 0;) {
    const Item& it = items[i];
    if (!it.graphic->raycastTarget || !it.blocksRaycasts || !it.graphic->isActiveAndEnabled()) continue;
    if (it.clipped && !it.clip.contains(screen)) continue;
    // The plain rectangle test comes first, so the graphic's own hit() is asked only about points
    // inside it.
    if (!it.screen.contains(screen) || !it.graphic->hit(screen, it.screen)) continue;
    hits.push_back(it.graphic);
  }
  return hits;
}

Graphic* Canvas::raycast(Vec2 screen) const {
  auto hits = raycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace um::ui
