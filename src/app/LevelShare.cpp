/*
 * Copies one editor level between the player's data folder and a level file, then returns the
 * process exit status. Both directions open the same folder and store and pass the same prop
 * catalog to LevelSlots.
 */
#include "app/LevelShare.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/LevelSlots.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

int runLevelShare(const Options& o) {
  auto folder = DataFolder::open(o.dataDir);
  if (!folder) {
    std::fprintf(stderr, "undead-miles: cannot use the data folder: %s\n", folder.error().c_str());
    return 1;
  }
  PreferenceStore store(folder->prefsPath());
  const PropCatalog catalog{static_cast<int>(editorPropTemplates().size()), editorBridgeNumbers()};
  // Tests presence, so slot 0 exports too. Without an export slot the call goes on to import, so
  // the caller must have set one of the two.
  if (o.exportSlot) {
    Status st = LevelSlots::exportLevel(store, *folder, *o.exportSlot, o.exportFile, catalog);
    if (!st) {
      std::fprintf(stderr, "undead-miles: slot %d not exported: %s\n", *o.exportSlot, st.error().c_str());
      return 1;
    }
    std::printf("slot %d written to %s\n", *o.exportSlot, o.exportFile.c_str());
    return 0;
  }
  // The result carries the slot used, which the user cannot know beforehand when importSlot is
  // unset.
  auto slot = LevelSlots::importLevel(store, *folder, o.importFile, catalog, o.importSlot);
  if (!slot) {
    std::fprintf(stderr, "undead-miles: %s not imported: %s\n", o.importFile.c_str(), slot.error().c_str());
    return 1;
  }
  std::printf("%s imported into slot %d\n", o.importFile.c_str(), *slot);
  return 0;
}

}  // namespace um
