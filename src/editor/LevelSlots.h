#pragma once
// LevelSlots: what a slot is besides its level document: its name, length factor and thumbnail in
// the store, and the slot's share as one level file. The thumbnail is the middle 4:3 of the
// screen at a quarter of its size, an RGB PNG as base64 text under "Slot" + n.
//
// A shared level file is one JSON object: "name" (text), "size" (length factor 1..3), "level"
// (the level document, checked exactly as a slot's own file is) and "thumbnail" (the slot's
// base64 PNG, or empty). Everything it brings is bounded: the file's size, the document's depth
// and counts, the thumbnail's text and the picture size its PNG header claims. A file that fails
// any check is refused whole and nothing is written.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/PotionDataFile.h"
#include "platform/storage/Image.h"
#include "platform/storage/Result.h"

namespace um {

class DataFolder;
class PreferenceStore;

class LevelSlots {
 public:
  static constexpr int kThumbWidth = 480, kThumbHeight = 360;  // the empty picture's size
  static constexpr int kMaxThumbSide = 2048;
  static constexpr size_t kMaxThumbText = 4u << 20;
  static constexpr size_t kMaxShareBytes = PotionDataFile::kMaxBytes + kMaxThumbText + 4096;
  static constexpr size_t kMaxNameBytes = 256;

  // The capture rectangle on a screen of w x h pixels: the middle 4:3 part, the full height; on a
  // screen narrower than 4:3 the full width and the middle 4:3 of the height. Top-left origin.
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  static Rect captureRect(int screenWidth, int screenHeight);
  // The stored text for a picture of the whole screen.
  static Result<std::string> thumbnailText(const Image& screen);
  // The stored text back to a picture; a failure says why (not base64, not a PNG, too large).
  static Result<Image> thumbnailPicture(const std::string& text);
  // The empty picture a slot without a usable thumbnail shows (dark, kThumbWidth x kThumbHeight).
  static Image emptyPicture();

  // The highest slot in use, -1 when none: the stored count clamped to -1..4.
  static int amountButton(const PreferenceStore& store);
  // The first slot not in use, or none when all five are.
  static std::optional<int> freeSlot(const PreferenceStore& store);
  // Readies slot n for a new level: a level file left from before the store was cleared is moved
  // aside (to "<n>PotionData.json.old"), so the new level starts from the base terrain.
  static void clearStaleFile(const DataFolder& folder, int n);
  // Deletes slot n: its file and store entries; the slots above it move down one, so the slots
  // in use stay 0..amount_button.
  static Status deleteSlot(PreferenceStore& store, const DataFolder& folder, int n);

  // Writes slot n as one shared level file at `path`.
  static Status exportLevel(const PreferenceStore& store, const DataFolder& folder, int n,
                            const std::filesystem::path& path, const PropCatalog& catalog);
  // Reads a shared level file into `slot`, or into the first free slot when none is named (refused
  // when all are taken). Returns the slot it was written to.
  static Result<int> importLevel(PreferenceStore& store, const DataFolder& folder, const std::filesystem::path& path,
                                 const PropCatalog& catalog, std::optional<int> slot = std::nullopt);
  // The checks of importLevel on the file's text alone.
  struct Shared {
    std::string name;
    float size = 1;
    PotionData level;
    std::string thumbnail;
  };
  static Result<Shared> parseShared(std::string_view text, const PropCatalog& catalog);
};

}  // namespace um
