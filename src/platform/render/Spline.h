#pragma once
// The control points of a spline shape. Each point has a position, a tangent mode and a left and a
// right tangent given as offsets from the point. Linear points join their neighbours with straight
// lines (tangents unused); continuous and broken points bend the curve with their tangents (a
// cubic Bezier from p[i] through p[i] + right[i] and p[i+1] + left[i+1] to p[i+1]). Broken only
// says the two tangents are meant to be edited apart. A bad index is logged and changes nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace um {

enum class TangentMode { Linear, Continuous, Broken };

struct SplinePoint {
  Vec3 position;
  TangentMode mode = TangentMode::Linear;
  Vec3 leftTangent;
  Vec3 rightTangent;
};

class Spline {
 public:
  int getPointCount() const { return static_cast<int>(points_.size()); }
  void clear();
  // index in 0..count; later points move up by one.
  bool insertPointAt(int index, Vec3 position);
  bool removePointAt(int index);
  void addPoint(Vec3 position) { insertPointAt(getPointCount(), position); }

  Vec3 getPosition(int index) const;
  bool setPosition(int index, Vec3 position);
  TangentMode getTangentMode(int index) const;
  bool setTangentMode(int index, TangentMode mode);
  Vec3 getLeftTangent(int index) const;
  bool setLeftTangent(int index, Vec3 tangent);
  Vec3 getRightTangent(int index) const;
  bool setRightTangent(int index, Vec3 tangent);

  // A closed spline (the default) joins its last point back to the first and is filled.
  bool isOpenEnded() const { return openEnded_; }
  void setOpenEnded(bool open);

  const std::vector<SplinePoint>& points() const { return points_; }
  // Counts every change; a shape re-tessellates when it moves.
  uint64_t version() const { return version_; }

  // The curve as a polyline: every control point in order, with `detail` - 1 samples between
  // points where the segment bends. Closed splines do not repeat the first point.
  std::vector<Vec2> tessellate(int detail) const;
  // The point on segment i (from point i to the next) at t in 0..1.
  Vec2 evaluate(int segment, float t) const;

 private:
  bool check(int index, const char* what) const;
  std::vector<SplinePoint> points_;
  bool openEnded_ = false;
  uint64_t version_ = 0;
};

}  // namespace um
