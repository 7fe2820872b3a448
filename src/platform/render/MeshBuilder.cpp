/*
 * Collects coloured vertices and triangle indices for one sprite, shape by shape, until build
 * hands the result out. Each shape adds its vertices first, then indices counted from its own
 * first vertex, so separate shapes share no vertices. Round shapes start as a list of rim points
 * that is fanned or stroked; flat polygons and circles are gradients with two equal colours.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>

#include "platform/render/Triangulate.h"

namespace um {

int MeshBuilder::vertex(Vec2 p, Color c) {
  sprite_.vertices.push_back({p, c});
  return static_cast<int>(sprite_.vertices.size()) - 1;
}

MeshBuilder& MeshBuilder::polygon(const std::vector<Vec2>& points, Color color) {
  return polygonGradient(points, color, color);
}

MeshBuilder& MeshBuilder::polygonGradient(const std::vector<Vec2>& points, Color top, Color bottom) {
  if (points.size() < 3) return *this;
  float lo = points[0].y, hi = points[0].y;
  for (Vec2 p : points) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  int base = static_cast<int>(sprite_.vertices.size());
  // The height's share of the outline's range picks the colour: with heights 0 to 4, a point at 1
  // is a quarter of the way from bottom to top. A flat outline has no range to divide by and gets
  // the top colour.
  for (Vec2 p : points) vertex(p, Color::lerp(bottom, top, hi > lo ? (p.y - lo) / (hi - lo) : 1.0f));
  for (int i : triangulatePolygon(points)) sprite_.indices.push_back(base + i);
  return *this;
}

MeshBuilder& MeshBuilder::skyline(const std::vector<Vec2>& ridge, float base, Color top, Color bottom) {
  if (ridge.size() < 2) return *this;
  float low = ridge[0].y, hi = std::max(base, ridge[0].y);
  for (Vec2 p : ridge) {
    low = std::min(low, p.y);
    hi = std::max(hi, p.y);
  }
  if (low < base) return polygonGradient([&] {  // dips below its base: not a skyline, the plain way
    std::vector<Vec2> pts{{ridge.front().x, base}};
    pts.insert(pts.end(), ridge.begin(), ridge.end());
    pts.push_back({ridge.back().x, base});
    return pts;
  }(), top, bottom);
  // Past the check above, base is the lowest height of the outline, so this matches the shading of
  // polygonGradient.
  auto shade = [&](float y) { return Color::lerp(bottom, top, hi > base ? (y - base) / (hi - base) : 1.0f); };
  const float x0 = ridge.front().x, x1 = ridge.back().x;
  if (low > base) {
    const int a = vertex({x0, base}, shade(base)), b = vertex({x1, base}, shade(base)), c = vertex({x1, low}, shade(low)),
              d = vertex({x0, low}, shade(low));
    sprite_.indices.insert(sprite_.indices.end(), {a, b, c, a, c, d});
  }
  // Feet lie on the line y = low. Each foot and top is reused by the next column, so inner ridge
  // points are stored once.
  int prevFoot = vertex({x0, low}, shade(low)), prevTop = vertex(ridge[0], shade(ridge[0].y));
  for (size_t i = 1; i < ridge.size(); ++i) {
    const int foot = vertex({ridge[i].x, low}, shade(low)), topV = vertex(ridge[i], shade(ridge[i].y));
    // Counter-clockwise, as the outline's own triangles are.
    if (ridge[i - 1].y > low) sprite_.indices.insert(sprite_.indices.end(), {prevFoot, foot, prevTop});
    // A ridge end at low would make a triangle without area: with heights 2, 5, 2 each column gets
    // just one triangle.
    if (ridge[i].y > low) sprite_.indices.insert(sprite_.indices.end(), {prevTop, foot, topV});
    prevFoot = foot;
    prevTop = topV;
  }
  return *this;
}

MeshBuilder& MeshBuilder::stroke(const std::vector<Vec2>& pts, float width, Color color, bool closed) {
  const int n = static_cast<int>(pts.size());
  if (n < 2 || width <= 0) return *this;
  const float h = width * 0.5f;
  auto normalOf = [&](int i) {  // normal of segment i -> i+1
    Vec2 d = (pts[(i + 1) % n] - pts[i]).normalized();
    return Vec2{-d.y, d.x};
  };
  // Point i owns vertex base + 2i on the left of the path and base + 2i + 1 on the right; the
  // index loop below counts on this order.
  int base = static_cast<int>(sprite_.vertices.size());
  for (int i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
    Vec2 np = hasPrev ? normalOf((i + n - 1) % n) : normalOf(i);
    Vec2 nn = hasNext ? normalOf(i) : np;
    Vec2 m = (np + nn).normalized();
    // Where the path turns straight back, the two normals cancel and leave no direction to push
    // along.
    if (m.lengthSquared() < 1e-6f) m = nn;
    float dot = Vec2::dot(m, nn);
    // dot is the cosine of half the turn, so h / dot keeps the band's width through the corner: a
    // right angle gives about 1.41 h. From 0.25 down the length is fixed at 4 h.
    float len = dot > 0.25f ? h / dot : h * 4;  // keep sharp corners from spiking far out
    vertex(pts[i] + m * len, color);
    vertex(pts[i] - m * len, color);
  }
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    sprite_.indices.insert(sprite_.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  return *this;
}

MeshBuilder& MeshBuilder::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  int i = vertex(a, color);
  vertex(b, color);
  vertex(c, color);
  sprite_.indices.insert(sprite_.indices.end(), {i, i + 1, i + 2});
  return *this;
}

// Split along the diagonal from a to c, so the corners must come in order around the outline.
MeshBuilder& MeshBuilder::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
  int i = vertex(a, ca);
  vertex(b, cb);
  vertex(c, cc);
  vertex(d, cd);
  sprite_.indices.insert(sprite_.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  return *this;
}

MeshBuilder& MeshBuilder::rect(Vec2 mn, Vec2 mx, Color color) {
  return quad(mn, {mx.x, mn.y}, mx, {mn.x, mx.y}, color, color, color, color);
}

// A count of 2 or less asks for one from the radius: 0.5 gives 30, 0.1 would give 6 and is raised
// to 20, 2 would give 120 and is cut to 64.
static int segmentsFor(float radius, int segments) {
  if (segments > 2) return segments;
  return std::clamp(static_cast<int>(radius * 60), 20, 64);  // smooth even when drawn large
}

std::vector<Vec2> MeshBuilder::circlePoints(Vec2 c, float r, int segments) {
  return ellipsePoints(c, {r, r}, segments);
}

std::vector<Vec2> MeshBuilder::ellipsePoints(Vec2 c, Vec2 radii, int segments) {
  int n = segmentsFor(std::max(radii.x, radii.y), segments);
  std::vector<Vec2> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
  }
  return out;
}

std::vector<Vec2> MeshBuilder::roundedRectPoints(Vec2 mn, Vec2 mx, float r, int cornerSegments) {
  // Half the shorter side is the most a corner can take: in a 4 by 2 rectangle a radius of 3
  // becomes 1.
  r = std::clamp(r, 0.0f, std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f);
  std::vector<Vec2> out;
  if (r <= 0) return {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  const Vec2 centers[4] = {{mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}, {mn.x + r, mn.y + r}};
  for (int k = 0; k < 4; ++k) {
    float start = -kPi / 2 + static_cast<float>(k) * kPi / 2;
    for (int i = 0; i <= cornerSegments; ++i) {
      float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(cornerSegments);
      out.push_back({centers[k].x + std::cos(a) * r, centers[k].y + std::sin(a) * r});
    }
  }
  return out;
}

MeshBuilder& MeshBuilder::circle(Vec2 center, float radius, Color color, int segments) {
  return radialGradient(center, radius, color, color, segments);
}

MeshBuilder& MeshBuilder::radialGradient(Vec2 center, float radius, Color inner, Color outer, int segments) {
  auto rim = circlePoints(center, radius, segments);
  int c = vertex(center, inner);
  for (Vec2 p : rim) vertex(p, outer);
  int n = static_cast<int>(rim.size());
  for (int i = 0; i < n; ++i) sprite_.indices.insert(sprite_.indices.end(), {c, c + 1 + i, c + 1 + (i + 1) % n});
  return *this;
}

MeshBuilder& MeshBuilder::ring(Vec2 center, float radius, float width, Color color, int segments) {
  return stroke(circlePoints(center, radius, segments), width, color, true);
}

MeshBuilder& MeshBuilder::append(const VectorSprite& s, const Affine2& t, Color tint) {
  int base = static_cast<int>(sprite_.vertices.size());
  for (const auto& v : s.vertices) vertex(t.apply(v.position), v.color * tint);
  for (int i : s.indices) sprite_.indices.push_back(base + i);
  return *this;
}

SpritePtr MeshBuilder::build(std::string name) {
  auto out = std::make_shared<VectorSprite>(std::move(sprite_));
  out->name = std::move(name);
  out->computeBounds();
  // The move above leaves the old contents unspecified, so the sprite is reset before the builder
  // is used again.
  sprite_ = {};
  return out;
}

}  // namespace um
