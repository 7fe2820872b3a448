/*
 * Turns collider outlines into Box2D shapes in the body's space. The public shape methods first
 * map their points through toBody, so the helpers behind them must not transform them again.
 * Filled outlines meet in addConvexBodySpace, which drops those with almost no area, evens out the
 * winding and splits what one b2PolygonShape cannot hold. Results pile up in shapes_, and
 * degenerate input adds nothing instead of failing.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Polygon2D.h"

namespace um {
namespace {
// Box2D welds points closer than half a linear slop; keep well clear of that.
constexpr float kMinPointDistance = 0.01f;
constexpr float kMinArea = 1e-5f;
}  // namespace

// The offset is added before scaling, so it scales too: x 3 with offset 1 and scale 2 gives 8
// before the pose applies.
Vec2 ShapeBuilder::toBody(Vec2 local) const {
  b2Vec2 v{(local.x + offset_.x) * scale_.x, (local.y + offset_.y) * scale_.y};
  b2Vec2 w = b2Mul(toBody_, v);
  return {w.x, w.y};
}

float ShapeBuilder::scaleRadius(float r) const { return r * std::max(std::fabs(scale_.x), std::fabs(scale_.y)); }

void ShapeBuilder::addConvexBodySpace(std::vector<Vec2> pts) {
  pts = polygon2d::clean(pts, kMinPointDistance);
  if (pts.size() < 3 || std::fabs(polygon2d::signedArea(pts)) < kMinArea) return;
  if (polygon2d::signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());  // a mirrored scale
  if (pts.size() > b2_maxPolygonVertices || !polygon2d::isConvex(pts)) {
    for (auto& piece : polygon2d::decompose(pts, b2_maxPolygonVertices)) {
      piece = polygon2d::clean(piece, kMinPointDistance);
      // Cleaning can leave a piece with too few points or almost no area, which b2PolygonShape
      // cannot hold, so that piece is left out and the others are kept.
      if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices || polygon2d::signedArea(piece) < kMinArea) continue;
      auto s = std::make_unique<b2PolygonShape>();
      std::vector<b2Vec2> v(piece.size());
      for (size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
      s->Set(v.data(), static_cast<int32>(v.size()));
      shapes_.push_back(std::move(s));
    }
    return;
  }
  auto s = std::make_unique<b2PolygonShape>();
  std::vector<b2Vec2> v(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) v[i] = {pts[i].x, pts[i].y};
  s->Set(v.data(), static_cast<int32>(v.size()));
  shapes_.push_back(std::move(s));
}

void ShapeBuilder::box(Vec2 c, Vec2 h, float angleDegrees) {
  float a = angleDegrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  std::vector<Vec2> pts;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    pts.push_back(toBody({c.x + corner.x * cs - corner.y * sn, c.y + corner.x * sn + corner.y * cs}));
  // addConvexBodySpace reports nothing back, so an unchanged count is how a dropped box shows.
  size_t before = shapes_.size();
  addConvexBodySpace(std::move(pts));
  if (shapes_.size() == before) Log::warning("box of size ", h.x * 2, " x ", h.y * 2, " has no area; skipped");
}

void ShapeBuilder::circle(Vec2 c, float r) {
  float rr = scaleRadius(r);
  // Negated so that a NaN radius is refused as well.
  if (!(rr > 0.001f)) {
    Log::warning("circle of radius ", r, " is too small; skipped");
    return;
  }
  auto s = std::make_unique<b2CircleShape>();
  Vec2 p = toBody(c);
  s->m_p = {p.x, p.y};
  s->m_radius = rr;
  shapes_.push_back(std::move(s));
}

void ShapeBuilder::convex(const std::vector<Vec2>& points) {
  std::vector<Vec2> pts;
  for (Vec2 p : points) pts.push_back(toBody(p));
  addConvexBodySpace(std::move(pts));
}

void ShapeBuilder::loop(const std::vector<Vec2>& closedPath) {
  std::vector<Vec2> pts;
  for (Vec2 p : closedPath) pts.push_back(toBody(p));
  pts = polygon2d::clean(pts, kMinPointDistance);
  if (pts.size() < 3 || std::fabs(polygon2d::signedArea(pts)) < kMinArea) {
    Log::warning("polygon path of ", closedPath.size(), " points has no area; skipped");
    return;
  }
  if (!solidLoops_) {
    // The points are already in body space; going through convex() would apply offset, scale and
    // pose twice.
    for (auto& piece : polygon2d::decompose(pts, b2_maxPolygonVertices)) addConvexBodySpace(std::move(piece));
    return;
  }
  // Chain edges collide from their right-hand side only: counter-clockwise keeps the outside solid.
  if (polygon2d::signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  auto s = std::make_unique<b2ChainShape>();
  std::vector<b2Vec2> v(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) v[i] = {pts[i].x, pts[i].y};
  s->CreateLoop(v.data(), static_cast<int32>(v.size()));
  shapes_.push_back(std::move(s));
  hasChains_ = true;
}

void ShapeBuilder::polyline(const std::vector<Vec2>& points) {
  Vec2 prev;
  bool have = false;
  for (Vec2 lp : points) {
    Vec2 p = toBody(lp);
    // Distance runs from the last kept point, so dense points merge instead of vanishing: x 0,
    // 0.006, 0.012 gives one edge from 0 to 0.012.
    if (have && (p - prev).lengthSquared() > kMinPointDistance * kMinPointDistance) {
      auto s = std::make_unique<b2EdgeShape>();
      s->SetTwoSided({prev.x, prev.y}, {p.x, p.y});
      shapes_.push_back(std::move(s));
      prev = p;
    } else if (!have) {
      prev = p;
      have = true;
    }
  }
}

}  // namespace um
