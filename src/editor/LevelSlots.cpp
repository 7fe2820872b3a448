/*
 * Manages the editor's level slots, each split between a level file in the data folder and entries
 * in the preference store. Slots in use run without a gap from 0 to the stored amount_button, and
 * the rest relies on that: the free slot is the one after it, deletion shifts higher slots down,
 * and import refuses to skip ahead. Files are changed before the matching store entries, which are
 * written together in a batch. Thumbnails pass through as base64 text and are decoded to check or
 * show them.
 */
#include "editor/LevelSlots.h"

#include <algorithm>
#include <cmath>

#include "gameplay/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/Base64.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/ImageScale.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

namespace {

constexpr int kLastSlot = PotionDataFile::kSlotCount - 1;

// An empty path means that the number has no file name or the folder gave no path for it.
std::filesystem::path slotPath(const DataFolder& folder, int n) {
  auto name = PotionDataFile::fileName(n);
  if (!name) return {};
  auto p = folder.file(*name);
  return p ? *p : std::filesystem::path{};
}

// Moves every part of slot `from` to slot `to` (file and store entries); `to` is empty before.
void moveSlot(PreferenceStore& store, const DataFolder& folder, int from, int to) {
  std::error_code ec;
  auto src = slotPath(folder, from), dst = slotPath(folder, to);
  if (std::filesystem::exists(src, ec)) std::filesystem::rename(src, dst, ec);
  if (ec) Log::error("slots: ", src.string(), " not moved to ", dst.string(), ": ", ec.message());
  // Only entries that exist are copied, so a missing one leaves the target untouched. That is why
  // the target must be empty before: an old name or thumbnail would otherwise survive there.
  if (auto v = StoreKeys::find(store, StoreKeys::editorLevelKey(from))) StoreKeys::write(store, StoreKeys::editorLevelKey(to), std::string(*v));
  if (auto v = StoreKeys::find(store, StoreKeys::sizeEditorKey(from))) StoreKeys::write(store, StoreKeys::sizeEditorKey(to), *v);
  if (auto v = StoreKeys::find(store, StoreKeys::slotKey(from))) StoreKeys::write(store, StoreKeys::slotKey(to), std::string(*v));
}

// Clears the three store entries only; the slot's file is left to the caller.
void forgetSlot(PreferenceStore& store, int n) {
  store.deleteKey(std::string(StoreKeys::editorLevelKey(n).text()));
  store.deleteKey(std::string(StoreKeys::sizeEditorKey(n).text()));
  store.deleteKey(std::string(StoreKeys::slotKey(n).text()));
}

}  // namespace

// For 1920 x 1080, w is 1440 and the rectangle starts at x = 240. For 1000 x 1000, w would be
// 1333, so h becomes 750 and the rectangle starts at y = 125. A screen without area gives an empty
// rectangle, which thumbnailText refuses.
LevelSlots::Rect LevelSlots::captureRect(int screenWidth, int screenHeight) {
  Rect r;
  if (screenWidth <= 0 || screenHeight <= 0) return r;
  int w = screenHeight * 4 / 3;
  if (w <= screenWidth) {
    r = {(screenWidth - w) / 2, 0, w, screenHeight};
  } else {
    // Narrower than 4:3: the whole width, and the middle of the height in the same proportion.
    int h = screenWidth * 3 / 4;
    r = {0, (screenHeight - h) / 2, screenWidth, h};
  }
  return r;
}

Result<std::string> LevelSlots::thumbnailText(const Image& screen) {
  Rect r = captureRect(screen.width, screen.height);
  // A side under 4 pixels would shrink to less than one pixel at a quarter of its size.
  if (r.width < 4 || r.height < 4) return Failure{"thumbnail: the screen is too small to capture"};
  Image part;
  part.width = r.width;
  part.height = r.height;
  part.rgba.resize(static_cast<size_t>(r.width) * r.height * 4);
  // Copied row by row, because a row of the cut-out can be shorter than a row of the screen.
  for (int y = 0; y < r.height; ++y)
    std::copy_n(screen.pixel(r.x, r.y + y), static_cast<size_t>(r.width) * 4, part.pixel(0, y));
  Image small = downscaleQuarter(part);
  auto png = encodePngRgb(small);
  if (!png) return Failure{"thumbnail: " + png.error()};
  return base64Encode(*png);
}

