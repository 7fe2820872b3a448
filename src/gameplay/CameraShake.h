#pragma once
// CameraShake: jitters an object (the camera by default) while shakeDuration lasts, then holds it at
// its rest position, which follows any other motion of the object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class CameraShake : public Component {
 public:
  Ref<SceneObject> camTransform;  // the object to shake; its own when unset
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;
  Vec3 originalPos;

  void awake() override;
  void onEnable() override;
  void update() override;
};

}  // namespace um
