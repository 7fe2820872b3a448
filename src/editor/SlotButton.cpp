/*
 * Fills one entry of the slot list from the preference store. Whether the button can be pressed
 * decides the whole look: an unused slot hides its controls and picture, a used one gets its
 * thumbnail and name by slot number. SlotEditor calls start again after a delete or an import, so
 * both branches set the controls and picture explicitly instead of relying on the scene's
 * defaults.
 */
#include "editor/SlotButton.h"

#include <filesystem>

#include "editor/LevelSlots.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"

namespace um {

void SlotButton::start() {
  if (!_btn) _btn = gameObject().getComponent<ui::Button>();
  if (!name_btn) name_btn = gameObject().getComponentInChildren<ui::Text>(true);
  ui::Button* b = _btn.get();
  // SlotEditor sets this flag before calling start from refresh; a missing button counts as an
  // unused slot.
  const bool used = b && b->interactable();
  if (ui::Text* t = txt_empty.get()) t->gameObject().setActive(!used);
  if (!used) {
    for (ui::Button* d : {delete_btn.get(), export_btn.get()})
      if (d) d->gameObject().setActive(false);
    if (ui::Image* img = img_level.get()) img->setEnabled(false);
    if (ui::Text* t = name_btn.get()) t->setText("");
    return;
  }
  for (ui::Button* d : {delete_btn.get(), export_btn.get()})
    if (d) d->gameObject().setActive(true);
  PreferenceStore* store = engine().service<PreferenceStore>();
  // Stays in place when there is no store, no stored thumbnail or one that fails to decode.
  Image picture = LevelSlots::emptyPicture();
  if (store) {
    if (auto text = StoreKeys::find(*store, StoreKeys::slotKey(count))) {
      auto decoded = LevelSlots::thumbnailPicture(std::string(*text));
      if (decoded)
        picture = std::move(*decoded);
      else
        Log::error("SlotButton: slot ", count, " shows the empty picture: ", decoded.error());
    }
  }
  if (ui::Image* img = img_level.get()) {
    img->sprite = ui::pictureSprite(std::move(picture), "Slot" + std::to_string(count));
    img->setEnabled(true);
  }
  if (store)
    if (auto name = StoreKeys::find(*store, StoreKeys::editorLevelKey(count)))
      if (ui::Text* t = name_btn.get()) t->setText(std::string(*name));
}

void SlotButton::LoadThumbnailImage(const std::string& path) {
  std::error_code ec;
  // The size is checked before reading, so an oversized file is not pulled into memory. Each
  // failure here is logged and leaves the current picture as it was.
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > LevelSlots::kMaxThumbText) {
    Log::error("SlotButton: ", path, ec ? ": " + ec.message() : std::string(" is too large for a picture"));
    return;
  }
  auto bytes = readTextFile(path);
  if (!bytes) {
    Log::error("SlotButton: ", bytes.error());
    return;
  }
  auto img = decodePng(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), LevelSlots::kMaxThumbSide);
  if (!img) {
    Log::error("SlotButton: ", path, ": ", img.error());
    return;
  }
  // _spr keeps the sprite even when there is no img_level to show it.
  _spr = ui::pictureSprite(std::move(*img), path);
  if (ui::Image* i = img_level.get()) i->sprite = _spr;
}

}  // namespace um
