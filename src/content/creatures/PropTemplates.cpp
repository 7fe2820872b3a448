// Props that react to the car: explosive boxes, crates of three kinds (and a stack fixed together),
// brick walls, a camp fire and things that burn.
#include <string>

#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureArt.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureSounds.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/BangTnt.h"
#include "creatures/BrickWall.h"
#include "creatures/EmptyBox.h"
#include "creatures/Flameable.h"
#include "creatures/LingeringSound.h"
#include "creatures/OnFlame.h"
#include "creatures/ParticleBurst.h"
#include "creatures/SpriteFade.h"
#include "creatures/TntBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {

// Base drawing order for the props here. The other orders are offsets from it: a crate's planks
// and dust sit 1 and 2 above their box, a flame's smoke and tongues 4 and 5 above, and the
// explosion's smoke, fireball, flying pieces and flash 9 to 12 above. Changing the base moves them
// together and keeps that stacking.
constexpr int kPropSort = 20;

SpriteRenderer& sprite(SceneObject& o, SpritePtr s, int order) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(s);
  r.sortingOrder = order;
  return r;
}

// Gives an emitter a zero emission rate, so it makes no steady stream. Each caller also puts a
// ParticleBurst on the same object, and its count sets the size of the puff.
ParticleEmitter& burst(SceneObject& o, int order) {
  auto& e = o.addComponent<ParticleEmitter>();
  e.emissionRate = 0;
  e.sortingOrder = order;
  return e;
}

// A box that flies apart: a few planks and a puff of splinters. Inactive until released.
void addDebris(SceneObject& box, float size, Color tint) {
  Scene& s = box.scene();
  SceneObject& area = s.createObject("debris", &box);
  area.layer = layers::kDeadLimbs;
  for (int i = 0; i < 4; ++i) {
    SceneObject& p = s.createObject("plank", &area);
    p.layer = layers::kDeadLimbs;
    // Spreads the planks over the height of the box: for size 1 they sit at -0.35, -0.12, 0.11 and
    // 0.34, alternately 0.1 left and right of the middle.
    float y = -size * 0.35f + i * size * 0.23f;
    p.transform().setLocalPosition({(i % 2 ? 0.1f : -0.1f) * size, y, 0});
    // Fixed but irregular tilts: i = 0 to 3 gives -45, -8, 29 and -24 degrees, so the debris looks
    // random yet is the same every time.
    p.transform().setLocalRotation(static_cast<float>(i * 37 % 90) - 45);
    sprite(p, art::plank(size * 0.8f), kPropSort + 1).color = tint;
    auto& rb = p.addComponent<Rigidbody2D>();
    rb.setMass(0.2f);
    // The planks fan outwards: sideways speeds run -3, -1, 1, 3 and upward speeds 3, 4, 5, 6,
    // while the spin alternates in direction.
    rb.setVelocity({(i - 1.5f) * 2.0f, 3.0f + i});
    rb.setAngularVelocity((i % 2 ? 1 : -1) * 360.0f);
    p.addComponent<BoxCollider2D>(Vec2{size * 0.8f, 0.1f});
    auto& fade = p.addComponent<SpriteFade>();
    fade.duration = 0.4f;
    fade.delay = 0.55f;
    // The planks stay children of the debris object after fading, which ends 0.95 after the start
    // (0.55 delay plus 0.4 fade).
    fade.destroyWhenDone = false;
  }
  auto& dust = burst(area, kPropSort + 2);
  dust.playOnAwake = true;
  dust.emissionRate = 0;
  dust.startColor = {0.75f, 0.6f, 0.4f, 1};
  dust.endColor = {0.6f, 0.5f, 0.35f, 0};
  dust.startSize = 0.25f;
  dust.endSize = 0.05f;
  dust.startSpeed = 4;
  dust.speedVariation = 0.6f;
  dust.spread = 360;
  dust.gravity = 1;
  dust.lifetime = 0.7f;
  dust.emitterRadius = size * 0.4f;
  area.addComponent<ParticleBurst>().count = 16;
  auto& snap = area.addComponent<AudioSource>();  // plays as the debris is released
  snap.clip = sounds::crateBreakSound();
  snap.volume = 0.8f;
  // Switched off last, once the planks, dust and sound are all attached, so that releasing the
  // debris starts them together.
  area.setActive(false);
}

struct CrateKind {
  const char* name;
  bool wood;
  bool hard;
  float size;
  float mass;
};

