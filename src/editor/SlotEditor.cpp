/*
 * Runs the slot list and hands over to the terrain editor. amount_button is the index of the last
 * slot in use, so -1 means none and 4 means all five; it decides which buttons can be pressed and
 * which slot a new level takes. Creating a level stores its name and length before PlayEdit
 * activates the terrain editor, which reads them by slot number. Deleting and importing go through
 * LevelSlots and then refresh, which reads the count back from the store. Export and import share
 * one check of what they need.
 */
#include "editor/SlotEditor.h"

#include "editor/LevelEditor.h"
#include "editor/LevelSlots.h"
#include "editor/PanZoom.h"
#include "editor/SaveLoad.h"
#include "editor/ShapeEditor.h"
#include "editor/SlotButton.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace um {

void SlotEditor::awake() {
  // A stored count outside -1..4 is clamped (and logged): no button past the fifth, no new slot 5.
  if (auto* store = engine().service<PreferenceStore>()) amount_button = LevelSlots::amountButton(*store);
  // The cast to int matters: compared as unsigned, an amount_button of -1 would count as huge and
  // enable each button. Buttons are only switched on here; refresh also switches them off.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (ui::Button* b = buttons[i].get())
      if (static_cast<int>(i) <= amount_button) b->setInteractable(true);
}

void SlotEditor::start() {
  if (amount_button >= 4)
    if (ui::Button* b = new_btn.get()) b->setInteractable(false);
  ShowHibePanels(false);
}

void SlotEditor::update() {
  // A bar at 0, 0.5 or 1 gives length 1, 2 or 3, the span that ShapeEditor accepts from the store.
  if (ui::Scrollbar* s = scroll.get()) size_map = 2 * s->value() + 1;
  if (ui::Text* t = txt_size.get()) t->setText("x" + ui::formatFloat(size_map));
}

void SlotEditor::CreateLevel(ui::TextField* name) {
  if (amount_button >= 4) {
    Log::error("SlotEditor: all five slots are in use");
    return;
  }
  // With two slots in use amount_button is 1, so the new level takes slot 2, the third one.
  int n = amount_button + 1;
  amount_button = n;
  PreferenceStore* store = engine().service<PreferenceStore>();
  if (store) StoreKeys::write(*store, StoreKeys::amount_button, n);
  // A file left from before the store was cleared is not this new level's content.
  if (const DataFolder* folder = engine().service<DataFolder>()) LevelSlots::clearStaleFile(*folder, n);
  if (store) {
    StoreKeys::write(*store, StoreKeys::editorLevelKey(n), name ? name->text() : std::string());
    StoreKeys::write(*store, StoreKeys::sizeEditorKey(n), size_map);
  }
  // Set directly as well, so the chosen length still reaches the terrain editor when there is no
  // store to read it from.
  if (ShapeEditor* se = s_editor.get()) se->size_map = size_map;
  if (PanZoom* pz = engine().findObjectOfType<PanZoom>()) pz->map_size = size_map;
  PlayEdit(n);
  // The first thumbnail, taken once the new level has been drawn.
  if (SaveLoad* sl = engine().findObjectOfType<SaveLoad>()) sl->MakeScreen(n);
}

// Without a terrain editor the list stays up, since nothing has been hidden by then.
void SlotEditor::PlayEdit(int n) {
  ShapeEditor* se = s_editor.get();
  if (!se) {
    Log::error("SlotEditor: no terrain editor");
    return;
  }
  // Must come before the activation, because ShapeEditor::start uses cur_level to pick the stored
  // length and the file to load.
  se->cur_level = n;
  se->gameObject().setActive(true);
  ShowHibePanels(true);
  gameObject().setActive(false);
}

void SlotEditor::ShowHibePanels(bool on) {
  if (SceneObject* o = panel_navigation.get()) o->setActive(on);
  if (SceneObject* o = panel_tool_bar.get()) o->setActive(on);
}

