/*
 * Draws a line through its points as a strip of quads, sent as one mesh. Each point gets two
 * vertices, pushed apart along the mean of the neighbouring segments' normals. The widening
 * happens in world units before the change to screen pixels.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"

namespace um {

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::error("line renderer: no position ", index, " (", positionCount(), " positions)");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::draw(RenderContext& ctx) {
  const int n = positionCount();
  if (n < 2) return;
  const Affine2 toWorld = useWorldSpace ? Affine2{} : objectToWorld(transform());
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(n));
  for (const Vec3& p : positions) {
    Vec2 w = toWorld.apply(p.xy());
    // Repeated neighbours are dropped, as a segment without length has no normal.
    if (pts.empty() || !(pts.back() == w)) pts.push_back(w);
  }
  const int m = static_cast<int>(pts.size());
  if (m < 2) return;
  const bool closed = loop && m > 2;
  auto normal = [&](int i) {
    Vec2 d = (pts[static_cast<size_t>((i + 1) % m)] - pts[static_cast<size_t>(i)]).normalized();
    return Vec2{-d.y, d.x};
  };
  std::vector<DrawVertex> verts;
  verts.reserve(static_cast<size_t>(m) * 2);
  for (int i = 0; i < m; ++i) {
    // Goes by point number, not distance: three points get 0, 0.5 and 1.
    float t = static_cast<float>(i) / static_cast<float>(m - 1);
    bool hasPrev = closed || i > 0, hasNext = closed || i < m - 1;
    Vec2 np = hasPrev ? normal((i + m - 1) % m) : normal(i);
    Vec2 nn = hasNext ? normal(i) : np;
    Vec2 mit = (np + nn).normalized();
    // A line turning straight back has normals that cancel out.
    if (mit.lengthSquared() < 1e-6f) mit = nn;
    float d = Vec2::dot(mit, nn);
    // Dividing by d keeps the width through a corner: a right angle has d 0.707, so 1.41 times.
    // Sharp turns stop at 3.
    float half = mathf::lerp(startWidth, endWidth, t) * 0.5f * (d > 0.34f ? 1 / d : 3.0f);
    Color c = Color::lerp(startColor, endColor, t);
    Vec2 p = pts[static_cast<size_t>(i)];
    verts.push_back(DrawBatch::vertex(ctx.worldToScreen.apply(p + mit * half), c));
    verts.push_back(DrawBatch::vertex(ctx.worldToScreen.apply(p - mit * half), c));
  }
  std::vector<int> idx;
  int segs = closed ? m : m - 1;
  for (int i = 0; i < segs; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % m);
    idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  ctx.batch->addMesh(verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace um