void buildCrate(SceneObject& root, const CrateKind& k) {
  root.tag = "Crate";
  root.layer = layers::kDefault;
  // Hard is tested before wood because the hard crate has both flags set; the other way round it
  // would get the plain wooden look. The tint below follows the same order.
  SpritePtr look = k.hard ? art::crateHard(k.size) : k.wood ? art::crateWood(k.size) : art::crate(k.size);
  sprite(root, look, kPropSort);
  auto& rb = root.addComponent<Rigidbody2D>();
  rb.setMass(k.mass);
  root.addComponent<BoxCollider2D>(Vec2{k.size, k.size});
  Color tint = k.hard ? Color{0.6f, 0.45f, 0.35f, 1} : k.wood ? Color{1, 1, 1, 1} : Color{1.1f, 0.9f, 0.6f, 1};
  addDebris(root, k.size, tint);
  auto& box = root.addComponent<EmptyBox>();
  box.isWood = k.wood;
  box.isHard = k.hard;
  box.body = rb;
  // Looks the debris up by name, so addDebris must already have run on this root and its child
  // must keep the name "debris".
  box.area = root.find("debris");
}

const CrateKind kPlain{"crate", false, false, 0.8f, 1.0f};
const CrateKind kWood{"crate_wood", true, false, 1.0f, 2.0f};
const CrateKind kHard{"crate_hard", true, true, 1.0f, 4.0f};

void buildTnt(SceneObject& root) {
  constexpr float kSize = 0.9f;
  root.tag = "Tnt";
  root.layer = layers::kDefault;
  sprite(root, art::tntBox(kSize), kPropSort);
  auto& rb = root.addComponent<Rigidbody2D>();
  rb.setMass(2);
  root.addComponent<BoxCollider2D>(Vec2{kSize, kSize});
  auto& box = root.addComponent<TntBox>();
  box.body = rb;

  // The explosion: blast radius, a short push and the fireball.
  Scene& s = root.scene();
  // Everything the blast needs hangs under this one child, which is handed to the TntBox and stays
  // inactive until released. Each emitter below has its own object because each is paired with its
  // own ParticleBurst; only the sparks sit on the area itself.
  SceneObject& area = s.createObject("explosion", &root);
  area.layer = layers::kEffects;
  auto& trigger = area.addComponent<CircleCollider2D>(3.5f);
  trigger.setIsTrigger(true);
  auto& eff = area.addComponent<PointEffector2D>();
  eff.forceMagnitude = 400;
  eff.forceVariation = 100;
  // The push is limited to these layers. Props are on the default layer and loose planks on the
  // dead limbs' layer, so both are included; a new kind of object that should be thrown needs its
  // layer added here.
  eff.colliderMask = layerBit(layers::kDefault) | layerBit(layers::kDeadLimbs) | layerBit(layers::kCarBody) |
                     layerBit(layers::kFigures) | layerBit(layers::kCarWheels);
  area.addComponent<BangTnt>()._eff = eff;
  // A blast that reads at a glance: a white flash wider than the car, the fireball, the box's
  // planks and a cloud of smoke that outlasts them.
  SceneObject& flash = s.createObject("flash", &area);
  sprite(flash, art::blastFlash(), kPropSort + 12).color = Color{1, 1, 0.9f, 0.9f};
  auto& blink = flash.addComponent<SpriteFade>();
  blink.duration = 0.2f;
  // The flash grows from 2.5 to 9 in 0.2, while the fireball below takes 0.7 to grow from 1 to 5,
  // so the flash is gone first and leaves the fireball visible.
  blink.fromScale = 2.5f;
  blink.toScale = 9.0f;
  SceneObject& fireball = s.createObject("fireball", &area);
  sprite(fireball, art::blastFlash(), kPropSort + 10);
  auto& fade = fireball.addComponent<SpriteFade>();
  fade.duration = 0.7f;
  fade.fromScale = 1.0f;
  fade.toScale = 5.0f;
  SceneObject& planks = s.createObject("planks", &area);
  auto& wood = burst(planks, kPropSort + 11);
  wood.shape = art::plank(0.6f);
  wood.startColor = {0.75f, 0.3f, 0.2f, 1};
  wood.endColor = {0.3f, 0.15f, 0.1f, 0};
  wood.startSize = 1;
  wood.endSize = 0.8f;
  wood.startSpeed = 13;
  wood.speedVariation = 0.5f;
  wood.spread = 160;
  wood.gravity = 1;
  wood.rotationSpeed = 540;
  wood.lifetime = 1.0f;
  wood.seed = 5;
  planks.addComponent<ParticleBurst>().count = 10;
  auto& sparks = burst(area, kPropSort + 11);
  sparks.shape = art::ember();
  sparks.startColor = {1, 0.85f, 0.3f, 1};
  sparks.endColor = {1, 0.3f, 0.05f, 0};
  sparks.startSize = 1.5f;
  sparks.endSize = 0.5f;
  sparks.startSpeed = 12;
  sparks.speedVariation = 0.7f;
  sparks.spread = 360;
  sparks.gravity = 0.8f;
  sparks.lifetime = 0.9f;
  sparks.seed = 7;
  area.addComponent<ParticleBurst>().count = 40;
  // The boom plays as the explosion is released and rolls on after the area is gone.
  SceneObject& boom = s.createObject("boom", &area);
  auto& bang = boom.addComponent<AudioSource>();
  bang.clip = sounds::explosionSound();
  boom.addComponent<LingeringSound>();
  SceneObject& smoke = s.createObject("smoke", &area);
  auto& puff = burst(smoke, kPropSort + 9);
  puff.shape = art::smokePuff();
  puff.startColor = {0.35f, 0.32f, 0.3f, 0.9f};
  puff.endColor = {0.5f, 0.5f, 0.5f, 0};
  puff.startSize = 2.5f;
  puff.endSize = 7.0f;
  puff.startSpeed = 3;
  puff.spread = 360;
  // Negative, unlike the planks and sparks, so the smoke drifts upwards instead of falling.
  puff.gravity = -0.1f;
  puff.lifetime = 1.0f;
  puff.seed = 11;
  smoke.addComponent<ParticleBurst>().count = 18;
  box.area = area;
  area.setActive(false);
}

