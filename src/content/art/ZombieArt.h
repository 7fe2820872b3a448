#pragma once
// The parts of a zombie figure, about 1.8 units tall when assembled. Heads and torsos are centred;
// limbs hang from their pivot (the joint at their top) downwards along -y, so a hinge at the
// origin swings them naturally. Three variants differ in skin, clothes and hair.
#include "platform/render/VectorSprite.h"

namespace um::art {

struct ZombieParts {
  SpritePtr head;      // radius about 0.26
  SpritePtr torso;     // 0.5 wide, 0.7 high
  SpritePtr upperArm;  // 0.38 long
  SpritePtr lowerArm;  // 0.4 long, with the hand
  SpritePtr thigh;     // 0.42 long
  SpritePtr shin;      // 0.45 long, with the foot pointing -x (zombies walk towards -x)
  SpritePtr hat;       // sits on the head, pivot at its brim
  float shoulderY = 0.28f;  // offsets from the torso's centre
  float hipY = -0.32f;
  float neckY = 0.56f;      // head centre above the torso centre
};

constexpr int kZombieVariants = 3;
const ZombieParts& zombieParts(int variant);  // clamped to 0..2

}  // namespace um::art
