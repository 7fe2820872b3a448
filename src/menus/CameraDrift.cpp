#include "menus/CameraDrift.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace um {

void CameraDrift::update() {
  Vec3 p = transform().position();
  p.x += speed * time().deltaTime();
  // Far from the origin float steps grow coarse: start over before they show.
  if (!std::isfinite(p.x) || p.x > 1e5f) p.x = 0;
  transform().setPosition(p);
  for (const Passing& o : passing) {
    SceneObject* obj = o.object.get();
    if (!obj || !(o.period > 0)) continue;
    Vec3 q = obj->transform().position();
    q.x = p.x + o.ahead - std::fmod(p.x, o.period);
    obj->transform().setPosition(q);
  }
}

}  // namespace um
