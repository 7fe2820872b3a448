#pragma once
// A shape drawn from a Spline: the closed inside filled and an edge strip along its upward faces,
// both styled by a shared profile. The outline is re-tessellated whenever the points change (checked
// at draw time, or at once with refresh()); `outline()` and `version()` let a collider follow it.
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Spline.h"
#include "platform/render/SplineShapeProfile.h"

namespace um {

class SplineShape : public Renderer {
 public:
  Spline spline;
  ShapeProfilePtr profile;
  int splineDetail = 12;  // samples per bending segment
  // Multiplies every colour of the profile when drawn (a level's tint); white keeps them.
  Color color = Color::white();

  // Re-tessellates now if the spline, the profile or the detail changed since last time.
  void refresh();
  // The tessellated outline in the object's local space, in spline order (closed unless the
  // spline is open-ended; the first point is not repeated).
  const std::vector<Vec2>& outline();
  // Counts re-tessellations of the outline (not of the look alone).
  uint64_t version();
  // The fill's triangles in local space.
  const std::vector<Vec2>& fillVertices();
  const std::vector<int>& fillIndices();
  int triangleCount() const;

  void draw(RenderContext& ctx) override;

 private:
  struct Chunk {
    std::vector<DrawVertex> vertices;  // local positions, final colours
    std::vector<int> indices;
    Vec2 min, max;
  };
  void rebuildMesh();
  std::vector<Vec2> outline_;
  std::vector<Vec2> fillVertices_;
  std::vector<int> fillIndices_;
  std::vector<Chunk> chunks_;
  uint64_t builtSpline_ = UINT64_MAX;
  const SplineShapeProfile* builtProfile_ = nullptr;
  ShapeProfilePtr heldProfile_;
  int builtDetail_ = -1;
  uint64_t version_ = 0;
};

}  // namespace um
