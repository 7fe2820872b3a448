#pragma once
// ShapeEditor: edits the terrain shape of the open slot. One draggable marker per control point;
// the spline follows the markers every frame; the shoulders stay flat; the flags stand on the
// start and finish points. A click on the map with the add-point tool on inserts a point, Delete
// over a marker removes its point, and the points are sorted by x after every insert or removal.
//
// Layout (n points): 0 left corner, 1 left shoulder, 2 start, 3 .. n-4 the player's terrain,
// n-3 finish, n-2 right shoulder, n-1 bottom-right corner. The corners and the left shoulder are
// fixed; the first three and the last three points can never be removed; a point can never be
// dragged or inserted past a neighbour, so the outline never crosses itself.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/Spline.h"
#include "platform/ui/PointerEvents.h"

namespace um {

class SplineShape;
class LevelEditor;

class ShapeEditor : public Component, public ui::PointerClickHandler {
 public:
  Ref<SplineShape> sprite_shape_controller;
  Template marker;
  Ref<SceneObject> start_flag;
  Ref<SceneObject> finish_flag;
  Spline* s = nullptr;
  Vec2 mousePosition;
  int count = 0;
  std::vector<Ref<SceneObject>> markers_list;
  std::vector<Color> ui_colors;
  int offset = 0;
  int cur_level = 0;
  float size_map = 1;
  Ref<LevelEditor> l_editor;

  // Closest two neighbouring points may come in x: the curve between them stays one-valued.
  static constexpr float kMinGap = 1.0f;
  // Highest and lowest a point may go (the view never shows more).
  static constexpr float kTopY = 60, kBottomY = -40;

  void start() override;
  void update() override;
  void onPointerClick(ui::PointerEventData& e) override;

  void CreateMarker(int index);
  void AddPoint();
  void MakePath();
  void RebuildMarker(int index);
  void RebuildPath();
  void DeleteMarker(int index);
  void HideMarkers(bool visible);
  void SaveLevel();

  // Points that a marker cannot move (the corners, the left shoulder).
  bool isFixed(int index) const;
  bool isProtected(int index) const;
  // The x range a dragged marker of that point may take.
  std::pair<float, float> dragRange(int index) const;

 private:
  void applyTangents();
  bool markersShown_ = true;
  int pointCount() const;
  float markerX(int index) const;
};

}  // namespace um
