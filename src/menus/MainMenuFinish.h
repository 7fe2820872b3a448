#pragma once
// MainMenuFinish: the finish of the menu's looping demo. When the demo car (layer 9) reaches its
// trigger, car and track are replaced with fresh copies and the demo starts over.
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace um {

class MainMenuFinish : public Component {
 public:
  static constexpr int kDemoCarLayer = 9;

  Template car;
  Template level;
  Ref<SceneObject> cur_car;
  Ref<SceneObject> cur_level;

  void CreateLevel();
  void onTriggerEnter2D(Collider2D& other) override;
  int restarts() const { return restarts_; }

 private:
  int restarts_ = 0;
};

}  // namespace um
