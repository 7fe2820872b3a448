/*
 * Maps a button's name to a row of a fixed table, which says which DemoMenu field to change, which
 * key to store it under and what to call afterwards. start() copies the menu's state into the
 * button, and ButtonOnOff() copies the button's state back to the menu and the store. Both go
 * through settingFor(), so a new toggle needs only a new row.
 */
#include "menus/SettingsBtn.h"

#include "gameplay/StoreKeys.h"
#include "menus/DemoMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace um {

namespace {

// What each toggle name switches: the menu's field, its key, and whether the mixer follows.
struct Setting {
  const char* name;
  bool DemoMenu::*field;
  const FlagKey* key;
  // When false, start() leaves isOn as it is and skips the refresh.
  bool readOnStart;
  // Null when changing the field is all there is to do.
  void (DemoMenu::*refresh)();
};

// Returns null for an unknown name. The table is static, so the returned pointer stays valid.
const Setting* settingFor(const std::string& name) {
  static const Setting kSettings[] = {
      {"Sound", &DemoMenu::o_sound, &StoreKeys::o_sound, true, &DemoMenu::OptionsSound},
      {"Music", &DemoMenu::o_music, &StoreKeys::o_music, true, &DemoMenu::OptionsMusic},
      {"Blood", &DemoMenu::o_blood, &StoreKeys::o_blood, true, nullptr},
      {"Vibrate", &DemoMenu::o_vibrate, &StoreKeys::o_vibrate, true, nullptr},
      {"Slow-mo", &DemoMenu::Slow_mo, &StoreKeys::Slow_mo, true, nullptr},
      {"Buttons", &DemoMenu::Zoom, &StoreKeys::Zoom, true, nullptr},
      {"Zoom", &DemoMenu::Zoom, &StoreKeys::Zoom, false, nullptr},  // keeps the state the scene gave it
  };
  for (const Setting& s : kSettings)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

void SettingsBtn::start() {
  demo_menu = DemoMenu::instance.get();
  DemoMenu* menu = demo_menu.get();
  if (const Setting* s = settingFor(name_btn); s && menu && s->readOnStart) {
    isOn = menu->*(s->field);
    if (s->refresh) (menu->*(s->refresh))();
  }
  writeLabel();
}

void SettingsBtn::ButtonOnOff() {
  isOn = !isOn;
  writeLabel();
  const Setting* s = settingFor(name_btn);
  DemoMenu* menu = demo_menu.get();
  if (!s || !menu) return;
  // The field is set before the refresh, which takes no argument and so has no other way to get
  // the new state from here. A failed store write is only logged; the toggle still takes effect.
  menu->*(s->field) = isOn;
  if (PreferenceStore* store = engine().service<PreferenceStore>())
    if (!StoreKeys::write(*store, *s->key, isOn)) Log::error("title: the setting \"", name_btn, "\" could not be stored");
  if (s->refresh) (menu->*(s->refresh))();
}

void SettingsBtn::writeLabel() {
  if (ui::Text* t = txt_btn.get()) t->setText(name_btn + (isOn ? ": on" : ": off"));
}

}  // namespace um
