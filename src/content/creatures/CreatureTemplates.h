#pragma once
// The creatures and the props that react to the car, as named templates:
//   zombies      "zombie_walker", "zombie_runner", "zombie_hat", "zombie_skeleton", "zombie_hanging"
//                (hangs from a "gallows" placed at the same point), "zombie_cutscene"
//   old figures  "figure_posed", "figure_walking", "figure_hanging", "figure_seated", "figure_fallen"
//   explosives   "tnt_box" (with its explosion object inside)
//   breakables   "crate", "crate_wood", "crate_hard", "crates_fixed" (three crates fixed together),
//                "brick_wall"
//   fire         "fire" (a camp fire tagged "Flame"), "flame" (the flames on a burning body),
//                "barrel_burnable", "crate_burnable"
//   effects      "blood" (the run controller's splash), "blast", "gallows"
//   managers     "sound_manager" (zombie voices), "music_player"
// A template's origin is where it stands on the ground.
#include "platform/core/Math.h"

namespace um {

class TemplateLibrary;
class SceneObject;
class Scene;
class GameController;

struct ZombieOptions {
  float speed = 0.6f;
  bool hat = false;
  bool skeleton = false;
  bool hanging = false;
  bool cutScene = false;
  float ropeLength = 1.3f;
};

void addCreatureTemplates(TemplateLibrary& lib);

// Builds a zombie on `root` (the builder of the zombie templates).
void buildZombie(SceneObject& root, const ZombieOptions& options);

// Mounts the self-firing gun on a car: `at` is the mount point in the car's local space (the barrel
// points along the car's +x), `reach` the length of its trigger in front of the muzzle.
SceneObject& mountGun(SceneObject& car, Vec2 at, float reach = 7.0f);

// What a run scene needs from this part: the zombie voice table and the run controller's blood
// splash. Call once while building a game scene, after the run controller has been made.
void addRunCreatures(Scene& scene, GameController& gc);

// The music player for the scene that starts the game; it is kept across scene loads.
SceneObject& addMusicPlayer(Scene& scene);

// Parts of addCreatureTemplates, one per file.
void addZombieTemplates(TemplateLibrary& lib);
void addFigureTemplates(TemplateLibrary& lib);
void addPropTemplates(TemplateLibrary& lib);
void addEffectTemplates(TemplateLibrary& lib);
void addSoundTemplates(TemplateLibrary& lib);

}  // namespace um