Result<Image> LevelSlots::thumbnailPicture(const std::string& text) {
  if (text.empty()) return Failure{"no thumbnail"};
  // The length is checked before decoding, so the work and memory spent on a text stay bounded.
  if (text.size() > kMaxThumbText) return Failure{"the thumbnail text is " + std::to_string(text.size()) + " bytes, too long"};
  auto bytes = base64Decode(text);
  if (!bytes) return Failure{"the thumbnail is not base64: " + bytes.error()};
  auto img = decodePng(*bytes, kMaxThumbSide);
  if (!img) return Failure{"the thumbnail is not a picture: " + img.error()};
  return img;
}

Image LevelSlots::emptyPicture() {
  Image img;
  img.width = kThumbWidth;
  img.height = kThumbHeight;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = 34;
    img.rgba[i + 1] = 30;
    img.rgba[i + 2] = 48;
    img.rgba[i + 3] = 255;
  }
  return img;
}

int LevelSlots::amountButton(const PreferenceStore& store) {
  // Without a usable stored value no slot counts as in use.
  return StoreKeys::findInRange(store, StoreKeys::amount_button, -1, kLastSlot).value_or(-1);
}

std::optional<int> LevelSlots::freeSlot(const PreferenceStore& store) {
  // Since the used slots have no gaps, the next number is free: 2 gives 3, while 4 gives 5, past
  // the last slot, and so none.
  int n = amountButton(store) + 1;
  if (n > kLastSlot) return std::nullopt;
  return n;
}

void LevelSlots::clearStaleFile(const DataFolder& folder, int n) {
  auto path = slotPath(folder, n);
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  auto aside = path;
  aside += ".old";
  // An earlier file with the .old name is replaced. A failure is only logged, and the caller
  // carries on.
  std::filesystem::rename(path, aside, ec);
  if (ec)
    Log::error("slots: the old level file ", path.string(), " could not be moved aside: ", ec.message());
  else
    Log::info("slots: slot ", n, " is new; its old level file was moved to ", aside.string());
}

Status LevelSlots::deleteSlot(PreferenceStore& store, const DataFolder& folder, int n) {
  int last = amountButton(store);
  if (n < 0 || n > last) return Failure{"slot " + std::to_string(n) + " is not in use"};
  std::error_code ec;
  auto path = slotPath(folder, n);
  // A file that does not exist is no error here, so a slot that was never saved can be deleted
  // too. A real failure returns before the store is touched.
  std::filesystem::remove(path, ec);
  if (ec) return Failure{"slot " + std::to_string(n) + " not deleted: " + ec.message()};
  PreferenceStore::Batch batch(store);
  forgetSlot(store, n);
  // Goes upward so that each target has just been emptied. With slots 0 to 3 in use and 1 deleted,
  // 2 moves to 1, then 3 to 2, and amount_button becomes 2. Deleting the only slot writes -1.
  for (int i = n + 1; i <= last; ++i) {
    moveSlot(store, folder, i, i - 1);
    forgetSlot(store, i);
  }
  StoreKeys::write(store, StoreKeys::amount_button, last - 1);
  if (!batch.commit()) return Failure{"slot " + std::to_string(n) + ": the store could not be written"};
  return {};
}

Status LevelSlots::exportLevel(const PreferenceStore& store, const DataFolder& folder, int n,
                               const std::filesystem::path& path, const PropCatalog& catalog) {
  if (n < 0 || n > amountButton(store)) return Failure{"slot " + std::to_string(n) + " is not in use"};
  bool missing = false;
  // The flag tells a slot that has no file yet from one whose file was refused, so each gets its
  // own message.
  auto doc = PotionDataFile::load(folder, n, catalog, &missing);
  if (!doc) return Failure{missing ? "slot " + std::to_string(n) + " has no saved level" : doc.error()};
  auto level = PotionDataFile::toText(*doc);
  if (!level) return Failure{level.error()};
  OrderedJson j = OrderedJson::object();
  j["name"] = StoreKeys::read(store, StoreKeys::editorLevelKey(n));
  j["size"] = StoreKeys::read(store, StoreKeys::sizeEditorKey(n));
  // Parsed back into JSON so that the level nests as an object; parseShared refuses a level that
  // is a quoted string.
  j["level"] = parseOrderedJsonBounded(*level, PotionDataFile::kMaxBytes, PotionDataFile::kMaxDepth).value();
  j["thumbnail"] = StoreKeys::read(store, StoreKeys::slotKey(n));
  auto text = toOrderedJsonText(j);
  if (!text) return Failure{text.error()};
  return writeFileAtomic(path, *text + "\n");
}

