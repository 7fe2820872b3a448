#include "menus/CameraDrift.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace um {

void CameraDrift::update() {
  Vec3 p = transform().position();
  p.x += speed * time().deltaTime();
  // Far from the origin float steps grow coarse: start over before they show.
  if (p.x > 1e5f) p.x = 0;
  transform().setPosition(p);
}

}  // namespace um
