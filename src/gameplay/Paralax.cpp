/*
 * Moves the background layers every frame by the camera's travel since start(), and leaves them
 * alone while no camera is set.
 */
#include "gameplay/Paralax.h"

namespace um {

void Paralax::start() {
  _zero = {0, 0, 0};
  if (_cam) _camStartPos = _cam->transform().position();
}

void Paralax::update() {
  if (!_cam) return;
  _camDefference = _camStartPos - _cam->transform().position();
  for (size_t i = 0; i < layers.size(); ++i) {
    SceneObject* layer = layers[i].get();
    if (!layer) continue;
    // With the camera 10 units right of its start, layer 2 goes to local x -2.75.
    Vec3 p = _camDefference * factor(static_cast<int>(i));
    p.z = layer->transform().localPosition().z;  // keep the layer's depth
    layer->transform().setLocalPosition(p);
  }
}

}  // namespace um
