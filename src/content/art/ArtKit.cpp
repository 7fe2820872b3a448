/*
 * Builds point lists for simple shapes and draws them into a MeshBuilder, fill first and ink
 * outline over it. The circle and rounded-rectangle helpers only make points and pass them to the
 * polygon one. Colour mixing and hash-based noise complete the kit; nothing here keeps state, so
 * equal arguments give equal pictures.
 */
#include "content/art/ArtKit.h"

#include <cmath>

namespace um::art {

void outlined(MeshBuilder& mb, const std::vector<Vec2>& pts, Color fill, float outline, Color ink) {
  mb.polygon(pts, fill);
  if (outline > 0) mb.stroke(pts, outline, ink, true);
}

void outlinedGradient(MeshBuilder& mb, const std::vector<Vec2>& pts, Color top, Color bottom, float outline, Color ink) {
  mb.polygonGradient(pts, top, bottom);
  if (outline > 0) mb.stroke(pts, outline, ink, true);
}

void outlinedCircle(MeshBuilder& mb, Vec2 c, float r, Color fill, float outline, Color ink) {
  outlined(mb, MeshBuilder::circlePoints(c, r), fill, outline, ink);
}

void outlinedRoundRect(MeshBuilder& mb, Vec2 mn, Vec2 mx, float radius, Color fill, float outline, Color ink) {
  outlined(mb, MeshBuilder::roundedRectPoints(mn, mx, radius), fill, outline, ink);
}

// Two half circles in one counterclockwise loop, and the straight sides come from joining them: 2
// * (capSegments + 1) points, 14 for the default 6.
std::vector<Vec2> capsulePoints(Vec2 a, Vec2 b, float r, int capSegments) {
  Vec2 d = (b - a).normalized();
  // Equal ends have no direction; with straight up chosen, the two halves form a full circle.
  if (d.lengthSquared() == 0) d = {0, 1};
  float base = std::atan2(d.y, d.x);
  std::vector<Vec2> out;
  for (int i = 0; i <= capSegments; ++i) {  // cap around b
    float t = base - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(capSegments);
    out.push_back(b + Vec2{std::cos(t), std::sin(t)} * r);
  }
  for (int i = 0; i <= capSegments; ++i) {  // cap around a
    float t = base + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(capSegments);
    out.push_back(a + Vec2{std::cos(t), std::sin(t)} * r);
  }
  return out;
}

void shine(MeshBuilder& mb, Vec2 c, Vec2 radii, float alpha) {
  mb.polygon(MeshBuilder::ellipsePoints(c, radii, 14), Color{1, 1, 1, alpha});
}

// Outer and inner points alternate every 180 / tips degrees: 4 tips at rot 0 put tips at 0, 90,
// 180 and 270, notches at 45 and so on.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int tips, float rot) {
  std::vector<Vec2> out;
  for (int i = 0; i < tips * 2; ++i) {
    float a = rot * kDeg2Rad + kPi * static_cast<float>(i) / static_cast<float>(tips);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return out;
}

std::vector<Vec2> regularPoints(Vec2 c, float r, int sides, float rot) {
  std::vector<Vec2> out;
  for (int i = 0; i < sides; ++i) {
    float a = rot * kDeg2Rad + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    out.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return out;
}

void forceBounds(MeshBuilder& mb, Vec2 mn, Vec2 mx) {
  mb.triangle(mn, mx, mn, Color::clear());
}

// The size of `amount` is the share mixed in: 0.5 becomes 0.4 at -0.2 and 0.6 at 0.2. Alpha is
// kept.
Color shade(Color c, float amount) {
  Color target = amount < 0 ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
  Color out = Color::lerp(c, target, std::fabs(amount));
  out.a = c.a;
  return out;
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float noise1(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u + static_cast<uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so the result never rounds up to 1.
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float periodicProfile(float x, float period, int salt, int waves) {
  float h = 0, amp = 1, total = 0;
  for (int k = 0; k < waves; ++k) {
    // Whole cycles per period make the ends meet: 1 or 2 for the first wave, 3 or 4 for the next.
    int cycles = 1 + k * 2 + static_cast<int>(noise1(k, salt) * 2);
    float phase = noise1(k + 17, salt) * 2 * kPi;
    h += amp * std::sin(2 * kPi * static_cast<float>(cycles) * x / period + phase);
    total += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes (1.75 for three waves) bounds the result; `waves` must be at
  // least 1.
  return h / total;  // -1 .. 1
}

}  // namespace um::art