Result<LevelSlots::Shared> LevelSlots::parseShared(std::string_view text, const PropCatalog& catalog) {
  // One more level of depth than a slot's own file, because the level sits inside the outer
  // object.
  auto json = parseOrderedJsonBounded(text, kMaxShareBytes, PotionDataFile::kMaxDepth + 1);
  if (!json) return Failure{"not a level file: " + json.error()};
  const OrderedJson& j = *json;
  if (!j.is_object()) return Failure{"not a level file: the text is not one JSON object"};
  Shared out;
  auto it = j.find("level");
  if (it == j.end() || !it->is_object()) return Failure{"not a level file: it holds no level"};
  // Turned back into text so that the level goes through the same parser as a slot's own file.
  auto levelText = toOrderedJsonText(*it);
  if (!levelText) return Failure{levelText.error()};
  auto level = PotionDataFile::parse(*levelText, catalog);
  if (!level) return Failure{"the level is refused: " + level.error()};
  out.level = std::move(*level);
  // Name, size and thumbnail may be absent and then keep their defaults: empty, 1 and empty. One
  // that is present with the wrong type refuses the whole file.
  if (auto n = j.find("name"); n != j.end()) {
    if (!n->is_string()) return Failure{"name is not text"};
    out.name = n->get<std::string>();
    if (out.name.size() > kMaxNameBytes) return Failure{"the name is longer than " + std::to_string(kMaxNameBytes) + " bytes"};
  }
  if (auto s = j.find("size"); s != j.end()) {
    if (!s->is_number()) return Failure{"size is not a number"};
    // Checked as a double, before narrowing to float; NaN and infinity are refused with the
    // out-of-range values.
    double v = s->get<double>();
    if (!std::isfinite(v) || v < 1 || v > 3) return Failure{"size is not a length factor from 1 to 3"};
    out.size = static_cast<float>(v);
  }
  if (auto t = j.find("thumbnail"); t != j.end()) {
    if (!t->is_string()) return Failure{"thumbnail is not text"};
    out.thumbnail = t->get<std::string>();
    // The picture is decoded only to prove that it can be; the text itself is what gets stored.
    if (!out.thumbnail.empty())
      if (auto pic = thumbnailPicture(out.thumbnail); !pic) return Failure{pic.error()};
  }
  return out;
}

Result<int> LevelSlots::importLevel(PreferenceStore& store, const DataFolder& folder, const std::filesystem::path& path,
                                    const PropCatalog& catalog, std::optional<int> slot) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Failure{path.string() + " is not a file"};
  // The size is asked for before reading, so an oversized file is not loaded into memory.
  auto bytes = std::filesystem::file_size(path, ec);
  if (ec) return Failure{path.string() + ": " + ec.message()};
  if (bytes > kMaxShareBytes)
    return Failure{path.string() + " is " + std::to_string(bytes) + " bytes, more than a level file can be"};
  auto text = readTextFile(path);
  if (!text) return Failure{text.error()};
  auto shared = parseShared(*text, catalog);
  if (!shared) return Failure{path.string() + ": " + shared.error()};

  int last = amountButton(store);
  int n = 0;
  if (slot) {
    // A named slot is the player's choice: one in use is replaced, or the next free one is taken.
    if (*slot < 0 || *slot > kLastSlot) return Failure{"no editor slot " + std::to_string(*slot)};
    // With last = 1, slots 0 and 1 are replaced and 2 is new, but 3 is refused because it would
    // leave a gap at 2.
    if (*slot > last + 1)
      return Failure{"slot " + std::to_string(*slot) + " is not the next free slot (" + std::to_string(last + 1) + ")"};
    n = *slot;
  } else {
    auto free = freeSlot(store);
    if (!free) return Failure{"all five slots are in use; name the slot to replace"};
    n = *free;
  }
  if (n > last) clearStaleFile(folder, n);
  // Saved before the store is written, so a failed save leaves the slot's name, size and thumbnail
  // as they were.
  if (Status st = PotionDataFile::save(folder, n, shared->level); !st) return Failure{st.error()};
  PreferenceStore::Batch batch(store);
  StoreKeys::write(store, StoreKeys::editorLevelKey(n), shared->name);
  StoreKeys::write(store, StoreKeys::sizeEditorKey(n), shared->size);
  // Deleting the entry keeps a replaced slot from showing the previous level's picture.
  if (shared->thumbnail.empty())
    store.deleteKey(std::string(StoreKeys::slotKey(n).text()));
  else
    StoreKeys::write(store, StoreKeys::slotKey(n), shared->thumbnail);
  // Only a new slot raises the count; replacing a lower one must not, or the slots above it would
  // drop out of use.
  if (n > last) StoreKeys::write(store, StoreKeys::amount_button, n);
  if (!batch.commit()) return Failure{"the store could not be written"};
  return n;
}

}  // namespace um
