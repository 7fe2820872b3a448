/*
 * Turns a spline into a coloured triangle mesh and draws it. refresh() compares the spline's
 * version, the detail and the profile's address with those of the last build; a changed spline or
 * detail remakes the outline and the fill's triangles, and either kind of change then runs
 * rebuildMesh(). That lays fill, scattered pictures, outline and edge strips into one mesh, where
 * the order of appending is the order of painting, and cuts it into chunks in local space. draw()
 * moves the chunks that are in view to the screen. The outline, fill and version getters refresh
 * first, so they can trigger a rebuild.
 */
#include "platform/render/SplineShape.h"

#include <algorithm>

#include "platform/render/Triangulate.h"

namespace um {
namespace {

constexpr int kChunkTriangles = 1024;

// Builds the shape's triangles in local space with final colours.
struct MeshOut {
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  int add(Vec2 p, Color c) {
    v.push_back(DrawBatch::vertex(p, c));
    return static_cast<int>(v.size()) - 1;
  }
  // The sprite's indices count from its own first vertex, so they are shifted by the number
  // already in the mesh: with 10 vertices present, its index 2 becomes 12.
  void sprite(const VectorSprite& s, Vec2 at) {
    int base = static_cast<int>(v.size());
    for (const auto& sv : s.vertices) add(sv.position + at, sv.color);
    for (int i : s.indices) idx.push_back(base + i);
  }
};

// Offset directions at each vertex of a run (mitred, limited at sharp corners).
std::vector<Vec2> mitres(const std::vector<Vec2>& pts, const std::vector<Vec2>& segNormals, bool closed) {
  // A closed run has as many normals as points, an open one has one fewer. The modulo therefore
  // wraps only for closed runs, and each end of an open run takes the normal of its single
  // segment.
  const size_t n = pts.size();
  std::vector<Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vec2 np = hasPrev ? segNormals[(i + segNormals.size() - 1) % segNormals.size()] : segNormals[i];
    Vec2 nn = hasNext ? segNormals[i % segNormals.size()] : np;
    Vec2 m = (np + nn).normalized();
    if (m.lengthSquared() < 1e-6f) m = nn;
    float d = Vec2::dot(m, nn);
    // Stretching by 1 / d keeps the band equally wide through a corner: at a right angle d is
    // about 0.71 and the offset 1.41 times as long. Sharper corners are capped at 3, or their tips
    // would shoot far out.
    out[i] = m * (d > 0.34f ? 1 / d : 3.0f);
  }
  return out;
}

// A band between offsets `out` (towards the normal) and `-in`, coloured across.
void strip(MeshOut& mesh, const std::vector<Vec2>& pts, const std::vector<Vec2>& dirs, bool closed, float out,
           float in, Color outColor, Color inColor) {
  // Each point yields two neighbouring vertices, outer then inner, which is what the index
  // arithmetic below relies on. A negative `in` is allowed and puts the second border on the
  // normal's side too.
  const int n = static_cast<int>(pts.size());
  if (n < 2) return;
  int base = static_cast<int>(mesh.v.size());
  for (int i = 0; i < n; ++i) {
    mesh.add(pts[static_cast<size_t>(i)] + dirs[static_cast<size_t>(i)] * out, outColor);
    mesh.add(pts[static_cast<size_t>(i)] - dirs[static_cast<size_t>(i)] * in, inColor);
  }
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    mesh.idx.insert(mesh.idx.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

// Depends on its arguments alone, so decorations land in the same places on each rebuild instead
// of jumping about. Unsigned arithmetic makes the overflow well defined.
uint32_t hash2(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
float unit(uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

// Inside tests against a polygon with many edges: edges bucketed by x.
struct EdgeGrid {
  // Held by reference: the points must outlive the grid and stay unchanged while it is in use.
  const std::vector<Vec2>& p;
  float x0, cell;
  std::vector<std::vector<int>> buckets;
  EdgeGrid(const std::vector<Vec2>& pts, float minX, float maxX, float cellSize) : p(pts), x0(minX), cell(cellSize) {
    int nb = std::max(1, static_cast<int>((maxX - minX) / cell) + 1);
    buckets.resize(static_cast<size_t>(nb));
    for (int i = 0, n = static_cast<int>(p.size()); i < n; ++i) {
      Vec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
      // An edge is listed in each bucket its x range touches, so a vertical line through a point
      // has to look at one bucket only.
      int b0 = bucket(std::min(a.x, b.x)), b1 = bucket(std::max(a.x, b.x));
      for (int k = b0; k <= b1; ++k) buckets[static_cast<size_t>(k)].push_back(i);
    }
  }
  int bucket(float x) const {
    return std::clamp(static_cast<int>((x - x0) / cell), 0, static_cast<int>(buckets.size()) - 1);
  }
  // Counts the edges crossed by a ray going up from q; an odd count means inside. The uneven
  // comparison counts a corner shared by two edges once, and it skips vertical edges, so the
  // division never meets a zero width.
  bool inside(Vec2 q) const {
    bool in = false;
    int n = static_cast<int>(p.size());
    for (int i : buckets[static_cast<size_t>(bucket(q.x))]) {
      Vec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
      if ((a.x > q.x) == (b.x > q.x)) continue;
      float y = a.y + (b.y - a.y) * (q.x - a.x) / (b.x - a.x);
      if (y > q.y) in = !in;
    }
    return in;
  }
  // Returns the distance to the nearest edge, or `limit` when none is closer, which lets it search
  // only the buckets within `limit` of q. An edge listed in several buckets is measured again
  // without changing the minimum.
  float distance(Vec2 q, float limit) const {
    float best = limit;
    int n = static_cast<int>(p.size());
    int b0 = bucket(q.x - limit), b1 = bucket(q.x + limit);
    for (int k = b0; k <= b1; ++k)
      for (int i : buckets[static_cast<size_t>(k)]) {
        Vec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
        Vec2 ab = b - a;
        float t = ab.lengthSquared() > 0 ? mathf::clamp01(Vec2::dot(q - a, ab) / ab.lengthSquared()) : 0;
        best = std::min(best, Vec2::distance(q, a + ab * t));
      }
    return best;
  }
};

}  // namespace

void SplineShape::refresh() {
  const bool splineChanged = spline.version() != builtSpline_ || splineDetail != builtDetail_;
  if (!splineChanged && profile.get() == builtProfile_) return;
  if (splineChanged) {
    outline_ = spline.tessellate(splineDetail);
    builtSpline_ = spline.version();
    builtDetail_ = splineDetail;
    ++version_;
    // Cleared before the test, so an open spline or one with fewer than three points ends up with
    // no fill.
    fillVertices_.clear();
    fillIndices_.clear();
    if (!spline.isOpenEnded() && outline_.size() >= 3) {
      // Long edges (the flat bottom of a ground) are split so that no triangle spans far: the
      // software rasteriser pays for each triangle's bounding box.
      double perimeter = 0;
      for (size_t i = 0; i < outline_.size(); ++i)
        perimeter += Vec2::distance(outline_[i], outline_[(i + 1) % outline_.size()]);
      // The limit is twice the mean edge length, at least 0.25. With 20 edges and a perimeter of
      // 40 it is 4, so an edge of length 13 becomes 3 pieces with two added points. These go into
      // the fill only; outline_ keeps its own points.
      float limit = std::max(0.25f, static_cast<float>(perimeter / static_cast<double>(outline_.size())) * 2);
      for (size_t i = 0; i < outline_.size(); ++i) {
        Vec2 a = outline_[i], b = outline_[(i + 1) % outline_.size()];
        fillVertices_.push_back(a);
        int pieces = static_cast<int>(Vec2::distance(a, b) / limit);
        for (int k = 1; k < pieces; ++k)
          fillVertices_.push_back(Vec2::lerp(a, b, static_cast<float>(k) / static_cast<float>(pieces)));
      }
      fillIndices_ = triangulatePolygon(fillVertices_);
    }
  }
  // Keeps the built profile alive, so that a new one cannot be allocated at the same address and
  // pass for unchanged in the comparison above.
  heldProfile_ = profile;
  builtProfile_ = profile.get();
  rebuildMesh();
}

void SplineShape::rebuildMesh() {
  chunks_.clear();
  static const SplineShapeProfile kPlain{};
  const SplineShapeProfile& look = profile ? *profile : kPlain;
  const bool closed = !spline.isOpenEnded();
  const size_t n = outline_.size();
  MeshOut mesh;
  mesh.v.reserve(fillVertices_.size() + n * 8);  // fill, shade band, outline, edge and its line
  mesh.idx.reserve(fillIndices_.size() + n * 24);
  if (n >= 2) {
    // Outward normals: the polygon's winding tells which side is outside.
    const float wind = closed ? (signedArea2(outline_) >= 0 ? 1.0f : -1.0f) : -1.0f;
    const size_t segs = closed ? n : n - 1;
    std::vector<Vec2> normals(segs);
    std::vector<bool> top(segs);
    // The y of a unit normal is the cosine of its angle from straight up, so a limit of 65 degrees
    // becomes y >= 0.42 or so.
    const float cosMax = std::cos(look.edge.maxAngle * kDeg2Rad);
    for (size_t i = 0; i < segs; ++i) {
      Vec2 d = (outline_[(i + 1) % n] - outline_[i]).normalized();
      // With a positive area an edge running right, d = (1, 0), gets (0, -1), the underside. An
      // open spline has wind -1, so drawn from left to right its normals point up.
      normals[i] = Vec2{d.y, -d.x} * wind;
      // The length test keeps out repeated points, whose zero normal would pass once maxAngle
      // exceeds 90 degrees.
      top[i] = normals[i].y >= cosMax && d.lengthSquared() > 0;
    }
    // Runs of upward faces, as point lists with their segment normals.
    struct Run {
      std::vector<Vec2> pts, normals;
      bool loop = false;
    };
    std::vector<Run> runs;
    const bool allTop = std::all_of(top.begin(), top.end(), [](bool t) { return t; });
    // Handled apart because a full ring has no end to start from: the search for a face that is
    // not on top would never stop.
    if (allTop && closed) {
      runs.push_back({outline_, normals, true});
    } else {
      size_t start = 0;
      if (closed)
        while (top[start]) ++start;  // begin after a face that is not on top
      // Starting there keeps a run that crosses index 0 in one piece: with top faces 0 and 3 of
      // four, the walk goes 1, 2, 3, 0 and joins the last two. A run of m segments gets m + 1
      // points and m normals, as mitres() expects.
      for (size_t k = 0; k < segs; ++k) {
        size_t i = (start + k) % segs;
        if (!top[i]) continue;
        if (k == 0 || !top[(i + segs - 1) % segs] || runs.empty()) runs.push_back({{outline_[i]}, {}, false});
        runs.back().pts.push_back(outline_[(i + 1) % n]);
        runs.back().normals.push_back(normals[i]);
      }
    }

    if (closed && look.fill.enabled && !fillIndices_.empty()) {
      int base = static_cast<int>(mesh.v.size());
      for (Vec2 p : fillVertices_) mesh.add(p, look.fill.color);
      for (int i : fillIndices_) mesh.idx.push_back(base + i);
      if (look.fill.shadeDepth > 0)
        for (const Run& r : runs)
          strip(mesh, r.pts, mitres(r.pts, r.normals, r.loop), r.loop, 0, look.fill.shadeDepth, look.fill.shadeColor,
                look.fill.color);
      // The lower bound on the spacing also keeps the loops below finite.
      if (look.fill.decoration && look.fill.decorationSpacing > 0.05f) {
        Vec2 mn = outline_[0], mx = outline_[0];
        for (Vec2 p : outline_) {
          mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
          mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        const float s = look.fill.decorationSpacing;
        EdgeGrid grid(outline_, mn.x, mx.x, std::max(s, 0.5f));
        // A shape of 30 by 12 units at spacing 3 has 11 x 5 = 55 cells. From 200000 cells on,
        // nothing is scattered at all.
        const long cells = static_cast<long>((mx.x - mn.x) / s + 1) * static_cast<long>((mx.y - mn.y) / s + 1);
        if (cells < 200000) {
          for (int j = 0; mn.y + static_cast<float>(j) * s <= mx.y; ++j)
            for (int i = 0; mn.x + static_cast<float>(i) * s <= mx.x; ++i) {
              uint32_t h = hash2(i, j);
              // One candidate per cell, shifted within it by the hash: column 2 at spacing 3 with
              // a shift of 0.5 lies 7.5 from the left side.
              Vec2 q{mn.x + (static_cast<float>(i) + unit(h)) * s, mn.y + (static_cast<float>(j) + unit(h >> 7)) * s};
              if (!grid.inside(q)) continue;
              // A result equal to the limit means no edge is nearer, so it passes. The distance is
              // kept by the picture's origin, not by its borders.
              if (grid.distance(q, look.fill.decorationMinDepth) < look.fill.decorationMinDepth) continue;
              mesh.sprite(*look.fill.decoration, q);
            }
        }
      }
      if (look.fill.outlineWidth > 0) {
        float w = look.fill.outlineWidth * 0.5f;
        strip(mesh, outline_, mitres(outline_, normals, true), true, w, w, look.fill.outlineColor,
              look.fill.outlineColor);
      }
    }
    if (look.edge.enabled && look.edge.width > 0) {
      // A width of 0.6 with 0.35 outside gives 0.21 above the outline and 0.39 below it.
      const float out = look.edge.width * mathf::clamp01(look.edge.outside);
      const float in = look.edge.width - out;
      for (const Run& r : runs) {
        auto dirs = mitres(r.pts, r.normals, r.loop);
        strip(mesh, r.pts, dirs, r.loop, out, in, look.edge.color, look.edge.innerColor);
        if (look.edge.outlineWidth > 0)
          strip(mesh, r.pts, dirs, r.loop, out + look.edge.outlineWidth * 0.5f, look.edge.outlineWidth * 0.5f - out,
                look.edge.outlineColor, look.edge.outlineColor);
        if (look.edge.decoration && look.edge.decorationSpacing > 0.05f) {
          // Both are distances along the run, starting afresh for each run, so spacing carries on
          // across segment joints. The first picture stands half a spacing in.
          float next = look.edge.decorationSpacing * 0.5f, walked = 0;
          for (size_t i = 0; i + 1 < r.pts.size(); ++i) {
            float len = Vec2::distance(r.pts[i], r.pts[i + 1]);
            while (next <= walked + len) {
              Vec2 at = Vec2::lerp(r.pts[i], r.pts[i + 1], (next - walked) / std::max(len, 1e-6f));
              mesh.sprite(*look.edge.decoration, at);
              uint32_t h = hash2(static_cast<int>(i), static_cast<int>(next * 10));
              // Steps vary between 0.6 and 1.4 times the spacing, so 4 gives 2.4 to 5.6.
              next += look.edge.decorationSpacing * (0.6f + 0.8f * unit(h));
            }
            walked += len;
          }
        }
      }
    }
  }
  // Cut into chunks for culling, keeping the drawing order.
  std::vector<int> remap(mesh.v.size(), -1);
  // 2500 triangles make chunks of 1024, 1024 and 452.
  for (size_t t = 0; t < mesh.idx.size(); t += 3 * kChunkTriangles) {
    Chunk c;
    size_t end = std::min(mesh.idx.size(), t + 3 * kChunkTriangles);
    c.indices.reserve(end - t);
    for (size_t k = t; k < end; ++k) {
      // Maps a mesh vertex to its place in this chunk, -1 while it has none. A vertex used by two
      // chunks is copied into both.
      int& slot = remap[static_cast<size_t>(mesh.idx[k])];
      if (slot < 0) {
        slot = static_cast<int>(c.vertices.size());
        c.vertices.push_back(mesh.v[static_cast<size_t>(mesh.idx[k])]);
      }
      c.indices.push_back(slot);
    }
    // Resets only the entries this chunk touched, which is cheaper than clearing the whole table
    // each time.
    for (size_t k = t; k < end; ++k) remap[static_cast<size_t>(mesh.idx[k])] = -1;
    c.min = c.max = {c.vertices[0].x, c.vertices[0].y};
    for (const auto& v : c.vertices) {
      c.min = {std::min(c.min.x, v.x), std::min(c.min.y, v.y)};
      c.max = {std::max(c.max.x, v.x), std::max(c.max.y, v.y)};
    }
    chunks_.push_back(std::move(c));
  }
}

const std::vector<Vec2>& SplineShape::outline() {
  refresh();
  return outline_;
}
uint64_t SplineShape::version() {
  refresh();
  return version_;
}
const std::vector<Vec2>& SplineShape::fillVertices() {
  refresh();
  return fillVertices_;
}
const std::vector<int>& SplineShape::fillIndices() {
  refresh();
  return fillIndices_;
}
// Counts what the last build left, without refreshing, so it is 0 before the first one.
int SplineShape::triangleCount() const {
  size_t t = 0;
  for (const auto& c : chunks_) t += c.indices.size() / 3;
  return static_cast<int>(t);
}

void SplineShape::draw(RenderContext& ctx) {
  refresh();
  if (chunks_.empty()) return;
  const Affine2 local = objectToWorld(transform());
  const Affine2 toScreen = ctx.worldToScreen * local;
  std::vector<DrawVertex> tmp;
  const bool tinted = !(color == Color::white());
  for (const Chunk& c : chunks_) {
    // All four corners are needed, as the object may be rotated: turned by 45 degrees, the min and
    // max corners of a square end up on one vertical line and would give a box without width.
    Vec2 corners[4] = {local.apply(c.min), local.apply(c.max), local.apply({c.min.x, c.max.y}), local.apply({c.max.x, c.min.y})};
    Vec2 mn = corners[0], mx = corners[0];
    for (Vec2 p : corners) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    if (!ctx.visible(mn, mx)) continue;
    // Works on a copy, since the chunk must keep its local positions and untinted colours for the
    // next frame.
    tmp.assign(c.vertices.begin(), c.vertices.end());
    for (auto& v : tmp) {
      Vec2 p = toScreen.apply({v.x, v.y});
      v.x = p.x;
      v.y = p.y;
      if (tinted) {
        Color k = Color::rgb8(v.r, v.g, v.b, v.a) * color;
        // A tint above 1 could push a channel out of range, and such a conversion to uint8_t is
        // undefined, hence the clamp first. Adding 0.5 rounds to the nearest value.
        v.r = static_cast<uint8_t>(std::clamp(k.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        v.g = static_cast<uint8_t>(std::clamp(k.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        v.b = static_cast<uint8_t>(std::clamp(k.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        v.a = static_cast<uint8_t>(std::clamp(k.a, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    }
    ctx.batch->addMesh(tmp.data(), static_cast<int>(tmp.size()), c.indices.data(), static_cast<int>(c.indices.size()));
  }
}

}  // namespace um
