#pragma once
// CameraDrift: carries the menu's camera slowly along, so the background's layers glide past
// behind the controls as if the road went on. Objects in `passing` come round again and again:
// each is kept `ahead` units in front of the camera minus how far the camera has gone within one
// `period`, so a road's dashes run backwards without end and a roadside prop passes by, leaves
// the view and comes back from the front.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class CameraDrift : public Component {
 public:
  struct Passing {
    Ref<SceneObject> object;
    float ahead = 0;   // world units in front of the camera at the start of a period
    float period = 1;  // world units of travel before it comes round again
  };
  float speed = 1.5f;  // world units per second, game time
  std::vector<Passing> passing;

  void update() override;
};

}  // namespace um
