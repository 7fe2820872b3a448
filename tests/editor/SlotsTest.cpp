// The slot list of the real editor scene: creating, naming, saving, reopening and deleting levels
// over several visits, the five-slot limit, a store cleared while level files stay on disk, a
// stored count out of range, and thumbnails the store holds in every broken form.
#include <gtest/gtest.h>

#include <string>

#include "editor/LevelSlots.h"
#include "editor/PropsDrop.h"
#include "editor/SlotButton.h"
#include "editor/SlotEditor.h"
#include "EditorFixture.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/Base64.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "services/LocalizationManager.h"

namespace um::test {
namespace {

// Unlike the fixture's open(), a visit here stops at the slot list with no slot opened, so that a
// test can press the list's own buttons.
class Slots : public EditorFixture {
 protected:
  // A visit of the editor: the scene built and its first frame run, the list showing.
  SlotEditor& visit() {
    // Each call builds the scene anew and points editor at it, so a list or button taken from an
    // earlier visit should not be used after this.
    engine.loadSceneNow([this](Scene& s) { editor = &buildEditorScene(s); });
    frame();
    return *engine.findObjectOfType<SlotEditor>();
  }
  // One entry per button in slot order, so a test can compare the whole row at once.
  std::vector<bool> pressable(SlotEditor& list) {
    std::vector<bool> out;
    for (auto& b : list.buttons) out.push_back(b->interactable());
    return out;
  }
  // Creates a level as a player would: name typed, length chosen, the create button pressed.
  void create(const std::string& name, float bar) {
    SlotEditor& list = visit();
    list.name_field->setText(name);
    list.scroll->setValue(bar);
    // The typed name and the chosen length get a frame to take effect before the button is
    // pressed.
    frame();
    list.new_btn->onClick.invoke();
    frame();
  }
  // The default marks a missing key, which is different from a level whose stored name is empty.
  std::string storedName(int n) { return store.getString("editor_level" + std::to_string(n), "<none>"); }
};

TEST_F(Slots, CreateNameSaveReopenUpToTheFifthAndNoSixth) {
  SlotEditor& fresh = visit();
  EXPECT_EQ(pressable(fresh), std::vector<bool>(5, false)) << "a fresh install has no slot to open";
  EXPECT_TRUE(fresh.new_btn->interactable());
  EXPECT_FALSE(fresh.panel_tool_bar->activeSelf()) << "the editing panels wait behind the list";

  // The scroll bar runs from 0 to 1 and the length factor is 1 + 2 * bar, so 0.25 gives 1.5, shown
  // as "x1.5". The second level has an empty name on purpose, as that is allowed too.
  struct Made {
    const char* name;
    float bar, factor;
    const char* shown;
  };
  const Made made[] = {{"Hills", 0, 1, "x1"}, {"", 0.25f, 1.5f, "x1.5"}, {"Long", 1, 3, "x3"}, {"D", 0.5f, 2, "x2"},
                       {"E", 0, 1, "x1"}};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    SlotEditor& list = visit();
    list.name_field->setText(made[n].name);
    list.scroll->setValue(made[n].bar);
    frame();
    EXPECT_EQ(list.txt_size->text, made[n].shown);
    list.new_btn->onClick.invoke();
    frame();
    EXPECT_FALSE(list.gameObject().activeSelf()) << "the list hides";
    EXPECT_EQ(shape().cur_level, n);
    EXPECT_FLOAT_EQ(shape().size_map, made[n].factor);
    EXPECT_EQ(storedName(n), made[n].name);
    EXPECT_FLOAT_EQ(store.getFloat("size_editor" + std::to_string(n)), made[n].factor);
    // The store keeps the highest slot index, not the number of slots: 0 after the first level and
    // 4 after the fifth.
    EXPECT_EQ(store.getInt("amount_button"), n);
    // Shape the level a little and save it: its own file.
    spline().setPosition(3, spline().getPosition(3) + Vec3{0, 2.0f + n, 0});
    // Point 3 starts at height 3 and was raised by 2 + n, a different amount in every slot, so a
    // level saved to or read from the wrong file would show.
    shape().SaveLevel();
    EXPECT_TRUE(std::filesystem::exists(dir / (std::to_string(n) + "PotionData.json")));
  }

  SlotEditor& full = visit();
  EXPECT_EQ(pressable(full), std::vector<bool>(5, true));
  EXPECT_FALSE(full.new_btn->interactable()) << "five slots are all there are";
  // Called directly, past the disabled button, to check that the method itself keeps the limit.
  full.CreateLevel(full.name_field.get());
  EXPECT_EQ(store.getInt("amount_button"), 4) << "no sixth slot";
  EXPECT_EQ(storedName(4), "E");

