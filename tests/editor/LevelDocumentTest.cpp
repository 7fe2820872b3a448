// The level document: its file form, the round trip through the editor scene, and the files the
// editor refuses (left on disk as they are, the base level opened instead).
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/EditorTemplates.h"
#include "editor/BridgeEditor.h"
#include "editor/PotionDataFile.h"
#include "editor/PropsDrop.h"
#include "editor/EditorFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace um::test {
namespace {

// These are the enum values as the plain ints that CreateProps takes and the file's "number"
// member holds; the text test below expects kBridge to be written as 4.
constexpr int kCrate = static_cast<int>(EditorProp::Crate);
constexpr int kBricks = static_cast<int>(EditorProp::Bricks);
constexpr int kBridge = static_cast<int>(EditorProp::Bridge);

// Tells the reader how many prop templates exist and which numbers are bridges. parse needs both:
// the first to refuse a number outside the templates, the second to match bridge props with bridge
// records.
PropCatalog catalog() { return {static_cast<int>(EditorProp::Count), editorBridgeNumbers()}; }

// The fewest points the reader takes; a list of five is refused below. The faulty files start from
// this list, so that each differs from a good level in one respect.
std::string sixPoints() {
  return R"([{"x":-20,"y":-12},{"x":-15,"y":0},{"x":0,"y":0},{"x":250,"y":0},{"x":300,"y":0},{"x":300,"y":-12}])";
}

// Every argument is raw JSON text pasted in as it is, not a value to be encoded. That lets a case
// pass a quoted count or a badly nested list. The value must equal the number of points for the
// level to be accepted.
std::string level(const std::string& value, const std::string& points, const std::string& props = "[]",
                  const std::string& bridges = "[]") {
  return R"({"level_name":"","value":)" + value + R"(,"point":)" + points + R"(,"props":)" + props +
         R"(,"bridges":)" + bridges + R"(,"bg":0,"ground":0,"cur_color_bg":0})";
}

TEST(LevelDocument, TextKeepsMemberOrderAndEveryFloatReadsBack) {
  PotionData d;
  d.level_name = "kept";
  // Floats such as 1e-7f and 3.3333333f read back unchanged only if enough digits are written. The
  // count set next has to match these seven points, or parse would refuse the text.
  d.point = {{-20, -12}, {-15, 0.1f}, {0, 0.1f}, {1e-7f, 3.3333333f}, {250, -123.456f}, {300, 0}, {300, -12}};
  d.value = 7;
  // One prop is a bridge, so exactly one bridge record has to go with it.
  d.props = {{kBridge, 12.5f, 3.25f, 359.99f}, {kCrate, 0.3f, -0.7f, 0}};
  d.bridges = {{-6.1f, 0.2f, 7.7f, -1.9f}};
  d.bg = 3;
  d.ground = 2;
  auto text = PotionDataFile::toText(d);
  ASSERT_TRUE(text) << text.error();
  const char* order[] = {"\"level_name\"", "\"value\"", "\"point\"", "\"props\"", "\"bridges\"", "\"bg\"", "\"ground\"", "\"cur_color_bg\""};
  // Each search starts where the last member was found, so a member written too early counts as
  // missing. The quotes are part of the pattern, which keeps "bg" from matching the tail of
  // "cur_color_bg".
  size_t at = 0;
  for (const char* member : order) {
    size_t found = text->find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " missing or out of order";
    at = found;
  }
  // The digits must be the short form of the float. Widened to double, 359.99f would print as
  // 359.98999 and so on, and this search would fail.
  EXPECT_NE(text->find("\"number\": 4,\n      \"x\": 12.5,\n      \"y\": 3.25,\n      \"rotation\": 359.99"), std::string::npos) << *text;
  EXPECT_NE(text->find("\"s_x\": -6.1,\n      \"s_y\": 0.2,\n      \"e_x\": 7.7,\n      \"e_y\": -1.9"), std::string::npos);

  auto back = PotionDataFile::parse(*text, catalog());
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->level_name, "kept");
  ASSERT_EQ(back->point.size(), d.point.size());
  for (size_t i = 0; i < d.point.size(); ++i) {
    // Exact equality is meant here: a tolerance would hide a level that drifts a little with every
    // save.
    EXPECT_EQ(back->point[i].x, d.point[i].x) << i;
    EXPECT_EQ(back->point[i].y, d.point[i].y) << i;
  }
  ASSERT_EQ(back->props.size(), 2u);
  EXPECT_EQ(back->props[0].number, kBridge);
  EXPECT_EQ(back->props[0].rotation, 359.99f);
  EXPECT_EQ(back->props[1].y, -0.7f);
  ASSERT_EQ(back->bridges.size(), 1u);
  EXPECT_EQ(back->bridges[0].e_y, -1.9f);
  EXPECT_EQ(back->bg, 3);
  EXPECT_EQ(back->ground, 2);

