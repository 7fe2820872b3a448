// The self-firing gun that cars with ammunition upgrades carry on the roof.
#include "content/creatures/CreatureArt.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureSounds.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/Gun.h"
#include "creatures/LimbAnimator.h"
#include "creatures/Shell.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

SceneObject& mountGun(SceneObject& car, Vec2 at, float reach) {
  Scene& s = car.scene();
  SceneObject& gunObj = s.createObject("gun", &car);
  gunObj.layer = layers::kEffects;  // its reach is a trigger that the older figures ignore
  gunObj.transform().setLocalPosition({at.x, at.y, 0});

  // The reach: a band in front of the muzzle, tall enough for a zombie on a slope.
  auto& reachBox = gunObj.addComponent<BoxCollider2D>(Vec2{reach, 2.6f});
  reachBox.setIsTrigger(true);
  reachBox.setOffset({0.9f + reach / 2, -0.4f});

  SceneObject& barrel = s.createObject("barrel", &gunObj);
  auto& body = barrel.addComponent<SpriteRenderer>();
  body.sprite = art::gunBody();
  body.sortingOrder = 24;  // over the car's body (22), under the zombies

  SceneObject& muzzle = s.createObject("muzzle", &barrel);
  muzzle.transform().setLocalPosition({0.9f, 0.1f, 0});
  auto& flash = muzzle.addComponent<SpriteRenderer>();
  flash.sprite = art::muzzleFlash();
  flash.sortingOrder = 25;
  flash.color = {1, 1, 1, 0};

  SceneObject& shells = s.createObject("shells", &gunObj);
  shells.transform().setLocalPosition({0.0f, 0.2f, 0});
  auto& casings = shells.addComponent<ParticleEmitter>();
  casings.shape = art::casing();
  casings.emissionRate = 0;
  casings.sortingOrder = 25;
  casings.startColor = {1, 1, 1, 1};
  casings.endColor = {1, 1, 1, 0.8f};
  casings.startSize = 1;
  casings.endSize = 1;
  casings.startSpeed = 3.5f;
  casings.speedVariation = 0.3f;
  casings.direction = 110;
  casings.spread = 30;
  casings.gravity = 1;
  casings.rotationSpeed = 720;
  casings.lifetime = 0.8f;
  casings.seed = 13;
  shells.addComponent<Shell>();

  auto& audio = gunObj.addComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.clip = sounds::gunShot();
  audio.outputGroup = "Sfx";
  audio.volume = 0.7f;

  // Recoil: the barrel kicks back on every beat of the animation while the gun fires.
  auto& anim = gunObj.addComponent<LimbAnimator>();
  anim.frequency = 5;
  anim.speed = 0;
  anim.addChannel(barrel, 1.5f, 0, {-0.09f, 0});

  auto& gun = gunObj.addComponent<Gun>();
  gun._audio = audio;
  gun.fire = flash;
  gun.particleSystem = casings;
  gun.anim = anim;
  return gunObj;
}

}  // namespace um
