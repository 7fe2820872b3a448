#include "content/LaunchServices.h"

#include "content/creatures/CreatureTemplates.h"
#include "content/ui/AdScreen.h"
#include "platform/core/Engine.h"
#include "services/Ads.h"
#include "services/InterstitialTimer.h"
#include "services/LocalizationManager.h"
#include "services/RemoteSettingProvider.h"

namespace um {

void addLaunchServices(Engine& engine) {
  engine.persistentScene().construct([](Scene& scene) {
    scene.createObject("LocalizationManager").addComponent<LocalizationManager>();
    scene.createObject("RemoteSettingProvider").addComponent<RemoteSettingProvider>();
    addMusicPlayer(scene);  // the music plays on across scene loads
    scene.createObject("Ads").addComponent<Ads>();
    scene.createObject("InterstitialTimer").addComponent<InterstitialTimer>();
    buildAdScreen(scene);
  });
}

}  // namespace um