  // Reopening a slot shows what was saved in it, and its name on its button.
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    SlotEditor& list = visit();
    EXPECT_EQ(list.buttons[n]->gameObject().getComponent<SlotButton>()->name_btn->text, made[n].name);
    list.buttons[n]->onClick.invoke();
    frame();
    EXPECT_EQ(shape().cur_level, n);
    // Slot 1 must come back at 6 and slot 3 at 8.
    EXPECT_FLOAT_EQ(spline().getPosition(3).y, 3 + 2.0f + n);
  }
}

TEST_F(Slots, DeletingASlotMovesTheLaterOnesDown) {
  for (const char* name : {"A", "B", "C"}) {
    create(name, 0);
    shape().SaveLevel();
  }
  // Read before the deletion, to show below that C's file moved to slot 1 with its contents
  // unchanged.
  std::string fileOfC = slurp(dir / "2PotionData.json");
  SlotEditor& list = visit();
  // The middle slot goes, so both sides are checked: A stays where it is and C takes over the
  // number, name and file of B.
  list.DeleteSlot(1);
  frame();
  // The same list object with no new visit: the buttons must be refreshed in place.
  SlotEditor& again = list;
  EXPECT_EQ(pressable(again), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(storedName(0), "A");
  EXPECT_EQ(storedName(1), "C");
  // The last number is given up entirely, so its key is gone and not merely empty.
  EXPECT_EQ(storedName(2), "<none>");
  EXPECT_EQ(slurp(dir / "1PotionData.json"), fileOfC);
  EXPECT_FALSE(std::filesystem::exists(dir / "2PotionData.json"));
  EXPECT_TRUE(again.new_btn->interactable());
  EXPECT_FALSE(again.buttons[2]->gameObject().getComponent<SlotButton>()->delete_btn->gameObject().activeSelf());
}

TEST_F(Slots, AClearedStoreDoesNotHandOldFilesToNewLevels) {
  create("Old", 0);
  editor->CreateProps(0);
  frame();
  // Sets the prop down without a click; until then it would still be following the pointer.
  engine.findObjectOfType<PropsDrop>()->isCreate = true;
  spline().setPosition(3, spline().getPosition(3) + Vec3{0, 5, 0});
  shape().SaveLevel();
  std::string old = slurp(dir / "0PotionData.json");
  // The spline was raised by 5 just above, so taking 5 off gives the base height to compare with.
  Vec3 base3 = spline().getPosition(3) - Vec3{0, 5, 0};

  // Clears names and count but leaves 0PotionData.json in the folder, so "New" gets slot 0 again
  // and meets the old file.
  store.deleteAll();
  create("New", 0);
  EXPECT_EQ(editor->props_list.size(), 0u) << "the new level starts without the old props";
  EXPECT_FLOAT_EQ(spline().getPosition(3).y, base3.y) << "and on the base terrain";
  // The old level is moved to a name with .old added, byte for byte.
  EXPECT_EQ(slurp(dir / "0PotionData.json.old"), old) << "the old level is kept aside, not lost";

  // An opened slot loads its level once: one prop per record, not two.
  editor->CreateProps(0);
  frame();
  engine.findObjectOfType<PropsDrop>()->isCreate = true;
  shape().SaveLevel();
  SlotEditor& list = visit();
  list.PlayEdit(0);
  frame();
  // PlayEdit is what loads the level; if the scene's start loaded it as well, the list would hold
  // two.
  EXPECT_EQ(editor->props_list.size(), 1u);
}

TEST_F(Slots, TheListExportsAndImportsLevelFiles) {
  create("Shared", 0.5f);
  spline().setPosition(3, spline().getPosition(3) + Vec3{0, 4, 0});
  shape().SaveLevel();
  auto file = dir / "shared.level";
  SlotEditor& list = visit();
  // The path field serves both directions, so the import below reads the very file the export
  // wrote.
  list.share_field->setText(file.string());
  list.ExportSlot(0);
  ASSERT_TRUE(std::filesystem::exists(file)) << list.txt_share->text;

  list.ImportLevel();
  // Slots are shown counting from 1, so this is index 1, the button and file checked next.
  EXPECT_EQ(list.txt_share->text, "Imported into slot 2");
  EXPECT_TRUE(list.buttons[1]->interactable()) << "the new slot shows at once";
  EXPECT_EQ(slurp(dir / "1PotionData.json"), slurp(dir / "0PotionData.json"));
  EXPECT_EQ(storedName(1), "Shared");
  // The shared file carries the name and the length along with the level: a bar of 0.5 gave the
  // factor 2.
  EXPECT_FLOAT_EQ(store.getFloat("size_editor1"), 2);

  // A bad file: refused with the reason shown, no slot gained.
  test::spit(dir / "bad.level", "{\"level\": {\"value\": 2}}");
  list.share_field->setText((dir / "bad.level").string());
  list.ImportLevel();
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // these words.
  EXPECT_EQ(list.txt_share->text.rfind("Not imported", 0), 0u) << list.txt_share->text;
  // Still 1, the index of the slot gained by the good import.
  EXPECT_EQ(store.getInt("amount_button"), 1);
  EXPECT_FALSE(list.buttons[2]->interactable());
}

// The share lines follow the player's language; a file reader's reason is carried inside them.
TEST_F(Slots, TheShareLinesFollowTheLanguage) {
  create("Shared", 0.5f);
  shape().SaveLevel();
  SlotEditor& list = visit();
  ASSERT_TRUE(LocalizationManager::instance);
  // The language is set before any share line is made, so each line below is built in it.
  LocalizationManager::instance->SetLang("RU");
  list.share_field->setText("");
  list.ImportLevel();
  EXPECT_EQ(list.txt_share->text, "Сначала введите путь к файлу уровня");

  auto file = dir / "shared.level";
  list.share_field->setText(file.string());
  list.ExportSlot(0);
  EXPECT_EQ(list.txt_share->text, "Слот 1 записан в " + file.string());
  list.ImportLevel();
  EXPECT_EQ(list.txt_share->text, "Импортировано в слот 2");

  // The file does not exist, so the reason comes from the file reader and is appended to the
  // translated opening.
  list.share_field->setText((dir / "missing.level").string());
  list.ImportLevel();
  EXPECT_EQ(list.txt_share->text.rfind("Не импортировано: ", 0), 0u) << list.txt_share->text;
  // Both sizes count UTF-8 bytes, so the comparison holds for Cyrillic text: anything beyond the
  // opening is the reason.
  EXPECT_GT(list.txt_share->text.size(), std::string("Не импортировано: ").size()) << "the reason is kept";
}

TEST_F(Slots, AStoredCountOutOfRangeIsClamped) {
  struct Case {
    int stored;
    int pressable;
    bool canCreate;
  };
  // The stored number is the last slot's index: 99 is cut to 4 and fills the list, -7 means no
  // slots, and 2 means three slots with room for more.
  for (Case c : {Case{99, 5, false}, Case{-7, 0, true}, Case{2, 3, true}}) {
    SCOPED_TRACE(c.stored);
    store.setInt("amount_button", c.stored);
    SlotEditor& list = visit();
    auto p = pressable(list);
    EXPECT_EQ(std::count(p.begin(), p.end(), true), c.pressable);
    EXPECT_EQ(list.new_btn->interactable(), c.canCreate);
  }
}

TEST_F(Slots, ABrokenThumbnailShowsTheEmptyPictureAndLogsOnce) {
  Image good;
  good.width = 8;
  good.height = 6;
  good.rgba.assign(8 * 6 * 4, 200);
  std::string goodText = base64Encode(encodePngRgb(good).value());
  // A real PNG header that claims a picture far too large to make.
  Bytes huge = encodePngRgb(good).value();
  // In a PNG the width takes bytes 16 to 19 and the height 20 to 23, high byte first. Setting the
  // upper two of each claims more than two billion pixels a side, while the file itself stays
  // tiny.
  huge[16] = huge[17] = 0x7f;
  huge[20] = huge[21] = 0x7f;
  struct Case {
    const char* name;
    std::string stored;
    int width, height;
    bool logged;
  };
  // Each bad text fails at a later stage: characters outside base64, then bytes that are no PNG,
  // then a picture that ends inside its first chunk (40 characters are 30 bytes), then a size that
  // cannot be made. All of them must show a picture of the default thumbnail size.
  const Case cases[] = {
      {"a picture", goodText, 8, 6, false},
      {"not base64", "iVBOR w0K??", LevelSlots::kThumbWidth, LevelSlots::kThumbHeight, true},
      {"base64 but no PNG", base64Encode(std::string_view("just some words")), LevelSlots::kThumbWidth,
       LevelSlots::kThumbHeight, true},
      {"a PNG cut short", goodText.substr(0, 40), LevelSlots::kThumbWidth, LevelSlots::kThumbHeight, true},
      {"a huge size claimed", base64Encode(huge), LevelSlots::kThumbWidth, LevelSlots::kThumbHeight, true},
  };
  // Index 0 means one slot exists, so its button is there to show a thumbnail.
  store.setInt("amount_button", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.setString("Slot0", c.stored);
    // A new capture for each case, so errors from the case before are not counted again.
    Log::Capture log;
    SlotEditor& list = visit();
    // Extra frames, so that an error logged every frame would push the count above one.
    frame(3);
    auto* sb = list.buttons[0]->gameObject().getComponent<SlotButton>();
    ASSERT_TRUE(sb->img_level->sprite);
    EXPECT_EQ(sb->img_level->sprite->size, (Vec2{float(c.width), float(c.height)}));
    EXPECT_EQ(log.count(LogLevel::Error), c.logged ? 1 : 0);
    EXPECT_EQ(store.getString("Slot0"), c.stored) << "the stored text is left as it is";
  }
}

}  // namespace
}  // namespace um::test
