#include "platform/ui/Painter.h"

#include <SDL.h>

#include <cmath>

namespace um::ui::paint {
namespace {

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex vert(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }

struct Outline {
  std::vector<Vec2> points;
  std::vector<Vec2> normals;  // outward, scaled so that a unit step moves the edge by one pixel
};

int cornerSegments(float radius) { return radius < 0.5f ? 0 : std::clamp(static_cast<int>(radius * 0.6f) + 2, 3, 16); }

// Corners in screen space (y down), clockwise from the top-left.
Outline outline(const Rect& rect, float radius, int segs) {
  Outline o;
  radius = std::max(0.0f, std::min(radius, std::min(rect.width, rect.height) * 0.5f));
  const Vec2 centers[4] = {{rect.x + radius, rect.y + radius},
                           {rect.xMax() - radius, rect.y + radius},
                           {rect.xMax() - radius, rect.yMax() - radius},
                           {rect.x + radius, rect.yMax() - radius}};
  const Vec2 diag[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int c = 0; c < 4; ++c) {
    if (segs == 0) {
      o.points.push_back(centers[c]);
      o.normals.push_back(diag[c]);
      continue;
    }
    float a0 = kPi + c * kPi * 0.5f;  // top-left corner starts pointing left
    for (int i = 0; i <= segs; ++i) {
      float a = a0 + (kPi * 0.5f) * i / segs;
      Vec2 n{std::cos(a), std::sin(a)};
      o.points.push_back(centers[c] + n * radius);
      o.normals.push_back(n);
    }
  }
  return o;
}

Color gradientAt(float y, const Rect& rect, Color top, Color bottom) {
  if (top == bottom || rect.height <= 0) return top;
  return Color::lerp(top, bottom, std::clamp((y - rect.y) / rect.height, 0.0f, 1.0f));
}

void draw(SDL_Renderer* r, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  if (v.empty() || idx.empty()) return;
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Adds a band between two outlines of equal point count (inner first) to the buffers.
void band(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const std::vector<Vec2>& inner,
          const std::vector<SDL_Color>& innerC, const std::vector<Vec2>& outer, const std::vector<SDL_Color>& outerC) {
  int base = static_cast<int>(v.size());
  int n = static_cast<int>(inner.size());
  for (int i = 0; i < n; ++i) v.push_back(vert(inner[i], innerC[i]));
  for (int i = 0; i < n; ++i) v.push_back(vert(outer[i], outerC[i]));
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    idx.insert(idx.end(), {base + i, base + n + i, base + n + j, base + i, base + n + j, base + j});
  }
}

}  // namespace

void fillRect(SDL_Renderer* r, const Rect& rect, Color c) {
  if (rect.width <= 0 || rect.height <= 0 || c.a <= 0) return;
  SDL_Color s = toSdl(c);
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
  SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(r, &f);
}

void roundedRect(SDL_Renderer* r, const Rect& rect, float radius, Color top, Color bottom) {
  if (rect.width <= 0 || rect.height <= 0 || (top.a <= 0 && bottom.a <= 0)) return;
  if (radius < 0.5f && top == bottom) return fillRect(r, rect, top);
  // Inset by half a pixel and feather outwards by one, so the edge is smooth without blurring.
  Rect in{rect.x + 0.5f, rect.y + 0.5f, rect.width - 1, rect.height - 1};
  if (in.width <= 0 || in.height <= 0) in = rect;
  float rad = std::max(0.0f, radius - 0.5f);
  Outline o = outline(in, rad, cornerSegments(radius));
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  int n = static_cast<int>(o.points.size());
  v.reserve(static_cast<size_t>(n) * 2 + 1);
  Vec2 c = in.center();
  v.push_back(vert(c, toSdl(gradientAt(c.y, rect, top, bottom))));
  std::vector<SDL_Color> innerC(static_cast<size_t>(n)), outerC(static_cast<size_t>(n));
  std::vector<Vec2> outer(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    innerC[i] = toSdl(gradientAt(o.points[i].y, rect, top, bottom));
    outerC[i] = innerC[i];
    outerC[i].a = 0;
    outer[i] = o.points[i] + o.normals[i];
  }
  for (int i = 0; i < n; ++i) {
    v.push_back(vert(o.points[i], innerC[i]));
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  band(v, idx, o.points, innerC, outer, outerC);
  draw(r, v, idx);
}

void ring(SDL_Renderer* r, const Rect& rect, float radius, float thickness, Color c) {
  if (thickness <= 0 || c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  int segs = cornerSegments(radius + thickness);
  Outline inner = outline(rect, radius, segs);
  Rect outRect{rect.x - thickness, rect.y - thickness, rect.width + 2 * thickness, rect.height + 2 * thickness};
  Outline outer = outline(outRect, radius + thickness, segs);
  if (inner.points.size() != outer.points.size()) return;
  size_t n = inner.points.size();
  SDL_Color s = toSdl(c), clear = s;
  clear.a = 0;
  std::vector<SDL_Color> solid(n, s), fade(n, clear);
  std::vector<Vec2> feather(n);
  for (size_t i = 0; i < n; ++i) feather[i] = outer.points[i] + outer.normals[i];
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  band(v, idx, inner.points, solid, outer.points, solid);
  band(v, idx, outer.points, solid, feather, fade);
  draw(r, v, idx);
}

void shadow(SDL_Renderer* r, const Rect& rect, float radius, float blur, Color c) {
  if (c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  blur = std::max(1.0f, blur);
  // The solid core stops half a blur inside, the fade reaches half a blur outside.
  float h = blur * 0.5f;
  Rect core{rect.x + h, rect.y + h, std::max(0.0f, rect.width - blur), std::max(0.0f, rect.height - blur)};
  int segs = cornerSegments(radius + blur);
  Outline in = outline(core, std::max(0.0f, radius - h), segs);
  Outline out = outline({rect.x - h, rect.y - h, rect.width + blur, rect.height + blur}, radius + h, segs);
  if (in.points.size() != out.points.size()) return;
  size_t n = in.points.size();
  SDL_Color s = toSdl(c), clear = s;
  clear.a = 0;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.push_back(vert(core.center(), s));
  for (size_t i = 0; i < n; ++i) {
    v.push_back(vert(in.points[i], s));
    idx.insert(idx.end(), {0, 1 + static_cast<int>(i), 1 + static_cast<int>((i + 1) % n)});
  }
  band(v, idx, in.points, std::vector<SDL_Color>(n, s), out.points, std::vector<SDL_Color>(n, clear));
  draw(r, v, idx);
}

void pie(SDL_Renderer* r, const Rect& rect, float startDeg, float sweepDeg, Color c) {
  if (c.a <= 0 || rect.width <= 0 || rect.height <= 0 || sweepDeg == 0) return;
  sweepDeg = std::clamp(sweepDeg, -360.0f, 360.0f);
  Vec2 ctr = rect.center();
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  int steps = std::max(2, static_cast<int>(std::fabs(sweepDeg) / 360.0f * 96.0f) + 1);
  std::vector<Vec2> pts;
  pts.push_back(ctr);
  for (int i = 0; i <= steps; ++i) {
    float a = (startDeg + sweepDeg * i / steps) * kDeg2Rad;
    Vec2 d{std::cos(a), -std::sin(a)};  // screen y points down
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
    pts.push_back(ctr + d * std::min(tx, ty));
  }
  SDL_Color s = toSdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (auto& p : pts) v.push_back(vert(p, s));
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  draw(r, v, idx);
}

void polygon(SDL_Renderer* r, const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3 || c.a <= 0) return;
  SDL_Color s = toSdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (auto& p : points) v.push_back(vert(p, s));
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  draw(r, v, idx);
}

}  // namespace um::ui::paint
