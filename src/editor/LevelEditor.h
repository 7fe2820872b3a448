#pragma once
// LevelEditor: the editor's shell. Its operations are the actions of the on-screen controls: tool
// tabs, background and ground choice, the add-point and eraser toggles, zoom buttons, the prop
// list (place, erase, clear) and the start of a test run. It also turns the pointer into world
// units for the editor's other parts, and Escape into the end of every world press.
#include <vector>

#include "editor/PotionDataFile.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/SplineShapeProfile.h"

namespace um {

class Camera;
class SplineShape;
class ShapeEditor;
namespace ui {
class Image;
}

class LevelEditor : public Component {
 public:
  Ref<Camera> cam;
  int editorMode = 0;
  std::vector<Ref<SceneObject>> tabs;
  float speed = 3;
  float start_speed = 0;
  Ref<SplineShape> sprite_shape_controller;
  int length_shape = 0;
  Ref<ShapeEditor> s_edit;
  float speed_x2 = 1;
  std::vector<Color> color_bg;
  std::vector<Ref<SceneObject>> BG;
  std::vector<ShapeProfilePtr> shapes;
  std::vector<Template> props;
  int cur_bg = 0;
  int cur_color_bg = 0;
  int cur_ground = 0;
  int editor_cur_level = 0;
  std::vector<Ref<SceneObject>> props_list;
  bool isEditSpace = false;
  bool isClearObj = false;
  float _zoom = 5;

  // Which prop numbers are bridges (their records follow the props in a level file).
  std::vector<int> bridgeProps;
  // The marker or prop pressed last: Delete removes it when the pointer is over nothing.
  Ref<SceneObject> selected;

  void start() override;
  void lateUpdate() override;

  void OpenTabs(int mode);
  void EditSpace(ui::Image* image);
  void ClearObj(ui::Image* image);
  void ChangeColorBG(int n);
  void ChangeGround(int n);
  void ChangeProfileTexture(const ShapeProfilePtr& style);
  void OnZoom(float step);
  void PlayTest();
  void LoadLevel(int scene);

  SceneObject* CreateProps(int number);
  void DeleteProps(SceneObject* obj);
  void DeleteAllEnemies();

  PropCatalog catalog() const;
  // A new prop follows the pointer, waiting for the release that places it.
  bool placing() const;
  // The pointer in world units through the main camera (0, 0 without one).
  static Vec2 pointerWorld(Engine& engine);
  // Whether Delete went down this frame for `obj`: the pointer is over it, or over no world
  // object while it is the selected one.
  bool deleteRequestedFor(const SceneObject& obj, bool pointerOver) const;
};

}  // namespace um
