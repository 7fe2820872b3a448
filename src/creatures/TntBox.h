#pragma once
// TntBox: an explosive box. The car's touch, a hard contact (the box moving at 10 or more after it)
// or a gun shot release its explosion object and remove the box.
#include "platform/core/Component.h"

namespace um {

class Rigidbody2D;
class GameController;

class TntBox : public Component {
 public:
  static constexpr float kHardSpeed = 10.0f;

  Ref<SceneObject> area;
  Ref<Rigidbody2D> body;
  bool live = true;
  Ref<GameController> gc;

  void start() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
  void DestroyBox();

 private:
  void releaseArea();
};

}  // namespace um