// Builds the wall from separate bodies with the root at the middle of its foot: bricks spread
// evenly to both sides and rows rise from y = 0. The trigger, sound and BrickWall sit on the root,
// the bricks are its children.
void buildBrickWall(SceneObject& root, int columns, int rows) {
  constexpr float kW = 0.5f, kH = 0.25f;
  root.layer = layers::kDefault;
  Scene& s = root.scene();
  for (int r = 0; r < rows; ++r) {
    // Every other row is shifted by half a brick, with half bricks at the ends.
    bool shifted = r % 2 == 1;
    // A shifted row needs one piece more, since two half bricks replace one whole. With 4 columns
    // that is 3 whole bricks and 2 halves, still 2.0 wide.
    int n = shifted ? columns + 1 : columns;
    for (int c = 0; c < n; ++c) {
      float w = kW;
      float x = -columns * kW / 2 + c * kW + kW / 2;
      if (shifted) {
        x -= kW / 2;
        if (c == 0 || c == n - 1) {
          w = kW / 2;
          // Moves the half brick's centre inwards so that its outer edge is flush with the wall.
          // With 4 columns the first one lands at -0.875 and covers -1.0 to -0.75, where the next
          // whole brick begins.
          x += c == 0 ? kW / 4 : -kW / 4;
        }
      }
      SceneObject& b = s.createObject("brick", &root);
      b.transform().setLocalPosition({x, r * kH + kH / 2, 0});
      // The picture and the collider are both 0.01 smaller than the grid cell, which leaves a thin
      // gap so that neighbouring bricks don't start out overlapping.
      sprite(b, art::brick(w - 0.01f, kH - 0.01f), kPropSort);
      auto& rb = b.addComponent<Rigidbody2D>();
      // Mass follows the width: 0.4 for a whole brick, 0.2 for a half.
      rb.setMass(0.4f * w / kW);
      b.addComponent<BoxCollider2D>(Vec2{w - 0.01f, kH - 0.01f});
    }
  }
  // The car coming from the left reaches the trigger just before the bricks.
  auto& trigger = root.addComponent<BoxCollider2D>(Vec2{columns * kW + 1.5f, rows * kH + 1.0f});
  trigger.setIsTrigger(true);
  // Shifting by half of the extra 1.5 puts all of it on the left. For 4 columns the trigger runs
  // from -2.5 to 1.0 while the bricks span -1.0 to 1.0. Vertically it reaches 0.5 beyond the wall
  // at top and bottom.
  trigger.setOffset({-0.75f, rows * kH / 2});
  auto& crash = root.addComponent<AudioSource>();
  crash.playOnAwake = false;
  crash.clip = sounds::brickCollapseSound();
  root.addComponent<BrickWall>();
}

// A steady fire, unlike burst: 40 tongues a second living about 0.75 seconds keep roughly 30 in
// the air. The width is the full width of the flame, so half of it becomes the emitter's radius.
ParticleEmitter& flames(SceneObject& o, float width, int order, uint64_t seed) {
  auto& e = o.addComponent<ParticleEmitter>();
  e.shape = art::flameTongue();
  e.emissionRate = 40;
  e.sortingOrder = order;
  e.emitterRadius = width / 2;
  e.startColor = {1, 0.9f, 0.5f, 1};
  e.endColor = {1, 0.2f, 0.02f, 0};
  e.startSize = 1.4f;
  e.endSize = 0.4f;
  e.startSpeed = 2.2f;
  e.speedVariation = 0.4f;
  e.spread = 18;
  e.gravity = -0.1f;
  e.lifetime = 0.75f;
  e.lifetimeVariation = 0.3f;
  e.seed = seed;
  return e;
}