void SlotEditor::DeleteSlot(int n) {
  PreferenceStore* store = engine().service<PreferenceStore>();
  const DataFolder* folder = engine().service<DataFolder>();
  if (!store || !folder) return;
  // A failed delete leaves the list as shown; only a successful one reads it anew.
  if (Status st = LevelSlots::deleteSlot(*store, *folder, n); !st) {
    Log::error("SlotEditor: ", st.error());
    return;
  }
  refresh();
}

void SlotEditor::refresh() {
  // The list shows the slots as they are now.
  if (auto* store = engine().service<PreferenceStore>()) amount_button = LevelSlots::amountButton(*store);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (ui::Button* b = buttons[i].get()) {
      // Has to precede the start call below, which reads this flag to tell a used slot from a free
      // one.
      b->setInteractable(static_cast<int>(i) <= amount_button);
      if (auto* sb = b->gameObject().getComponent<SlotButton>()) sb->start();
    }
  if (ui::Button* b = new_btn.get()) b->setInteractable(amount_button < 4);
}

void SlotEditor::report(const std::string& text) {
  if (ui::Text* t = txt_share.get()) t->setText(text);
}

// Builds the line in one pass, so braces inside an argument, such as a path containing {0}, are
// copied and not replaced again. "Slot {0} written to {1}" with "3" and "a.json" gives "Slot 3
// written to a.json". Argument numbers are a single digit.
std::string SlotEditor::say(const char* key, const char* english, std::initializer_list<std::string> args) const {
  std::string line = words ? words(key) : std::string();
  if (line.empty()) line = english;
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // "{n}" takes the n-th argument; anything else (a stray brace too) stands as written.
    if (line[i] == '{' && i + 2 < line.size() && line[i + 2] == '}' && line[i + 1] >= '0' &&
        static_cast<size_t>(line[i + 1] - '0') < args.size()) {
      out += *(args.begin() + (line[i + 1] - '0'));
      // Together with the loop's own step this skips all three characters of the placeholder.
      i += 2;
    } else {
      out += line[i];
    }
  }
  return out;
}

std::optional<SlotEditor::Share> SlotEditor::share() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  const DataFolder* folder = engine().service<DataFolder>();
  LevelEditor* le = engine().findObjectOfType<LevelEditor>(true);
  std::string path = share_field ? share_field->text() : std::string();
  if (!store || !folder || !le) return std::nullopt;
  if (path.empty()) {
    report(say("ShareNeedPath", "Type the level file's path first"));
    return std::nullopt;
  }
  // Holds references to the services and the editor, so it is meant to be used within the call
  // that asked for it and not stored.
  return Share{*store, *folder, *le, std::move(path)};
}

void SlotEditor::ExportSlot(int n) {
  auto s = share();
  if (!s) return;
  Status st = LevelSlots::exportLevel(s->store, s->folder, n, s->path, s->editor.catalog());
  if (!st) {
    Log::error("SlotEditor: slot ", n, " not exported: ", st.error());
    return report(say("ShareNotExported", "Not exported: {0}", {st.error()}));
  }
  // Slots count from 0 in code and from 1 for the player, so slot 2 is reported as slot 3.
  report(say("ShareExported", "Slot {0} written to {1}", {std::to_string(n + 1), s->path}));
}

void SlotEditor::ImportLevel() {
  auto s = share();
  if (!s) return;
  auto slot = LevelSlots::importLevel(s->store, s->folder, s->path, s->editor.catalog());
  if (!slot) {
    Log::error("SlotEditor: ", s->path, " not imported: ", slot.error());
    return report(say("ShareNotImported", "Not imported: {0}", {slot.error()}));
  }
  // The import has added a slot, so the count and the buttons are read again before the result is
  // shown.
  refresh();
  report(say("ShareImported", "Imported into slot {0}", {std::to_string(*slot + 1)}));
}

}  // namespace um
