#pragma once
// A line through a list of points (a rope, a tow bar, an aim line), as a band of the given widths
// and colours from the first point to the last. Points are world positions unless useWorldSpace
// is off, then they are in the object's frame.
#include <vector>

#include "platform/render/Renderer.h"

namespace um {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { positions = std::move(points); }

  void draw(RenderContext& ctx) override;
};

}  // namespace um