void buildBurnable(SceneObject& root, bool barrel, const Template& flame) {
  root.layer = layers::kDefault;
  // The crate's two sides must stay equal, because crateWood takes a single size while the
  // collider uses both.
  float w = barrel ? 0.7f : 0.8f, h = barrel ? 0.95f : 0.8f;
  sprite(root, barrel ? art::barrel(w, h) : art::crateWood(h), kPropSort);
  auto& rb = root.addComponent<Rigidbody2D>();
  rb.setMass(barrel ? 3.0f : 1.5f);
  root.addComponent<BoxCollider2D>(Vec2{w, h});
  root.addComponent<Flameable>().flame = flame;
}

}  // namespace

void addPropTemplates(TemplateLibrary& lib) {
  lib.add({"tnt_box", buildTnt});
  // The builders keep the pointer k and run later, so it must point at the constants above, which
  // live as long as the program; crates described in a local variable would leave it dangling.
  for (const CrateKind* k : {&kPlain, &kWood, &kHard})
    lib.add({k->name, [k](SceneObject& r) { buildCrate(r, *k); }});
  // Plain crates are 0.8 wide, so centres at -0.41 and 0.41 leave a gap of 0.02 between the lower
  // two, and the top one at 1.21 starts 0.01 above them. None overlap before the joints take hold.
  lib.add({"crates_fixed", [](SceneObject& root) {
             // Three plain crates, two below and one on top, each fixed to the one beside or below it.
             const Vec2 at[] = {{-0.41f, 0.4f}, {0.41f, 0.4f}, {0.0f, 1.21f}};
             // Keeps the order of the positions: 0 is left, 1 is right, 2 is top. The joints are
             // added by these indexes after the loop, when all three bodies exist.
             std::vector<SceneObject*> made;
             for (Vec2 p : at) {
               SceneObject& c = root.scene().createObject("crate", &root);
               c.transform().setLocalPosition({p.x, p.y, 0});
               buildCrate(c, kPlain);
               made.push_back(&c);
             }
             auto fix = [](SceneObject& a, SceneObject& b) {
               a.addComponent<FixedJoint2D>().setConnectedBody(b.getComponent<Rigidbody2D>());
             };
             fix(*made[1], *made[0]);
             fix(*made[2], *made[0]);
             fix(*made[2], *made[1]);
           }});
  // 4 columns by 10 rows make a wall 2.0 wide and 2.5 high from 45 pieces; the low one is 1.5 by
  // 1.5 from 21.
  lib.add({"brick_wall", [](SceneObject& r) { buildBrickWall(r, 4, 10); }});
  lib.add({"brick_wall_low", [](SceneObject& r) { buildBrickWall(r, 3, 6); }});

  lib.add({"fire", [](SceneObject& root) {
             root.layer = layers::kEffects;
             root.tag = "Flame";
             sprite(root, art::campfireLogs(), kPropSort);
             SceneObject& f = root.scene().createObject("flames", &root);
             f.transform().setLocalPosition({0, 0.15f, 0});
             flames(f, 0.8f, kPropSort + 1, 3);
             auto& t = root.addComponent<BoxCollider2D>(Vec2{1.2f, 1.4f});
             t.setIsTrigger(true);
             // Half of the height of 1.4, so the trigger stands on the ground line and covers the
             // logs and the flames above them.
             t.setOffset({0, 0.7f});
           }});
  // Must be added before the burnable props, which look it up by this name further down. The smoke
  // is a child of the flames and drawn one step behind them.
  lib.add({"flame", [](SceneObject& root) {
             root.layer = layers::kEffects;
             SceneObject& f = root.scene().createObject("flames", &root);
             flames(f, 0.7f, kPropSort + 5, 5);
             SceneObject& sm = root.scene().createObject("smoke", &f);
             sm.transform().setLocalPosition({0, 0.5f, 0});
             auto& e = sm.addComponent<ParticleEmitter>();
             e.shape = art::smokePuff();
             e.emissionRate = 6;
             e.sortingOrder = kPropSort + 4;
             e.startColor = {0.25f, 0.23f, 0.22f, 0.7f};
             e.endColor = {0.4f, 0.4f, 0.4f, 0};
             e.startSize = 0.8f;
             e.endSize = 2.2f;
             e.startSpeed = 1.2f;
             e.spread = 30;
             e.lifetime = 1.4f;
             e.seed = 9;
             root.addComponent<OnFlame>();
           }});
  const Template* flame = lib.find("flame");
  // Copied by value, so the two builders below hold their own flame and no pointer into the
  // library. If the lookup finds nothing they get an empty Template instead of a null dereference.
  Template fl = flame ? *flame : Template{};
  lib.add({"barrel_burnable", [fl](SceneObject& r) { buildBurnable(r, true, fl); }});
  lib.add({"crate_burnable", [fl](SceneObject& r) { buildBurnable(r, false, fl); }});
}

}  // namespace um
