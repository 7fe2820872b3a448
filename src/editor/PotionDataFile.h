#pragma once
// PotionDataFile: the one reader and writer of level files, "<slot>PotionData.json" in the data
// folder. Everything a level file brings is checked here, before any of it reaches the scene or
// Box2D, so the editor and a level imported from elsewhere meet the same rules:
//   - at most kMaxBytes of text, nesting at most kMaxDepth deep, valid JSON, one object;
//   - members of the right JSON types ("value", "number", "bg", "ground" whole numbers);
//   - "value" equal to the number of points, at least kMinPoints and at most kMaxPoints points;
//   - every number finite as a 32-bit float and inside the world box (kWorldLimit units from the
//     origin; bridge markers kMarkerLimit from their bridge);
//   - at most kMaxProps props, each numbered within the template list;
//   - exactly one bridge record per prop that is a bridge.
// A member that is missing keeps its default; unknown members are ignored. A bad file is refused
// with one clear error and is never touched.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/PotionData.h"
#include "platform/storage/Result.h"

namespace um {

class DataFolder;

// What the scene offers a level: how many prop templates, and which of them are bridges.
struct PropCatalog {
  int templateCount = 0;
  std::vector<int> bridgeNumbers;
  bool isBridge(int number) const;
};

class PotionDataFile {
 public:
  static constexpr size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 8;
  static constexpr int kMinPoints = 6;
  static constexpr int kMaxPoints = 4000;
  static constexpr int kMaxProps = 1000;
  static constexpr float kWorldLimit = 5000;
  static constexpr float kMarkerLimit = 500;
  static constexpr int kSlotCount = 5;

  // "0PotionData.json" .. "4PotionData.json"; a slot outside 0..4 is a failure.
  static Result<std::string> fileName(int slot);
  // Text to a checked document, or the reason it is refused.
  static Result<PotionData> parse(std::string_view text, const PropCatalog& catalog);
  // The document in the file's form: members in declaration order, two-space indents. A document
  // that would not read back (a non-finite number) is refused.
  static Result<std::string> toText(const PotionData& doc);

  // The slot's file; `missing` is set (and a failure returned) when there is none.
  static Result<PotionData> load(const DataFolder& folder, int slot, const PropCatalog& catalog, bool* missing = nullptr);
  // Writes the whole file at once (temporary file, then rename).
  static Status save(const DataFolder& folder, int slot, const PotionData& doc);
};

}  // namespace um
