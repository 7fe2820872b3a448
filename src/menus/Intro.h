#pragma once
// Intro: the first-day intro run (build index 8). On the very first day the car stands still while
// the camera watches the dead come down the road and three captions follow one another; the first
// zombie to reach the intro's trigger hands the run over to the player. On a later day (the intro run
// restarted) the player drives at once.
#include <vector>

#include "platform/core/Component.h"

namespace um {

class GameController;

class Intro : public Component {
 public:
  Ref<GameController> _gc;
  Ref<SceneObject> panel_controller;  // the driving controls
  Ref<SceneObject> panel_intro;       // the captions' overlay
  Ref<SceneObject> target_cam;        // what the camera watches during the cut-scene
  Ref<SceneObject> cont;
  std::vector<Ref<SceneObject>> txt_intro;  // three captions, one after another
  Ref<SceneObject> cut_scene;
  Ref<SceneObject> TutorialPanel;
  bool isStart = false;
  int days = 0;

  static constexpr float kCaptionSeconds = 3;

  void start() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  Task Fade();

 private:
  void handOver(SceneObject& zombie);
};

}  // namespace um
