/*
 * Provides 2D and 3D vectors, a float colour and scalar helpers, all passed by value and without
 * shared state. A Vec2 turns into a Vec3 implicitly, with z at 0, while the way back must be asked
 * for. Interpolation on the vector and colour types extrapolates when t leaves 0..1, whereas the
 * plain and the angle lerp in mathf clamp it first.
 */
#pragma once
// Plain value types and the small numeric helpers that game code uses everywhere.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace um {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  // A length of 1e-6 or less gives the zero vector instead of dividing by almost nothing, so
  // callers can't count on a result of length 1.
  Vec2 normalized() const { float l = length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z component of the 3D cross product: (1, 0) with (0, 1) gives 1, and swapping the two
  // flips the sign.
  static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: 2D code passes points freely
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Channels are not clamped: 255 gives 1, but 510 gives 2.
  static constexpr Color rgb8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
// The upper bound is applied last, so it wins if the bounds are crossed: clamp(5, 8, 3) gives 3.
inline float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. The ends may run downwards: a = 10, b = 0, v = 4
// gives 0.6.
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
inline float moveTowards(float cur, float target, float maxDelta) {
  // Landing on a target within reach prevents overshoot: from 9 towards 10 by 3 gives 10, while
  // from 2 it gives 5.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Ping-pong of t over [0, length]: rises for one length, falls for the next.
inline float pingPong(float t, float length) {
  if (length <= 0) return 0;
  // One full cycle is two lengths. With length 3, t = 4 leaves m = 4 and the result 3 - |4 - 3| =
  // 2, on the way down. Negative t mirrors positive t.
  float m = std::fmod(std::fabs(t), 2 * length);
  return length - std::fabs(m - length);
}
// The counting displays' smooth-step: u clamped to 0..1, s = u*u*(3-2u).
inline float smoothStep(float a, float b, float x) {
  float u = clamp01(x);
  return a + (b - a) * (u * u * (3 - 2 * u));
}
// Signed shortest difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float from, float to) {
  // fmod leaves d strictly between -360 and 360, so one turn added or removed is enough: from 350
  // to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
// Takes the shorter way round and does not wrap the result: from 350 to 10 at t = 1 gives 370.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
// Zero counts as positive, so the result is never 0.
inline int sign(float v) { return v < 0 ? -1 : 1; }
}  // namespace mathf

}  // namespace um
