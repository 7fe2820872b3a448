/*
 * Builds the intro on top of the normal run scene, so the run's canvas and button images must
 * exist before the cut-scene is laid over them. The Intro component is the meeting point: the
 * trigger box sits on its own object, and it is handed the camera target, the controls group, the
 * bars and the captions. Without a template library the track and the zombies are left out, but
 * the rest is still built.
 */
#include "content/scenes/IntroScene.h"

#include "content/TemplateLibrary.h"
#include "content/scenes/GameScene.h"
#include "content/ui/UiKit.h"
#include "gameplay/GameController.h"
#include "menus/Intro.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um {

using namespace kit;

namespace {

// Where the dead stop the car: a little ahead of its start point. The first zombie across hands over.
constexpr float kTriggerX = 4.0f;
constexpr float kCameraX = 7.0f;
constexpr float kHordeX[] = {9.5f, 11.0f, 12.8f};

struct Caption {
  // Serves both as the caption object's name and as its localization key.
  const char* key;
  const char* fallback;
};
constexpr Caption kCaptions[] = {
    {"Intro0", "Day one. The dead are walking."},
    {"Intro1", "The town is lost. The only way out is the road."},
    {"Intro2", "Here they come. Get ready to drive!"},
};

// Anchors and pivot share one edge, so the bar spans the parent's width and its 70 units grow
// inwards from that edge.
SceneObject& bar(SceneObject& parent, const char* name, bool top) {
  SceneObject& o = fill(parent, name);
  auto* rt = o.getComponent<ui::RectTransform>();
  rt->setAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  rt->pivot = {0.5f, top ? 1.0f : 0.0f};
  rt->sizeDelta = {0, 70};
  auto& img = o.addComponent<ui::Image>();
  img.color = Color::rgb8(0, 0, 0, 230);
  img.raycastTarget = false;
  return o;
}

}  // namespace

void buildIntroScene(Scene& scene) {
  GameController& gc = buildRunScene(scene, {.isIntro = true});
  const TemplateLibrary* library = scene.engine().service<TemplateLibrary>();
  if (library)
    if (const Template* track = library->find("level_story_0")) scene.instantiate(*track);

  SceneObject* canvas = scene.findByName("RunCanvas");
  auto& intro = scene.createObject("Intro").addComponent<Intro>();
  SceneObject& trigger = intro.gameObject();
  trigger.transform().setPosition({kTriggerX, 2, 0});
  trigger.addComponent<BoxCollider2D>(Vec2{0.6f, 8}).setIsTrigger(true);

  SceneObject& camTarget = scene.createObject("IntroCamera");
  camTarget.transform().setPosition({kCameraX, 1.2f, 0});
  intro.target_cam = &camTarget;
  if (library)
    if (const Template* zombie = library->find("zombie_cutscene"))
      for (float x : kHordeX) scene.instantiate(*zombie, {x, 0.2f, 0});

  // With no canvas, the controls group, bars and captions stay unset on Intro.
  if (!canvas) return;
  // The driving buttons come in one group, shown when the player takes over.
  SceneObject& controls = fill(*canvas, "Controls");
  // Walks the addresses of the controller's own fields; an empty one is skipped.
  for (auto* img : {&gc.img_rot_l, &gc.img_rot_r, &gc.img_nito, &gc.img_gaz})
    if (*img) (*img)->gameObject().setParent(&controls, false);
  controls.setActive(false);
  intro.panel_controller = &controls;

  SceneObject& cut = fill(*canvas, "CutScene");
  bar(cut, "BarTop", true);
  bar(cut, "BarBottom", false);
  intro.cut_scene = &cut;

  SceneObject& captions = fill(*canvas, "IntroPanel");
  // Table order becomes the order of txt_intro, and each caption starts hidden.
  for (const Caption& c : kCaptions) {
    auto& text = label(captions, c.key, at::top, {0, -100}, {1100, 70}, c.fallback, 40, ui::TextAnchor::MiddleCenter,
                       palette::text);
    localized(text, c.key);
    text.gameObject().setActive(false);
    intro.txt_intro.push_back(&text.gameObject());
  }
  intro.panel_intro = &captions;
}

void registerIntroScene(Engine& engine) { engine.registerScene(8, "Intro", buildIntroScene); }

}  // namespace um
