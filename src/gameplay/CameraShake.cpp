/*
 * Moves an object to a fresh random point around originalPos each frame while a countdown runs;
 * awake must choose the object before onEnable can record where it rests.
 */
#include "gameplay/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace um {

void CameraShake::awake() {
  if (!camTransform) camTransform = &gameObject();
}

void CameraShake::onEnable() {
  if (camTransform) originalPos = camTransform->transform().localPosition();
}

void CameraShake::update() {
  SceneObject* obj = camTransform.get();
  if (!obj) return;
  Transform& t = obj->transform();
  if (shakeDuration > 0) {
    // Jitter is added to originalPos, not the current position, so offsets do not accumulate.
    t.setLocalPosition(originalPos + random().insideUnitSphere() * shakeAmount);
    shakeDuration -= time().deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    originalPos = t.localPosition();
    t.setLocalPosition(originalPos);
  }
}

}  // namespace um
