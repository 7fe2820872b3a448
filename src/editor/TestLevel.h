#pragma once
// TestLevel: builds an editor slot's level into the custom-level scene. On creation it reads the
// slot's file (through PotionDataFile's checks, like the editor) and lays out the terrain, the
// background, the ground style, the props, the bridges and the finish flag; on start it stands the
// player's car above the start point. A slot without a file, or a file that is refused, plays the
// scene's own base terrain.
#include <optional>
#include <string>
#include <vector>

#include "editor/Bridge.h"
#include "editor/Point.h"
#include "editor/PotionDataFile.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/SplineShapeProfile.h"

namespace um {

class SplineShape;
class Spline;

class TestLevel : public Component {
 public:
  int editor_cur_level = 0;
  Ref<SplineShape> shape;
  std::string level_name;
  int value = 0;
  std::vector<Point> point;
  std::vector<Point> pos_start;
  std::vector<Point> pos_finish;
  Spline* spline = nullptr;
  std::vector<ShapeProfilePtr> shapes;
  std::vector<Color> color_bg;
  std::vector<Ref<SceneObject>> BG;
  int cur_bg = 0;
  std::string cur_color_bg;
  int cur_ground = 0;
  std::vector<Template> props;
  std::vector<Ref<SceneObject>> props_list;
  std::vector<Bridge> bridges;

  // Which prop numbers are bridges (their records follow the props in a level file).
  std::vector<int> bridgeProps;
  // The finish flag; the object tagged "Finish" when unset.
  Ref<SceneObject> finish;
  // Stands on the right shoulder (the second point from the end) so a car that rolls on after
  // the finish stays on the track.
  Ref<SceneObject> barrier;

  void awake() override;
  void start() override;

  // True when the slot's file was read and built.
  bool LoadFromJson(int slot);
  void ChangeColorBG(int n);
  void ChangeGround(int n);
  SceneObject* LoadProps(int number, float x, float y, float z);

  // The start point (spline point 2) in world units, when the terrain has one.
  std::optional<Vec3> startPoint() const;
};

}  // namespace um
