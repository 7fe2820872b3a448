// Short-lived effects and scenery of the creatures: the blood splash, the gallows.
#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureArt.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/ParticleBurst.h"
#include "creatures/SpriteFade.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

void addEffectTemplates(TemplateLibrary& lib) {
  lib.add({"blood", [](SceneObject& root) {
             // A burst of drops that fall, over a splat that fades; the whole splash is gone in a
             // little over a second even when nobody removes it.
             auto& drops = root.addComponent<ParticleEmitter>();
             drops.shape = art::bloodDrop();
             drops.emissionRate = 0;
             drops.sortingOrder = 40;
             drops.startColor = {1, 1, 1, 1};
             drops.endColor = {0.8f, 0.8f, 0.8f, 0.6f};
             drops.startSize = 1.6f;
             drops.endSize = 0.7f;
             drops.startSpeed = 5;
             drops.speedVariation = 0.6f;
             drops.direction = 60;
             drops.spread = 120;
             drops.gravity = 1.2f;
             drops.lifetime = 0.9f;
             drops.seed = 5;
             root.addComponent<ParticleBurst>().count = 14;
             SceneObject& splat = root.scene().createObject("splat", &root);
             auto& r = splat.addComponent<SpriteRenderer>();
             r.sprite = art::bloodSplat();
             r.sortingOrder = 39;
             auto& fade = splat.addComponent<SpriteFade>();
             fade.fromScale = 0.5f;
             fade.toScale = 1.4f;
             fade.duration = 0.6f;
             fade.delay = 0.1f;
             auto& self = root.addComponent<SpriteFade>();  // no sprite of its own: only the clock
             self.duration = 1.2f;
           }});
  lib.add({"gallows", [](SceneObject& root) {
             // Stands behind a hanging zombie: its arm ends above the zombie's rope at x = 0.
             root.layer = layers::kDefault;
             SceneObject& g = root.scene().createObject("frame", &root);
             g.transform().setLocalPosition({1.1f, 0, 0});
             g.transform().setLocalScale({-1, 1, 1});
             auto& r = g.addComponent<SpriteRenderer>();
             r.sprite = art::gallows(3.65f, 1.3f);
             r.sortingOrder = 18;
           }});
}

}  // namespace um
