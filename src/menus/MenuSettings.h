#pragma once
// MenuSettings: what the title menu and the garage both read of the player's settings on creation,
// into their fields of the same names, and the mixer volume each sound switch stands for.
#include "gameplay/StoreKeys.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

struct MenuSettings {
  static constexpr float onDb = 0;     // "volSfx" / "volMusic" of a switch that is on
  static constexpr float offDb = -80;  // and off

  // Menu is any menu with the fields o_sound, o_music, o_blood, o_vibrate, Slow_mo and Zoom; a key
  // that is absent (or out of range) leaves its field as it was.
  template <class Menu> static void read(const PreferenceStore& store, Menu& menu) {
    StoreKeys::readInto(store, StoreKeys::o_sound, menu.o_sound);
    StoreKeys::readInto(store, StoreKeys::o_music, menu.o_music);
    StoreKeys::readInto(store, StoreKeys::o_blood, menu.o_blood);
    StoreKeys::readInto(store, StoreKeys::o_vibrate, menu.o_vibrate);
    StoreKeys::readInto(store, StoreKeys::Slow_mo, menu.Slow_mo);
    StoreKeys::readInto(store, StoreKeys::Zoom, menu.Zoom);
  }
  static float volumeDb(bool on) { return on ? onDb : offDb; }
};

}  // namespace um
