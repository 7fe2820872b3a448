/*
 * Turns a sprite mesh into draw calls, either once or as a grid of tiles. Drawing builds a local
 * transform, drops what lies outside the view, then prefers a cached picture and falls back to
 * triangles handed to the batch. Large meshes are split once into stretches, so that later frames
 * test boxes instead of triangles. The clipping and tiling helpers write plain meshes into a
 * buffer that the caller owns and reuses. The cover test stands apart from drawing but must use
 * the same transform and flips, or it would report a box that the drawing does not fill.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteCache.h"

namespace um {
namespace {

// One triangle clipped to an axis-aligned rectangle (Sutherland-Hodgman), fanned into `out`.
void clipTriangle(const SpriteVertex (&tri)[3], Vec2 mn, Vec2 mx, VectorSprite& out) {
  // Each of the four edges adds at most one corner to a convex shape, so a triangle ends with no
  // more than seven; the two buffers swap roles as input and output after each edge.
  SpriteVertex buf[2][9];
  int count = 3;
  for (int i = 0; i < 3; ++i) buf[0][i] = tri[i];
  int cur = 0;
  for (int edge = 0; edge < 4 && count > 0; ++edge) {
    auto inside = [&](Vec2 p) {
      switch (edge) {
        case 0: return p.x >= mn.x;
        case 1: return p.x <= mx.x;
        case 2: return p.y >= mn.y;
        default: return p.y <= mx.y;
      }
    };
    // Only called when one end is inside and the other is not, so the two coordinates differ and
    // the divisor is not zero.
    auto cutT = [&](Vec2 a, Vec2 b) {
      switch (edge) {
        case 0: return (mn.x - a.x) / (b.x - a.x);
        case 1: return (mx.x - a.x) / (b.x - a.x);
        case 2: return (mn.y - a.y) / (b.y - a.y);
        default: return (mx.y - a.y) / (b.y - a.y);
      }
    };
    int n = 0;
    const SpriteVertex* in = buf[cur];
    SpriteVertex* o = buf[1 - cur];
    for (int i = 0; i < count; ++i) {
      const SpriteVertex& a = in[i];
      const SpriteVertex& b = in[(i + 1) % count];
      bool ia = inside(a.position), ib = inside(b.position);
      if (ia) o[n++] = a;
      // A side that crosses the edge adds its crossing point, with the colour blended at the same
      // fraction. With one corner of a triangle outside, two corners are kept and two points
      // added, giving four.
      if (ia != ib) {
        float t = cutT(a.position, b.position);
        o[n++] = {Vec2::lerp(a.position, b.position, t), Color::lerp(a.color, b.color, t)};
      }
    }
    count = n;
    cur = 1 - cur;
  }
  if (count < 3) return;
  int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < count; ++i) out.vertices.push_back(buf[cur][i]);
  // The clipped shape is convex, so a fan from its first corner fills it: four corners give
  // (0,1,2) and (0,2,3).
  for (int i = 1; i + 1 < count; ++i) out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
}

// All four corners are mapped because under a turn any of them may become the extreme one; the
// result is the upright box around the turned one.
void boxOf(const Affine2& m, Vec2 lo, Vec2 hi, Vec2& outMin, Vec2& outMax) {
  Vec2 c[4] = {m.apply(lo), m.apply(hi), m.apply({lo.x, hi.y}), m.apply({hi.x, lo.y})};
  outMin = outMax = c[0];
  for (Vec2 p : c) {
    outMin = {std::min(outMin.x, p.x), std::min(outMin.y, p.y)};
    outMax = {std::max(outMax.x, p.x), std::max(outMax.y, p.y)};
  }
}

}  // namespace

// `out` is emptied before `sprite` is read, so the two must be different objects. Each kept
// triangle gets vertices of its own, so corners shared in the source are repeated here.
void clipSpriteToRect(const VectorSprite& sprite, Vec2 mn, Vec2 mx, VectorSprite& out) {
  out.vertices.clear();
  out.indices.clear();
  for (size_t k = 0; k + 2 < sprite.indices.size(); k += 3) {
    SpriteVertex tri[3];
    bool inside = true;
    for (int q = 0; q < 3; ++q) {
      tri[q] = sprite.vertices[static_cast<size_t>(sprite.indices[k + q])];
      Vec2 p = tri[q].position;
      inside = inside && p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
    }
    if (inside) {
      int base = static_cast<int>(out.vertices.size());
      for (const auto& v : tri) out.vertices.push_back(v);
      out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    } else {
      clipTriangle(tri, mn, mx, out);
    }
  }
  out.name = sprite.name;
  out.computeBounds();
}

void buildStretches(const VectorSprite& sprite, float maxWidth, int maxTriangles, std::vector<SpriteStretch>& out) {
  out.clear();
  const int nv = static_cast<int>(sprite.vertices.size());
  // Rounded down to whole triangles: 100 indices are read as 99.
  const size_t ni = sprite.indices.size() / 3 * 3;
  SpriteStretch cur;
  int lastVertex = -1, count = 0;
  // Turns the highest vertex index into a count, both ends included: vertices 5 to 9 give 5. With
  // no triangle pending it does nothing, so the final call is harmless for an empty mesh.
  auto close = [&] {
    if (count == 0) return;
    cur.range.vertexCount = lastVertex - cur.range.firstVertex + 1;
    out.push_back(cur);
    count = 0;
  };
  for (size_t k = 0; k < ni; k += 3) {
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    int first = nv, last = -1;
    for (size_t q = k; q < k + 3; ++q) {
      // An index outside the vertex list is measured as the nearest valid one, so the box and
      // vertex range stay within the list.
      const int i = std::clamp(sprite.indices[q], 0, std::max(nv - 1, 0));
      const Vec2 p = nv > 0 ? sprite.vertices[static_cast<size_t>(i)].position : Vec2{};
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      first = std::min(first, i);
      last = std::max(last, i);
    }
    // Tested before the triangle joins. With a limit of 10, a stretch spanning 0 to 8 is closed
    // when a triangle spanning 7 to 11 arrives, since together they would be 11 wide.
    if (count > 0 && (count >= maxTriangles || std::max(hi.x, cur.max.x) - std::min(lo.x, cur.min.x) > maxWidth)) close();
    if (count == 0) {
      // Both counts start at zero: the index count grows below with each triangle, and the vertex
      // count is filled in on closing.
      cur = {lo, hi, {static_cast<int>(k), 0, first, 0}};
      lastVertex = last;
    }
    cur.min = {std::min(cur.min.x, lo.x), std::min(cur.min.y, lo.y)};
    cur.max = {std::max(cur.max.x, hi.x), std::max(cur.max.y, hi.y)};
    cur.range.indexCount += 3;
    cur.range.firstVertex = std::min(cur.range.firstVertex, first);
    lastVertex = std::max(lastVertex, last);
    ++count;
  }
  close();
}

void buildTiledMesh(const VectorSprite& tile, Vec2 mn, Vec2 mx, VectorSprite& out, int maxTiles) {
  out.vertices.clear();
  out.indices.clear();
  Vec2 ts = tile.size();
  if (ts.x <= 1e-6f || ts.y <= 1e-6f || mx.x <= mn.x || mx.y <= mn.y) {
    out.computeBounds();
    return;
  }
  // The small slack keeps rounding from adding a sliver of a tile: a ratio of 3.00001 gives 3
  // tiles, while 3.2 gives 4.
  int nx = static_cast<int>(std::ceil((mx.x - mn.x) / ts.x - 1e-4f));
  int ny = static_cast<int>(std::ceil((mx.y - mn.y) / ts.y - 1e-4f));
  // Multiplied in 64 bits, as the product of two large counts could overflow an int.
  if (static_cast<long long>(nx) * ny > maxTiles) {
    Log::warning("tiled sprite \"", tile.name, "\" needs ", nx, " x ", ny, " tiles; drawing the first ", maxTiles);
    // Whole rows are kept from the start of the grid. With a limit of 8192, 100 x 100 becomes 100
    // x 81, and 10000 x 3 becomes 8192 x 1.
    nx = std::min(nx, maxTiles);
    ny = std::max(1, std::min(ny, maxTiles / nx));
  }
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      Vec2 off{mn.x + ts.x * static_cast<float>(i) - tile.boundsMin.x, mn.y + ts.y * static_cast<float>(j) - tile.boundsMin.y};
      Vec2 tmax = tile.boundsMax + off;
      // The grid starts at the rectangle's lower corner, so a tile can only stick out past the far
      // edges. The slack spares a tile that overshoots by rounding from being clipped.
      bool whole = tmax.x <= mx.x + 1e-5f && tmax.y <= mx.y + 1e-5f;
      if (whole) {
        int base = static_cast<int>(out.vertices.size());
        for (const auto& v : tile.vertices) out.vertices.push_back({v.position + off, v.color});
        for (int k : tile.indices) out.indices.push_back(base + k);
        continue;
      }
      for (size_t k = 0; k + 2 < tile.indices.size(); k += 3) {
        SpriteVertex tri[3];
        for (int q = 0; q < 3; ++q) {
          const auto& v = tile.vertices[static_cast<size_t>(tile.indices[k + q])];
          tri[q] = {v.position + off, v.color};
        }
        clipTriangle(tri, mn, mx, out);
      }
    }
  }
  out.name = tile.name;
  out.computeBounds();
}

// The tiled mesh is rebuilt only when the sprite pointer or the size differs from the last build.
// The result points into this renderer or its sprite, and a later rebuild overwrites the tiled
// one.
const VectorSprite* SpriteRenderer::drawnMesh() {
  if (!sprite) return nullptr;
  if (drawMode == SpriteDrawMode::Simple) return sprite.get();
  if (tiledFrom_ != sprite || !(tiledSize_ == size)) {
    Vec2 ts = sprite->size();
    // The pivot is where the local origin falls within the bounds, as a fraction. Bounds starting
    // at -1 and 4 wide give 0.25; at a drawn width of 10 the area then runs from -2.5 to 7.5. A
    // flat axis uses the middle.
    Vec2 pivot{ts.x > 0 ? -sprite->boundsMin.x / ts.x : 0.5f, ts.y > 0 ? -sprite->boundsMin.y / ts.y : 0.5f};
    Vec2 mn{-pivot.x * size.x, -pivot.y * size.y};
    buildTiledMesh(*sprite, mn, mn + size, tiled_, kMaxTiles);
    tiledFrom_ = sprite;
    tiledSize_ = size;
  }
  return &tiled_;
}

void SpriteRenderer::drawPicture(RenderContext& ctx, const Affine2& toScreen) {
  if (ctx.spriteCache) {
    // The larger of the two axis scales: a stretched sprite is drawn from a picture that never
    // has to be enlarged.
    float ppu = std::max(std::hypot(toScreen.a, toScreen.b), std::hypot(toScreen.c, toScreen.d));
    if (const SpriteCache::Entry* e = ctx.spriteCache->get(sprite, ppu)) {
      // Texels to sprite-local units (y flips: texture rows run down), then to the screen.
      const Affine2 texToLocal{e->unitsPerPixel, 0, 0, -e->unitsPerPixel, e->minLocal.x, e->minLocal.y};
      ctx.device->drawCached(*e, toScreen * texToLocal, color);
      return;
    }
  }
  // Reached without a cache, or when the cache gives no entry for this sprite and scale.
  addVisible(ctx, toScreen);
}

// A large mesh partly off the screen (a hill strip's end tiles) sends only its stretches that
// reach the screen: the others would cost their vertices and set-up and paint no pixel.
void SpriteRenderer::addVisible(RenderContext& ctx, const Affine2& toScreen) {
  const VectorSprite& s = *sprite;
  // A small mesh is not worth splitting, and a transform with zero determinant has no inverse to
  // bring the screen into sprite units.
  if (s.triangleCount() < kStretchMinTriangles || toScreen.determinant() == 0) {
    ctx.batch->addSprite(s, toScreen, color);
    return;
  }
  // The screen in the sprite's units, two pixels wider all round than any pixel a triangle
  // could touch; when turned, the box around it.
  constexpr float kMargin = 2;
  Vec2 lo, hi;
  boxOf(toScreen.inverse(), {-kMargin, -kMargin},
        {static_cast<float>(ctx.width) + kMargin, static_cast<float>(ctx.height) + kMargin}, lo, hi);
  auto reaches = [&](Vec2 mn, Vec2 mx) { return mx.x >= lo.x && mn.x <= hi.x && mx.y >= lo.y && mn.y <= hi.y; };
  // Entirely in view, so one call for the whole mesh does and no stretches need building.
  if (s.boundsMin.x >= lo.x && s.boundsMax.x <= hi.x && s.boundsMin.y >= lo.y && s.boundsMax.y <= hi.y) {
    ctx.batch->addSprite(s, toScreen, color);
    return;
  }
  // Stretches are in sprite units and depend on the sprite alone, so a moving camera or object
  // reuses them.
  if (stretchesOf_ != sprite) {
    buildStretches(s, s.size().x / 16, 64, stretches_);  // sixteen across, each a short draw
    stretchesOf_ = sprite;
  }
  // Neighbouring stretches in view go out as one range.
  SpriteRange run;
  for (const SpriteStretch& st : stretches_) {
    if (!reaches(st.min, st.max)) continue;
    // Stretches follow each other in index order, so a run grows only while none is skipped:
    // indices 0 to 191 and 192 to 383 join, but a hidden stretch between two visible ones splits
    // them.
    if (run.indexCount > 0 && run.firstIndex + run.indexCount == st.range.firstIndex) {
      // Vertex ranges may overlap or come out of order, so the union is taken rather than the sum:
      // 40 vertices from 0 and 50 from 30 make 80 from 0.
      const int end = std::max(run.firstVertex + run.vertexCount, st.range.firstVertex + st.range.vertexCount);
      run.firstVertex = std::min(run.firstVertex, st.range.firstVertex);
      run.vertexCount = end - run.firstVertex;
      run.indexCount += st.range.indexCount;
      continue;
    }
    if (run.indexCount > 0) ctx.batch->addSpriteRange(s, toScreen, color, run);
    run = st.range;
  }
  if (run.indexCount > 0) ctx.batch->addSpriteRange(s, toScreen, color, run);
}

// Only the tiles that the view can see are drawn: a strip hundreds of units wide whose size
// changes every frame (parallax) costs what is on screen.
void SpriteRenderer::drawTiled(RenderContext& ctx, const Affine2& local) {
  const Vec2 ts = sprite->size();
  if (ts.x <= 1e-6f || ts.y <= 1e-6f || size.x <= 0 || size.y <= 0) return;
  const Vec2 pivot{-sprite->boundsMin.x / ts.x, -sprite->boundsMin.y / ts.y};
  const Vec2 mn{-pivot.x * size.x, -pivot.y * size.y}, mx = mn + size;
  Vec2 wmn, wmx;
  boxOf(local, mn, mx, wmn, wmx);
  if (!ctx.visible(wmn, wmx)) return;
  Vec2 vmn, vmx;  // the view in the object's frame
  boxOf(local.inverse(), ctx.viewMin, ctx.viewMax, vmn, vmx);
  // The part of the drawn area that is also in view; empty when they do not meet, even though the
  // looser world boxes did.
  const Vec2 cmn{std::max(mn.x, vmn.x), std::max(mn.y, vmn.y)}, cmx{std::min(mx.x, vmx.x), std::min(mx.y, vmx.y)};
  if (cmx.x <= cmn.x || cmx.y <= cmn.y) return;
  const int nx = static_cast<int>(std::ceil(size.x / ts.x - 1e-4f)), ny = static_cast<int>(std::ceil(size.y / ts.y - 1e-4f));
  // With tiles 2 wide, an area from -10 to 10 and a view from -3 to 3, columns 3 to 6 of 10 are
  // visited. The clamp matters at the far edge, where the division gives 10 but the last column is
  // 9.
  const int i0 = std::clamp(static_cast<int>(std::floor((cmn.x - mn.x) / ts.x)), 0, nx - 1);
  const int i1 = std::clamp(static_cast<int>(std::floor((cmx.x - mn.x) / ts.x)), 0, nx - 1);
  const int j0 = std::clamp(static_cast<int>(std::floor((cmn.y - mn.y) / ts.y)), 0, ny - 1);
  const int j1 = std::clamp(static_cast<int>(std::floor((cmx.y - mn.y) / ts.y)), 0, ny - 1);
  // Counts only the tiles in view, so a very long strip passes as long as little of it shows.
  if (static_cast<long long>(i1 - i0 + 1) * (j1 - j0 + 1) > kMaxTiles) {
    Log::warning("tiled sprite \"", sprite->name, "\": too many tiles in view; not drawn");
    return;
  }
  const Affine2 toScreen = ctx.worldToScreen * local;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const Vec2 off{mn.x + ts.x * static_cast<float>(i) - sprite->boundsMin.x, mn.y + ts.y * static_cast<float>(j) - sprite->boundsMin.y};
      const Vec2 tmax = sprite->boundsMax + off;
      // The offset acts first, in sprite units, so each tile is the same unmoved sprite under a
      // different transform and can share one cached picture.
      const Affine2 at = toScreen * Affine2::translation(off);
      if (tmax.x <= mx.x + 1e-5f && tmax.y <= mx.y + 1e-5f) {
        drawPicture(ctx, at);
      } else {  // the last tile of a row or column, cut at the drawn size
        // The drawn area is moved back by the tile's offset, since `at` adds that offset again.
        // The scratch mesh is overwritten for each cut tile.
        clipSpriteToRect(*sprite, mn - off, mx - off, clipped_);
        ctx.batch->addSprite(clipped_, at, color);
      }
    }
}

bool SpriteRenderer::opaqueCover(const RenderContext& ctx, Vec2& screenMin, Vec2& screenMax) {
  if (drawMode != SpriteDrawMode::Simple || !sprite || sprite->indices.size() < 6) return false;
  const Vec2 lo = sprite->boundsMin, hi = sprite->boundsMax;
  // Written as a negated test so that NaN bounds are refused as well as flat ones.
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  // The sprite opens with opaque rectangles as wide as itself, one above the other (a sky card's
  // gradient bands): they paint the whole box, and whatever the sprite draws after lies on them.
  const int nv = static_cast<int>(sprite->vertices.size());
  std::vector<std::pair<float, float>> rows;  // the rectangles' bottom and top
  for (size_t t = 0; t + 6 <= sprite->indices.size(); t += 6) {
    int ids[6];
    for (int q = 0; q < 6; ++q) {
      ids[q] = sprite->indices[t + static_cast<size_t>(q)];
      if (ids[q] < 0 || ids[q] >= nv) return false;
    }
    float y0 = sprite->vertices[static_cast<size_t>(ids[0])].position.y, y1 = y0;
    for (int i : ids) {
      y0 = std::min(y0, sprite->vertices[static_cast<size_t>(i)].position.y);
      y1 = std::max(y1, sprite->vertices[static_cast<size_t>(i)].position.y);
    }
    // Two triangles of three corners each, leaving out opposite corners: the rectangle split
    // along a diagonal. Bit 0 of a corner: at the right, bit 1: at the top.
    bool rect = y1 > y0;
    int left[2] = {0, 0};
    for (int tri = 0; tri < 2 && rect; ++tri) {
      int seen = 0;
      for (int q = 0; q < 3 && rect; ++q) {
        const SpriteVertex& v = sprite->vertices[static_cast<size_t>(ids[3 * tri + q])];
        // The tint counts too: a half-transparent renderer colour makes an opaque sprite fail.
        // Positions are compared exactly, so a corner slightly off the box ends the search.
        rect = (v.color * color).a >= 1 && (v.position.x == lo.x || v.position.x == hi.x) &&
               (v.position.y == y0 || v.position.y == y1);
        seen |= 1 << ((v.position.x == hi.x ? 1 : 0) | (v.position.y == y1 ? 2 : 0));
      }
      rect = rect && __builtin_popcount(static_cast<unsigned>(seen)) == 3;
      // The corner that this triangle does not touch. Corners 0, 1 and 2 set bits to 7 and leave
      // out 3; opposite corners are 0 with 3 or 1 with 2, and both pairs XOR to 3.
      left[tri] = __builtin_ctz(static_cast<unsigned>(~seen & 15));
    }
    // The first six indices that form no such rectangle end the list without failing; the rows
    // found so far may already fill the box.
    if (!rect || (left[0] ^ left[1]) != 3) break;
    rows.emplace_back(y0, y1);
  }
  std::sort(rows.begin(), rows.end());
  float reach = lo.y;  // covered from the bottom up to here
  // Sorted by bottom edge, rows 0-3, 3-5 and 4-8 raise the reach to 3, 5 and 8. With 0-3 and 4-8
  // it stays at 3, and the gap makes the answer false.
  for (auto [y0, y1] : rows)
    if (y0 <= reach) reach = std::max(reach, y1);
  if (rows.empty() || rows.front().first != lo.y || reach < hi.y) return false;
  Affine2 local = objectToWorld(transform());
  if (flipX || flipY) local = local * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  const Affine2 m = ctx.worldToScreen * local;
  if (m.b != 0 || m.c != 0) return false;  // turned: not a screen rectangle
  // A flip or negative scale swaps the mapped corners, hence the minimum and maximum on each axis.
  const Vec2 p = m.apply(lo), q = m.apply(hi);
  screenMin = {std::min(p.x, q.x), std::min(p.y, q.y)};
  screenMax = {std::max(p.x, q.x), std::max(p.y, q.y)};
  // A cached picture's edges are soft: only sprites drawn as triangles are certain to cover.
  const Vec2 px = screenMax - screenMin;
  // Says yes only for a mesh with too few triangles for a picture or one whose picture would
  // exceed the pixel limit. The negated comparison also turns a NaN size into a no.
  if (ctx.spriteCache && sprite->triangleCount() >= SpriteCache::kMinTriangles &&
      !((px.x + 3) * (px.y + 3) > static_cast<float>(SpriteCache::kMaxPixels)))
    return false;
  return std::isfinite(screenMin.x) && std::isfinite(screenMin.y) && std::isfinite(screenMax.x) && std::isfinite(screenMax.y);
}

void SpriteRenderer::draw(RenderContext& ctx) {
  if (color.a <= 0 || !sprite || sprite->indices.empty()) return;
  Affine2 local = objectToWorld(transform());
  // The flip is applied before the object's transform and mirrors about the sprite's local origin,
  // not the middle of its box: bounds from -1 to 3 become -3 to 1.
  if (flipX || flipY) local = local * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  // Tiled mode leaves before the test below because its extent comes from `size`, not the sprite's
  // bounds; it does its own visibility test.
  if (drawMode == SpriteDrawMode::Tiled) {
    drawTiled(ctx, local);
    return;
  }
  Vec2 mn, mx;
  boxOf(local, sprite->boundsMin, sprite->boundsMax, mn, mx);
  if (!ctx.visible(mn, mx)) return;
  drawPicture(ctx, ctx.worldToScreen * local);
}

}  // namespace um
