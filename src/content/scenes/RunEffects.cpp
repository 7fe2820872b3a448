/*
 * Builds the template for a win's fireworks: a root that carries a FireworkShow, with a child for
 * each table entry that is placed relative to it and holds one spark emitter. The show gets a
 * pointer to each emitter, so the children have to live as long as the show uses its list.
 */
#include "content/scenes/RunEffects.h"

#include "gameplay/FireworkShow.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEmitter.h"

namespace um {

Template fireworkTemplate() {
  return {"firework", [](SceneObject& root) {
            struct Burst {
              Vec2 at;
              Color color;
            };
            static constexpr Burst kBursts[] = {
                // Beside the end screen, which covers the middle of the view.
                {{-9.5f, 3.0f}, Color::rgb8(255, 190, 40)},  {{9.0f, 4.5f}, Color::rgb8(232, 62, 48)},
                {{-8.5f, 6.0f}, Color::rgb8(92, 200, 72)},   {{10.5f, 1.0f}, Color::rgb8(70, 200, 255)},
                {{-11.0f, 0.0f}, Color::rgb8(200, 110, 255)}, {{8.0f, 6.5f}, Color::rgb8(255, 255, 255)},
            };
            auto& show = root.addComponent<FireworkShow>();
            uint64_t seed = 17;
            for (const Burst& b : kBursts) {
              SceneObject& o = root.scene().createObject("Burst", &root);
              o.transform().setLocalPosition({b.at.x, b.at.y, 0});
              auto& e = o.addComponent<ParticleEmitter>();
              e.playOnAwake = false;
              e.emissionRate = 0;
              // Seeds run from 17 to 22, one per emitter, so the bursts do not share one random
              // pattern.
              e.seed = seed++;
              e.lifetime = 1.4f;
              e.lifetimeVariation = 0.3f;
              e.startSpeed = 5.5f;
              e.speedVariation = 0.45f;
              e.direction = 90;
              e.spread = 360;
              e.gravity = 0.25f;
              e.drag = 1.2f;
              e.startColor = b.color;
              // Green and blue drop more than red while alpha goes to zero, so sparks redden as
              // they fade: white ends at full red, 0.6 green and 0.4 blue.
              e.endColor = {b.color.r, b.color.g * 0.6f, b.color.b * 0.4f, 0};
              e.startSize = 0.42f;
              e.endSize = 0.08f;
              e.sortingOrder = 50;
              show.bursts.push_back(&e);
            }
          }};
}

}  // namespace um
