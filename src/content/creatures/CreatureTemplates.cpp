/*
 * Registers the creature, prop and sound templates in the library, then lets scenes draw on them
 * through the engine's library service. Registration must come before addRunCreatures and
 * addMusicPlayer, which find templates by name and log an error when one is absent.
 */
#include "content/creatures/CreatureTemplates.h"

#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureSounds.h"
#include "creatures/SimpleAudioPlayer.h"
#include "creatures/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace um {

void addSoundTemplates(TemplateLibrary& lib) {
  lib.add({"sound_manager", [](SceneObject& root) { root.addComponent<SoundManager>().audio_voice = sounds::zombieVoices(); }});
  lib.add({"music_player", [](SceneObject& root) {
             auto& src = root.addComponent<AudioSource>();
             // The source gets no clip here; the tracks, menu track first, go to the
             // SimpleAudioPlayer below.
             src.playOnAwake = false;
             src.outputGroup = "Music";
             src.volume = 0.6f;
             root.addComponent<SimpleAudioPlayer>().audioClips = sounds::musicTracks();
           }});
}

void addCreatureTemplates(TemplateLibrary& lib) {
  // Effects first: the figures and burnables copy the splash and flame templates they use.
  addEffectTemplates(lib);
  addZombieTemplates(lib);
  addFigureTemplates(lib);
  addPropTemplates(lib);
  addSoundTemplates(lib);
}

void addRunCreatures(Scene& scene, GameController& gc) {
  TemplateLibrary* lib = scene.engine().service<TemplateLibrary>();
  const Template* voices = lib ? lib->find("sound_manager") : nullptr;
  const Template* blood = lib ? lib->find("blood") : nullptr;
  // Both are checked before anything is made, so if either is absent no voices object appears and
  // gc.blood stays unchanged.
  if (!voices || !blood) {
    Log::error("creature templates are not registered: no zombie voices or blood in this run");
    return;
  }
  scene.instantiate(*voices);
  gc.blood = *blood;
}

SceneObject& addMusicPlayer(Scene& scene) {
  TemplateLibrary* lib = scene.engine().service<TemplateLibrary>();
  const Template* t = lib ? lib->find("music_player") : nullptr;
  // Without the template the caller still gets an object, but one with no AudioSource or
  // SimpleAudioPlayer.
  SceneObject& o = t ? scene.instantiate(*t) : scene.createObject("music_player");
  if (!t) Log::error("the music player template is not registered; the game plays without music");
  scene.engine().dontDestroyOnLoad(o);
  return o;
}

}  // namespace um
