#pragma once
// Body: a part that leaves a blood splash on every contact. The splash template removes itself.
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace um {

class Body : public Component {
 public:
  Template blood;

  void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace um
