// Levels shared as files through the command line: a slot exported and imported elsewhere comes
// back whole, and a hostile file is refused whole with a non-zero status, leaving every slot as it
// was.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/LevelShare.h"
#include "editor/LevelSlots.h"
#include "editor/PotionDataFile.h"
#include "platform/storage/Base64.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempDir.h"

using namespace um;

namespace {

// Builds a small level by hand, writes it into the slots of temporary data folders, and runs the
// command line's export and import against them. A slot filled by fill() is a level file plus a
// name, size and thumbnail in the preference store, with one shared entry for the highest slot in
// use. share() parses arguments and returns the exit status, while fill() and snapshot() open the
// folder and store anew, so checks compare stored state rather than objects left in memory.
// Snapshots must be taken after the last deliberate change, since every refused import is held to
// them.
PotionData level() {
  PotionData d;
  d.point = {{-20, -12}, {-15, 1}, {0, 1}, {35, 5.25f}, {75, 0}, {115, 4}, {150, 2}, {190, 2}, {190, -12}};
  // The point count is kept beside the points, 9 here. The huge point count case edits this number
  // alone, so that count and list disagree.
  d.value = static_cast<int>(d.point.size());
  d.props = {{0, 60, 8, 12.5f}, {4, 90, 3, 0}};
  d.bridges = {{-5, 0, 5, 1}};
  d.bg = 3;
  d.ground = 2;
  return d;
}

std::string thumbnail(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  // Four bytes a pixel: 24 x 18 gives 1728 bytes. The flat fill makes each call yield the same
  // text, so a test can compare a stored thumbnail with a newly made one.
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 90);
  return base64Encode(encodePngRgb(img).value());
}

// Arguments that do not parse fail the test here, so a status of 1 expected from a refused import
// cannot quietly come from a mistyped option.
int share(const std::vector<std::string>& args) {
  ParseResult p = parseCommandLine(args);
  EXPECT_TRUE(p.ok()) << p.error;
  return runLevelShare(p.options);
}

// A data folder with `slots` levels in use, slot n named "L<n>".
void fill(test::TempDir& dir, int slots) {
  DataFolder folder = DataFolder::open(dir.path()).value();
  PreferenceStore store(folder.prefsPath());
  for (int n = 0; n < slots; ++n) {
    PotionData d = level();
    // The fourth point's height is the slot number, so the level files differ and a comparison
    // shows which slot was copied.
    d.point[3].y = static_cast<float>(n);
    ASSERT_TRUE(PotionDataFile::save(folder, n, d));
    store.setString("editor_level" + std::to_string(n), "L" + std::to_string(n));
    store.setFloat("size_editor" + std::to_string(n), 1.5f);
    store.setString("Slot" + std::to_string(n), thumbnail(24, 18));
  }
  // Holds the highest index in use, not the count: three slots store 2, and an import into the
  // next one makes it 3.
  store.setInt("amount_button", slots - 1);
}

