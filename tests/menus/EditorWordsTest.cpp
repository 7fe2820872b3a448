// The editor's controls speak the player's language, on the slot list and in an open slot.
#include <gtest/gtest.h>

#include <string>

#include "MenuRig.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace um::test {
namespace {

struct EditorWords {
  const char* lang;
  const char* newLevel;  // the slot list's control
  const char* terrain;   // an open slot's first tab
  const char* save;
  const char* empty;  // over a slot not in use
  const char* nameHint;  // the new level's name field while empty
};

class EditorLanguage : public ::testing::TestWithParam<EditorWords> {};

TEST_P(EditorLanguage, SlotListAndToolsUseTheLanguage) {
  const EditorWords& w = GetParam();
  MenuRig rig(1280, 720, w.lang);
  rig.open("Editor");
  EXPECT_EQ(rig.text("NewLevel"), w.newLevel);
  EXPECT_EQ(rig.text("LevelName"), w.nameHint);
  // A slot not in use says so; once used it shows its level instead.
  auto emptyCaption = [&](int slot) {
    return rig.engine.activeScene().findByName("Slot_" + std::to_string(slot))->find("EmptyCaption");
  };
  ASSERT_NE(emptyCaption(0), nullptr);
  EXPECT_TRUE(emptyCaption(0)->activeInHierarchy());
  EXPECT_EQ(emptyCaption(0)->getComponent<ui::Text>()->text, w.empty);
  ASSERT_TRUE(rig.click("NewLevel"));
  rig.open("Editor");
  EXPECT_FALSE(emptyCaption(0)->activeInHierarchy());
  EXPECT_TRUE(emptyCaption(1)->activeInHierarchy());
  ASSERT_TRUE(rig.click("Slot_0"));
  rig.frames(2);
  EXPECT_EQ(rig.text("Tab_Terrain"), w.terrain);
  // A tool's caption is a text of its own under the icon.
  ASSERT_NE(rig.control("Save"), nullptr);
  auto* caption = rig.engine.activeScene().findByName("Save")->find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getComponent<ui::Text>()->text, w.save);
}

INSTANTIATE_TEST_SUITE_P(Words, EditorLanguage,
                         ::testing::Values(EditorWords{"EN", "New level", "Terrain", "Save", "Empty", "Level name"},
                                           EditorWords{"RU", "Новый уровень", "Рельеф", "Сохранить", "Пусто", "Название уровня"},
                                           EditorWords{"TH", "ด่านใหม่", "พื้นผิว", "บันทึก", "ว่าง", "ชื่อด่าน"}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
}  // namespace um::test