  d.point[3].x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(PotionDataFile::toText(d)) << "a NaN would be written as null and never read back";
}

TEST(LevelDocument, FileNamesAreTheBareSlotNumber) {
  EXPECT_EQ(PotionDataFile::fileName(0).value(), "0PotionData.json");
  EXPECT_EQ(PotionDataFile::fileName(3).value(), "3PotionData.json");
  // Slots run from 0 to 4, so 5 is the first number past the end.
  EXPECT_FALSE(PotionDataFile::fileName(5));
  EXPECT_FALSE(PotionDataFile::fileName(-1));
}

TEST(LevelDocument, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  // Only the count and the points are given, plus a nested member the reader does not know.
  auto d = PotionDataFile::parse(R"({"value":6,"point":)" + sixPoints() + R"(,"extra":{"a":[1,2]}})", catalog());
  ASSERT_TRUE(d) << d.error();
  EXPECT_TRUE(d->props.empty());
  EXPECT_TRUE(d->bridges.empty());
  EXPECT_EQ(d->level_name, "");
  EXPECT_EQ(d->bg, 0);
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one suite.
class LevelDocumentScene : public EditorFixture {};

TEST_F(LevelDocumentScene, SaveThenOpenGivesTheSameLevel) {
  LevelEditor& le = open();
  // The pointer position is written straight into the shape editor, so the two new points do not
  // depend on the camera.
  shape().mousePosition = {20, 6};
  le.isEditSpace = true;
  shape().AddPoint();
  shape().mousePosition = {120, -3};
  shape().AddPoint();
  le.ChangeColorBG(3);
  le.ChangeGround(2);
  moveTo({60, 5});
  SceneObject* bricks = le.CreateProps(kBricks);
  SceneObject* bridge = le.CreateProps(kBridge);
  SceneObject* crate = le.CreateProps(kCrate);
  ASSERT_TRUE(bricks && bridge && crate);
  // Until isCreate is set a prop follows the pointer, and the next frame would overwrite the
  // positions given below.
  for (SceneObject* o : {bricks, bridge, crate}) o->getComponent<PropsDrop>()->isCreate = true;
  bricks->transform().setPositionAndRotation({60.5f, 4.25f, 0}, 30);
  bridge->transform().setPosition({100.1f, 2.2f, 0});
  // The crate is moved through its body, since physics drives its transform.
  crate->getComponent<Rigidbody2D>()->setPosition({30.25f, 9});
  auto& be = *bridge->getComponent<BridgeEditor>();
  // These offsets, like the bricks' position, are exact in binary, so they can be compared with
  // EXPECT_EQ after the round trip.
  be.markers[0]->transform().setLocalPosition({-9.5f, 0.5f, -1});
  be.markers[1]->transform().setLocalPosition({8.25f, -1.75f, -1});
  frame();
  std::vector<Vec2> saved = points();
  // Nine points of the base level and the two added ones.
  ASSERT_EQ(saved.size(), 11u);
  ASSERT_TRUE(saveLoad().SaveIntoJson(0));
  // Taken as a copy, because the next open() builds the scene again and the document is then read
  // from the SaveLoad found there.
  PotionData written = saveLoad()._PotionData;

  LevelEditor& again = open();
  EXPECT_EQ(points(), saved);
  EXPECT_EQ(again.cur_bg, 3);
  EXPECT_EQ(again.cur_ground, 2);
  ASSERT_EQ(again.props_list.size(), 3u);
  // The list comes back in the order the props were made: bricks, bridge, crate.
  SceneObject& b2 = *again.props_list[0];
  EXPECT_EQ(b2.getComponent<PropsDrop>()->type_int, kBricks);
  EXPECT_EQ(b2.transform().position().xy(), (Vec2{60.5f, 4.25f}));
  EXPECT_NEAR(b2.transform().rotation(), 30, 1e-4);
  EXPECT_TRUE(b2.getComponent<PropsDrop>()->isCreate);
  auto& be2 = *again.props_list[1]->getComponent<BridgeEditor>();
  EXPECT_EQ(be2.markers[0]->transform().localPosition().xy(), (Vec2{-9.5f, 0.5f}));
  EXPECT_EQ(be2.markers[1]->transform().localPosition().xy(), (Vec2{8.25f, -1.75f}));
  // A movable prop starts where it was saved (in the air, it has only begun to fall since).
  EXPECT_NEAR(again.props_list[2]->transform().position().x, written.props[2].x, 1e-4);
  EXPECT_NEAR(again.props_list[2]->transform().position().y, written.props[2].y, 0.05);
  const PotionData& loaded = saveLoad()._PotionData;
  ASSERT_EQ(loaded.props.size(), written.props.size());
  for (size_t i = 0; i < loaded.props.size(); ++i) {
    EXPECT_EQ(loaded.props[i].number, written.props[i].number);
    EXPECT_EQ(loaded.props[i].x, written.props[i].x);
    EXPECT_EQ(loaded.props[i].y, written.props[i].y);
    EXPECT_EQ(loaded.props[i].rotation, written.props[i].rotation);
  }
  EXPECT_EQ(shape().markers_list.size(), saved.size());
}

TEST_F(LevelDocumentScene, ASecondLoadDoesNotDoubleThePropsOrBridges) {
  LevelEditor& le = open();
  // Two bridges with a crate between them, so the bridge records cannot simply be paired with
  // props by list index.
  for (int n : {kBridge, kCrate, kBridge}) le.CreateProps(n)->getComponent<PropsDrop>()->isCreate = true;
  ASSERT_TRUE(saveLoad().SaveIntoJson(0));
  LevelEditor& again = open();
  ASSERT_EQ(again.props_list.size(), 3u);
  Log::Capture log;
  // open() has already loaded the slot, so this is a second load into the same scene. It still
  // reports success but places nothing.
  EXPECT_TRUE(saveLoad().LoadFromJson(0));
  frame();
  EXPECT_EQ(again.props_list.size(), 3u);
  EXPECT_EQ(engine.findObjectsOfType<BridgeEditor>().size(), 2u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "already placed"));
}

