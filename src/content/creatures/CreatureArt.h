#pragma once
// Vector art of the zombies, the older figures, the gun and the props that explode, break or burn.
// Every sprite has its pivot where its object turns: limbs at the joint, props at their centre.
#include "platform/render/VectorSprite.h"

namespace um::art {

enum class ZombieLook { Walker, Skeleton, Hanging, Runner, Gentleman };

SpritePtr zombieTorso(ZombieLook look);
SpritePtr zombieHead(ZombieLook look);
SpritePtr zombieArm(ZombieLook look);   // hangs from the shoulder along local -y
SpritePtr zombieLeg(ZombieLook look);   // hangs from the hip along local -y
SpritePtr zombieHat();                  // pivot at the hat's brim centre
SpritePtr rope(float length);           // from the pivot up along +y
SpritePtr gallows(float height, float arm);

// The older figures: bandaged ghouls, light so that their hurt flash shows red.
SpritePtr figureTorso();
SpritePtr figureHead();
SpritePtr figureLimb(float length, float width);
SpritePtr chair();

SpritePtr crate(float size);       // plain cardboard-like crate
SpritePtr crateWood(float size);   // planked
SpritePtr crateHard(float size);   // dark planks with iron bands
SpritePtr plank(float length);     // crate debris
SpritePtr tntBox(float size);
SpritePtr brick(float w, float h);
SpritePtr barrel(float w, float h);

SpritePtr bloodDrop();
SpritePtr bloodSplat();
SpritePtr flameTongue();
SpritePtr smokePuff();
SpritePtr ember();
SpritePtr blastFlash();
SpritePtr campfireLogs();

SpritePtr gunBody();      // pivot at the mount, barrel along +x
SpritePtr muzzleFlash();  // pivot at the muzzle
SpritePtr casing();

}  // namespace um::art
