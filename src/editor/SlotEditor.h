#pragma once
// SlotEditor: the slot list the editor opens on. One button per slot in use, a button that creates
// a level in the next free slot (with the name typed into the field and the length chosen on the
// bar), and a delete control per slot. Choosing or creating a slot hides the list and opens the
// terrain editor on it.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace um {

class DataFolder;
class LevelEditor;
class PreferenceStore;
class ShapeEditor;
namespace ui {
class Button;
class Scrollbar;
class Text;
class TextField;
}  // namespace ui

class SlotEditor : public Component {
 public:
  Ref<ui::Button> new_btn;
  int amount_button = -1;
  std::vector<Ref<ui::Button>> buttons;
  Ref<ShapeEditor> s_editor;
  Ref<SceneObject> panel_navigation;
  Ref<SceneObject> panel_tool_bar;
  Ref<ui::Scrollbar> scroll;
  Ref<ui::Text> txt_size;
  float size_map = 1;

  // The name field (CreateLevel's argument as the scene wires it).
  Ref<ui::TextField> name_field;
  // Sharing: the level file's path the player types, and what became of the last share.
  Ref<ui::TextField> share_field;
  Ref<ui::Text> txt_share;
  // The player's words for a key ("" when there are none); the scene passes the game's word list in,
  // since this class sits beside it. The share lines fall back to English without it.
  std::function<std::string(const std::string& key)> words;

  void awake() override;
  void start() override;
  void update() override;

  void CreateLevel(ui::TextField* name);
  void PlayEdit(int n);
  void ShowHibePanels(bool on);
  // Deletes slot n (the slots above move down one) and shows the list anew.
  void DeleteSlot(int n);
  // Writes slot n to the file named in share_field.
  void ExportSlot(int n);
  // Reads the file named in share_field into the first free slot (never over a slot in use).
  void ImportLevel();

 private:
  void refresh();
  void report(const std::string& text);
  // The share line for key in the player's words ({0}, {1} replaced by args), English by default.
  std::string say(const char* key, const char* english, std::initializer_list<std::string> args = {}) const;
  // What an export or an import works with: the store, the data folder, the editor's catalogue and the
  // typed path; none (with the reason shown) while one is missing.
  struct Share {
    PreferenceStore& store;
    const DataFolder& folder;
    LevelEditor& editor;
    std::string path;
  };
  std::optional<Share> share();
};

}  // namespace um
