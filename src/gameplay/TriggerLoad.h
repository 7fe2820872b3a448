#pragma once
// TriggerLoad: a level section that switches on once the car (layer 8) reaches its trigger, and
// stays on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class TriggerLoad : public Component {
 public:
  Ref<SceneObject> go;  // the section
  bool active = false;

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