struct Snapshot {
  std::map<std::string, std::string> files;
  std::string store;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(test::TempDir& dir) {
  Snapshot s;
  // Reads all five slots, used or not, so a level written into an unused slot also changes the
  // snapshot.
  for (int n = 0; n < 5; ++n) s.files[std::to_string(n)] = test::slurp(dir / (std::to_string(n) + "PotionData.json"));
  DataFolder folder = DataFolder::open(dir.path()).value();
  PreferenceStore store(folder.prefsPath());
  s.store = prefsToJson(store.all()).dump();
  return s;
}

TEST(LevelShare, ASlotExportedAndImportedComesBackWhole) {
  test::TempDir from, to;
  fill(from, 2);
  fill(to, 3);
  auto file = from / "shared.level";
  ASSERT_EQ(share({"--data-dir", from.path().string(), "--export-level", "1", file.string()}), 0);
  ASSERT_EQ(share({"--data-dir", to.path().string(), "--import-level", file.string()}), 0);

  DataFolder folder = DataFolder::open(to.path()).value();
  PreferenceStore store(folder.prefsPath());
  EXPECT_EQ(store.getInt("amount_button"), 3) << "the first free slot";
  EXPECT_EQ(test::slurp(to / "3PotionData.json"), test::slurp(from / "1PotionData.json"));
  EXPECT_EQ(store.getString("editor_level3"), "L1");
  EXPECT_FLOAT_EQ(store.getFloat("size_editor3"), 1.5f);
  EXPECT_EQ(store.getString("Slot3"), thumbnail(24, 18));
  EXPECT_EQ(store.getString("editor_level1"), "L1") << "the others are untouched";

  // All five taken: refused, unless the player names the slot to replace.
  fill(to, 5);
  Snapshot before = snapshot(to);
  EXPECT_EQ(share({"--data-dir", to.path().string(), "--import-level", file.string()}), 1);
  EXPECT_EQ(snapshot(to), before);
  // Slot 0 held height 0 and the shared file holds height 1, so equal files afterwards prove that
  // the named slot was replaced.
  EXPECT_EQ(share({"--data-dir", to.path().string(), "--import-level", file.string(), "--import-slot", "0"}), 0);
  EXPECT_EQ(test::slurp(to / "0PotionData.json"), test::slurp(from / "1PotionData.json"));

  // Exporting a slot that is not in use fails.
  EXPECT_EQ(share({"--data-dir", from.path().string(), "--export-level", "4", (from / "x").string()}), 1);
}

TEST(LevelShare, AHostileFileIsRefusedWholeAndChangesNothing) {
  test::TempDir dir, out;
  fill(dir, 1);
  auto file = dir / "good.level";
  ASSERT_EQ(share({"--data-dir", dir.path().string(), "--export-level", "0", file.string()}), 0);
  const std::string good = test::slurp(file);
  OrderedJson base = parseOrderedJsonBounded(good, 1 << 24, 16).value();

  // Works on a copy of the good document, so edits do not pile up and each case differs from a
  // valid file by its own change.
  auto edited = [&](auto change) {
    OrderedJson j = base;
    change(j);
    return j.dump();
  };
  std::string hugeThumb;
  {
    Bytes png = encodePngRgb([] {
      Image img;
      img.width = img.height = 4;
      img.rgba.assign(64, 1);
      return img;
    }()).value();
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, high byte first, so 4
    // becomes 0x7f7f0004.
    png[16] = png[17] = png[20] = png[21] = 0x7f;  // claims 2 billion pixels a side
    hugeThumb = base64Encode(png);
  }
  std::string millionPoints = R"({"level":{"value":1000000,"point":[)";
  for (int i = 0; i < 1000000; ++i) millionPoints += i ? ",{\"x\":1,\"y\":1}" : "{\"x\":1,\"y\":1}";
  millionPoints += "]}}";

  struct Case {
    const char* name;
    std::string text;
  };
  // The numbers sit at the edges of their types: 1e300 is beyond a float, 4294967296 is 2^32 and
  // would wrap to 0 in 32 bits, and 2147483647 is the largest 32-bit int.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not an object", "[1, 2, 3]"},
      {"a huge number", edited([](OrderedJson& j) { j["level"]["point"][3]["y"] = 1e300; })},
      {"a huge prop number", edited([](OrderedJson& j) { j["level"]["props"][0]["number"] = 4294967296LL; })},
      {"a huge point count", edited([](OrderedJson& j) { j["level"]["value"] = 2147483647; })},
      {"points of the wrong type", edited([](OrderedJson& j) { j["level"]["point"] = "many"; })},
      {"a name of the wrong type", edited([](OrderedJson& j) { j["name"] = 7; })},
      {"a size of the wrong type", edited([](OrderedJson& j) { j["size"] = "big"; })},
      {"a size out of range", edited([](OrderedJson& j) { j["size"] = 1e9; })},
      {"no level", edited([](OrderedJson& j) { j.erase("level"); })},
      {"10^6 points", millionPoints},
      {"a thumbnail that is not base64", edited([](OrderedJson& j) { j["thumbnail"] = "@@@"; })},
      {"a thumbnail claiming a huge size", edited([&](OrderedJson& j) { j["thumbnail"] = hugeThumb; })},
      {"a bridge without its record", edited([](OrderedJson& j) { j["level"]["bridges"] = OrderedJson::array(); })},
      {"too deep", std::string(5000, '[') + std::string(5000, ']')},
  };
  const Snapshot before = snapshot(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bad = out / "bad.level";
    test::spit(bad, c.text);
    EXPECT_EQ(share({"--data-dir", dir.path().string(), "--import-level", bad.string()}), 1);
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(test::slurp(bad), c.text) << "the file is left as it is";
  }
  // A file larger than any level file is not read at all.
  auto big = out / "big.level";
  // One byte over the limit, the smallest size that must be refused.
  test::spit(big, std::string(LevelSlots::kMaxShareBytes + 1, ' '));
  EXPECT_EQ(share({"--data-dir", dir.path().string(), "--import-level", big.string()}), 1);
  EXPECT_EQ(share({"--data-dir", dir.path().string(), "--import-level", (out / "missing").string()}), 1);
  EXPECT_EQ(snapshot(dir), before);
}

}  // namespace
