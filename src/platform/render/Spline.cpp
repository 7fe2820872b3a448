/*
 * Keeps a list of control points and turns it into a flat 2D polyline, dropping z. Edits with a
 * bad index are logged and refused before anything is touched; accepted ones raise version_, which
 * tells a shape its outline is stale. tessellate() walks the points in order and calls evaluate()
 * for the samples between them, and both read tangents through handle(), so the rule for Linear
 * points sits in one place.
 */
#include "platform/render/Spline.h"

#include "platform/core/Log.h"

namespace um {

bool Spline::check(int index, const char* what) const {
  if (index >= 0 && index < getPointCount()) return true;
  Log::error("spline: ", what, ": no point ", index, " (", getPointCount(), " points)");
  return false;
}

void Spline::clear() {
  points_.clear();
  ++version_;
}

bool Spline::insertPointAt(int index, Vec3 position) {
  // index == count is valid here and appends, which is why check() is not used: it would reject
  // that index.
  if (index < 0 || index > getPointCount()) {
    Log::error("spline: cannot insert at ", index, " (", getPointCount(), " points)");
    return false;
  }
  SplinePoint p;
  p.position = position;
  points_.insert(points_.begin() + index, p);
  ++version_;
  return true;
}

bool Spline::removePointAt(int index) {
  if (!check(index, "remove")) return false;
  points_.erase(points_.begin() + index);
  ++version_;
  return true;
}

Vec3 Spline::getPosition(int i) const { return check(i, "position") ? points_[static_cast<size_t>(i)].position : Vec3{}; }
TangentMode Spline::getTangentMode(int i) const {
  return check(i, "tangent mode") ? points_[static_cast<size_t>(i)].mode : TangentMode::Linear;
}
Vec3 Spline::getLeftTangent(int i) const { return check(i, "left tangent") ? points_[static_cast<size_t>(i)].leftTangent : Vec3{}; }
Vec3 Spline::getRightTangent(int i) const { return check(i, "right tangent") ? points_[static_cast<size_t>(i)].rightTangent : Vec3{}; }

bool Spline::setPosition(int i, Vec3 v) {
  if (!check(i, "set position")) return false;
  // An unchanged position succeeds without raising version_, so setting it again causes no new
  // tessellation.
  if (points_[static_cast<size_t>(i)].position == v) return true;
  points_[static_cast<size_t>(i)].position = v;
  ++version_;
  return true;
}
bool Spline::setTangentMode(int i, TangentMode m) {
  if (!check(i, "set tangent mode")) return false;
  points_[static_cast<size_t>(i)].mode = m;
  ++version_;
  return true;
}
bool Spline::setLeftTangent(int i, Vec3 t) {
  if (!check(i, "set left tangent")) return false;
  points_[static_cast<size_t>(i)].leftTangent = t;
  ++version_;
  return true;
}
bool Spline::setRightTangent(int i, Vec3 t) {
  if (!check(i, "set right tangent")) return false;
  points_[static_cast<size_t>(i)].rightTangent = t;
  ++version_;
  return true;
}

void Spline::setOpenEnded(bool open) {
  if (open == openEnded_) return;
  openEnded_ = open;
  ++version_;
}

// A Linear point's stored tangents read as zero but are kept, so they apply again once its mode
// changes.
static Vec2 handle(const SplinePoint& p, bool right) {
  if (p.mode == TangentMode::Linear) return {};
  return (right ? p.rightTangent : p.leftTangent).xy();
}

Vec2 Spline::evaluate(int segment, float t) const {
  const int n = getPointCount();
  if (n == 0) return {};
  // % keeps the sign in C++, so n is added and the remainder taken again: with 4 points, segment
  // -1 runs from point 3 to point 0. openEnded_ is not consulted, so the last segment wraps even
  // on an open spline.
  const SplinePoint& a = points_[static_cast<size_t>(((segment % n) + n) % n)];
  const SplinePoint& b = points_[static_cast<size_t>(((segment + 1) % n + n) % n)];
  Vec2 p0 = a.position.xy(), p3 = b.position.xy();
  Vec2 p1 = p0 + handle(a, true), p2 = p3 + handle(b, false);
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<Vec2> Spline::tessellate(int detail) const {
  const int n = getPointCount();
  std::vector<Vec2> out;
  if (n == 0) return out;
  // A negative detail would turn into a huge size_t in reserve().
  detail = std::max(detail, 1);
  const int segments = openEnded_ ? n - 1 : n;
  // Upper bound, reached when a closed spline bends everywhere: 4 points at detail 8 give 4 + 4 *
  // 7 = 32.
  out.reserve(static_cast<size_t>(n) * static_cast<size_t>(detail));
  for (int i = 0; i < n; ++i) {
    out.push_back(points_[static_cast<size_t>(i)].position.xy());
    // An open spline's last point is already stored but starts no segment.
    if (i >= segments) break;
    const SplinePoint& a = points_[static_cast<size_t>(i)];
    const SplinePoint& b = points_[static_cast<size_t>((i + 1) % n)];
    bool straight = handle(a, true).lengthSquared() == 0 && handle(b, false).lengthSquared() == 0;
    if (straight) continue;
    // Both ends are left out because the outer loop stores them; k == detail would duplicate the
    // next point.
    for (int k = 1; k < detail; ++k) out.push_back(evaluate(i, static_cast<float>(k) / static_cast<float>(detail)));
  }
  return out;
}

}  // namespace um
