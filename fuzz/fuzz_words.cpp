// The word file, read by the localization manager as a launch does, then asked for a word.
#include "FuzzInput.h"
#include "platform/core/Engine.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  auto file = um::fuzz::writeScratch("words.xml", um::fuzz::text(data, size));
  static um::PreferenceStore store(":memory:");  // opening a store per input would be most of the time
  static um::LanguageOverride language{"EN"};
  um::Engine engine;
  engine.provide<um::PreferenceStore>(&store);
  engine.provide<um::LanguageOverride>(&language);
  engine.loadSceneNow([&](um::Scene& s) {
    s.createObject("Localization").addComponent<um::LocalizationManager>().languageFile = file;
  });
  if (auto* m = um::LocalizationManager::instance.get()) (void)m->GetWord("Day");
  return 0;
}
