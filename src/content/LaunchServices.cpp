/*
 * Builds the launch-long managers and the consent and ad screens inside one construct call on the
 * engine's persistent scene.
 */
#include "content/LaunchServices.h"

#include "content/creatures/CreatureTemplates.h"
#include "content/ui/AdScreen.h"
#include "content/ui/ConsentScreen.h"
#include "platform/core/Engine.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/DataFolder.h"
#include "services/Ads.h"
#include "services/InterstitialTimer.h"
#include "services/LocalizationManager.h"
#include "services/RemoteSettingProvider.h"

namespace um {

void addLaunchServices(Engine& engine) {
  const DataFolder* folder = engine.service<DataFolder>();
  // Without a DataFolder service the settings are default-constructed instead of loaded from the
  // folder's root.
  ServiceSettings settings = folder ? ServiceSettings::load(folder->root()) : ServiceSettings();
  // The callback borrows the local `settings` by reference, so it has to run before this function
  // returns.
  engine.persistentScene().construct([&settings](Scene& scene) {
    scene.createObject("LocalizationManager").addComponent<LocalizationManager>();
    scene.createObject("RemoteSettingProvider").addComponent<RemoteSettingProvider>();
    addMusicPlayer(scene);  // the music plays on across scene loads
    scene.createObject("Ads").addComponent<Ads>();
    scene.createObject("InterstitialTimer").addComponent<InterstitialTimer>();
    buildConsentScreen(scene, settings);
    buildAdScreen(scene);
  });
}

}  // namespace um
