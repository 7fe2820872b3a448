#include "creatures/BrickWall.h"

#include "creatures/Zombie.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

void BrickWall::start() {
  bodys.clear();
  for (auto* rb : gameObject().getComponentsInChildren<Rigidbody2D>(true)) bodys.push_back(rb);
  OnOfRigid(true);
}

void BrickWall::onTriggerEnter2D(Collider2D& other) {
  if (isActivated || !Zombie::isCarLayer(other.layer())) return;
  OnOfRigid(false);
  isActivated = true;
  // The crash of the bricks, where the wall has a sound of its own.
  if (auto* a = getComponent<AudioSource>()) a->play();
}

void BrickWall::OnOfRigid(bool on) {
  for (auto& b : bodys)
    if (b) b->setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic);
}

}  // namespace um
