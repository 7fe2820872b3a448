#pragma once
// A 2D affine map (rotation, scale, shear, translation): x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Renderers compose object-to-world with world-to-screen into one of these per draw.
#include "platform/core/Math.h"

namespace um {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (this * o).apply(p) == this->apply(o.apply(p))
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  Affine2 inverse() const {
    float det = determinant();
    if (det == 0) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    Vec2 t = r.applyVector({tx, ty});
    r.tx = -t.x;
    r.ty = -t.y;
    return r;
  }
  static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Scale, then rotate, then translate: the order of a Transform.
  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    Affine2 r = rotation(degrees);
    return {r.a * s.x, r.b * s.x, r.c * s.y, r.d * s.y, t.x, t.y};
  }
};

}  // namespace um
