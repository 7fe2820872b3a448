/*
 * start() records the group's designed size, font sizes and child positions, then runs the first
 * update(). Each later update() derives a scale from the current canvas size and calls apply()
 * only when the scale or the wrapping changes. apply() works from the recorded values, not from
 * the present ones, so repeated resizes do not add up and a return to scale 1 restores the
 * designed layout.
 */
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
constexpr float kCellGap = 40;  // between wrapped rows of cells, so each row reads as its own
}  // namespace

// Texts and children are gathered once, here: those added later are not adjusted, and those
// recorded must outlive this component's updates.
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
      // How far the control reaches inwards from its own edge, given a pivot on that edge: 100
      // wide at x -20 on the right gives 120.
      float extent = isRight ? r->sizeDelta.x - r->anchoredPosition.x : r->anchoredPosition.x + r->sizeDelta.x;
      (isRight ? right : left) = std::max(isRight ? right : left, extent);
    }
    // Both rows share one width, that of the longer side.
    rowWidth_ = std::max(left, right) + kRowGap;
  }
  if (wrapColumns > 0) {
    for (SceneObject* c : gameObject().children())
      if (auto* r = c->getComponent<ui::RectTransform>()) {
        cells_.push_back(r);
        cellPositions_.push_back(r->anchoredPosition);
      }
    if (cells_.size() > 1) {
      const int n = static_cast<int>(cells_.size());
      const int columns = std::min(wrapColumns, n);
      // Rounded up, so 5 cells in 2 columns take 3 rows.
      const int rows = (n + columns - 1) / columns;
      const Vec2 cell = cells_[0]->sizeDelta;
      // The first two cells set the spacing for the whole grid, so the row must be evenly spaced.
      cellPitch_ = cellPositions_[1].x - cellPositions_[0].x;
      gridWidth_ = static_cast<float>(columns - 1) * cellPitch_ + cell.x;
      gridHeight_ = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * kCellGap;
    }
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
  // A canvas 960 high gives 960 / 720 = 1.33, which step() lowers to 1.3.
  const float tall = std::clamp(size.y / kReferenceHeight, 1.0f, maxScale);
  auto step = [](float k) { return std::floor(k * 20) / 20; };  // whole steps, so a text's size settles
  float k = tall;
  // The split bar is measured by its longer row, since splitting is what makes room to grow.
  const float width = twoRows && k > 1 ? rowWidth_ : baseWidth_;
  // Never below 1: a group too wide for the screen keeps its designed size.
  if (width > 0) k = std::max(1.0f, std::min(k, (size.x - kMargin) / width));
  k = step(k);
  bool wrap = false;
  if (gridWidth_ > 0 && gridHeight_ > 0) {
    // Wrapped only where the grid grows past the single row and still leaves room around it.
    const float grid = step(std::min({tall, (size.x - kMargin) / gridWidth_, (size.y - reservedHeight) / gridHeight_}));
    if (grid > k) {
      k = grid;
      wrap = true;
    }
  }
  // applied_ starts at 1 and wrapped_ at false, so a screen that needs neither is left untouched.
  if (k != applied_ || wrap != wrapped_) apply(k, wrap);
}

void TallScreenScale::apply(float k, bool wrap) {
  applied_ = k;
  // Skipped while the group stays in a single row; leaving the grid runs it once more to put the
  // cells back.
  if (wrap != wrapped_ || wrap) placeCells(wrap);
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

void TallScreenScale::placeCells(bool wrap) {
  wrapped_ = wrap;
  auto* rt = gameObject().getComponent<ui::RectTransform>();
  rt->sizeDelta = wrap ? Vec2{gridWidth_, gridHeight_} : Vec2{baseWidth_, baseHeight_};
  const int n = static_cast<int>(cells_.size());
  const int columns = std::max(1, std::min(wrapColumns, n));
  const float cellHeight = cells_.empty() ? 0 : cells_[0]->sizeDelta.y;
  for (int i = 0; i < n; ++i) {
    if (!wrap) {
      cells_[i]->anchoredPosition = cellPositions_[i];
      continue;
    }
    // Rows fill from the top; a short last row sits in the middle.
    const int row = i / columns;
    const int inRow = std::min(columns, n - row * columns);
    // Offsets from the middle: at a pitch of 100, three cells stand at -100, 0 and 100, two at -50
    // and 50.
    const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) / 2) * cellPitch_;
    const float y = gridHeight_ / 2 - cellHeight / 2 - static_cast<float>(row) * (cellHeight + kCellGap);
    cells_[i]->anchoredPosition = {x, y};
  }
}

}  // namespace um
