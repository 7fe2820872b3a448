#include "content/ui/TallScreenScale.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um {

namespace {
constexpr float kReferenceHeight = 720;
constexpr float kMargin = 16;  // canvas units kept free at the screen's sides
constexpr float kRowGap = 12;
}  // namespace

void TallScreenScale::start() {
  auto* rt = gameObject().getComponent<ui::RectTransform>();
  if (!rt) return;
  baseWidth_ = rt->sizeDelta.x;
  baseHeight_ = rt->sizeDelta.y;
  for (ui::Text* t : gameObject().getComponentsInChildren<ui::Text>(true)) fonts_.push_back({t, t->fontSize});
  if (twoRows) {
    float left = 0, right = 0;
    for (SceneObject* c : gameObject().children()) {
      auto* r = c->getComponent<ui::RectTransform>();
      if (!r || r->anchorMin != r->anchorMax) continue;  // only controls placed at a point move
      const bool isRight = r->anchorMin.x > 0.5f;
      children_.push_back({r, r->anchoredPosition.y, isRight});
      float extent = isRight ? r->sizeDelta.x - r->anchoredPosition.x : r->anchoredPosition.x + r->sizeDelta.x;
      (isRight ? right : left) = std::max(isRight ? right : left, extent);
    }
    rowWidth_ = std::max(left, right) + kRowGap;
  }
  ready_ = true;
  update();
}

void TallScreenScale::update() {
  if (!ready_) return;
  auto* rt = gameObject().getComponent<ui::RectTransform>();
  ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return;
  const Vec2 size = canvas->size();
  float k = std::clamp(size.y / kReferenceHeight, 1.0f, maxScale);
  const float width = twoRows && k > 1 ? rowWidth_ : baseWidth_;
  if (width > 0) k = std::max(1.0f, std::min(k, (size.x - kMargin) / width));
  k = std::floor(k * 20) / 20;  // whole steps, so a text's size settles instead of creeping
  if (k != applied_) apply(k);
}

void TallScreenScale::apply(float k) {
  applied_ = k;
  gameObject().transform().setLocalScale({k, k, 1});
  for (const Font& f : fonts_) f.text->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.size) * k)));
  if (!twoRows) return;
  auto* rt = gameObject().getComponent<ui::RectTransform>();
  const bool split = k > 1;
  rt->sizeDelta = split ? Vec2{rowWidth_, baseHeight_ * 2} : Vec2{baseWidth_, baseHeight_};
  // Each row keeps the bar's own height; the left controls take the upper one.
  for (const Child& c : children_)
    c.rect->anchoredPosition.y = split ? c.y + (c.right ? -baseHeight_ / 2 : baseHeight_ / 2) : c.y;
}

}  // namespace um