// The fault text serves both as the failure message and, with its punctuation replaced, as the
// test's name.
struct BadFile {
  const char* fault;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.fault; }

class BadEditorFile : public EditorFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadEditorFile, IsRefusedLeftOnDiskAndTheBaseLevelOpens) {
  open();
  // The folder is still empty of level files at the first open, so these are the base level's
  // points.
  const std::vector<Vec2> base = points();
  auto path = dir / "0PotionData.json";
  spit(path, GetParam().text);
  // Read after the file is written. Comparing the time as well as the text also catches a rewrite
  // with the same bytes.
  auto before = std::filesystem::last_write_time(path);
  // The capture has to exist before open(), which is where the file is read and refused.
  Log::Capture log;
  LevelEditor& le = open();
  EXPECT_TRUE(log.contains(LogLevel::Error, "refused")) << GetParam().fault;
  EXPECT_EQ(points(), base);
  EXPECT_TRUE(le.props_list.empty());
  EXPECT_EQ(slurp(path), GetParam().text);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

// Each case breaks one rule. 1e39 is a valid double but above the float maximum of about 3.4e38,
// while 900000 fits a float and fails on range alone. The bridge cases break the pairing from
// either side. The last file is a good level followed by kMaxBytes spaces, so nothing but its size
// is wrong.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadEditorFile,
    ::testing::Values(
        BadFile{"not JSON", R"({"value":6,"point":[{"x":1)"},
        BadFile{"not an object", "[1,2,3]"},
        BadFile{"count above the points", level("7", sixPoints())},
        BadFile{"count below the points", level("5", sixPoints())},
        BadFile{"fewer than six points",
                level("5", R"([{"x":-20,"y":-12},{"x":-15,"y":0},{"x":0,"y":0},{"x":300,"y":0},{"x":300,"y":-12}])")},
        BadFile{"count of the wrong type", level("\"6\"", sixPoints())},
        BadFile{"a number too big for a float", level("6", R"([{"x":-20,"y":-12},{"x":-15,"y":1e39},{"x":0,"y":0},{"x":250,"y":0},{"x":300,"y":0},{"x":300,"y":-12}])")},
        BadFile{"a point outside the world", level("6", R"([{"x":-20,"y":-12},{"x":-15,"y":0},{"x":900000,"y":0},{"x":250,"y":0},{"x":300,"y":0},{"x":300,"y":-12}])")},
        BadFile{"a prop number past the templates", level("6", sixPoints(), R"([{"number":5,"x":1,"y":2,"rotation":0}])")},
        BadFile{"a negative prop number", level("6", sixPoints(), R"([{"number":-1,"x":1,"y":2,"rotation":0}])")},
        BadFile{"a bridge without its record", level("6", sixPoints(), R"([{"number":4,"x":1,"y":2,"rotation":0}])")},
        BadFile{"a bridge record without a bridge", level("6", sixPoints(), "[]", R"([{"s_x":-6,"s_y":0,"e_x":6,"e_y":0}])")},
        BadFile{"nested too deep", level("6", sixPoints(), std::string(200, '[') + std::string(200, ']'))},
        BadFile{"larger than a level file can be", level("6", sixPoints()) + std::string(PotionDataFile::kMaxBytes, ' ')}),
    [](const ::testing::TestParamInfo<BadFile>& i) {
      // Parameter names may hold only letters, digits and underscores, and must differ: "not JSON"
      // becomes not_JSON. Two faults that differ only in punctuation would collide. The cast is
      // there because isalnum is undefined for negative char values.
      std::string n;
      for (const char* c = i.param.fault; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n;
    });

}  // namespace
}  // namespace um::test
