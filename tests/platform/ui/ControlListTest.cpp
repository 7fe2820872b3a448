// The list of controls a pointer can use: what is visible, where, with which label, and whether a
// press reaches it.
#include "UiFixture.h"

#include "platform/ui/ControlList.h"
#include "platform/ui/UiBuilder.h"

namespace um::ui::test {
namespace {

class ControlListTest : public UiFixture {};

const ControlInfo* find(const std::vector<ControlInfo>& list, const std::string& name) {
  for (const auto& c : list)
    if (c.name == name) return &c;
  return nullptr;
}

TEST_F(ControlListTest, ListsVisibleControlsInReferencePixels) {
  canvas->setScreenSize(1920, 1080);  // 1.5 pixels a unit: the list still speaks reference pixels
  createButton(*canvasObj, "Play", "<color=lime>GO</color>", {0, 1}, {20, -30}, {200, 80});
  createButton(*canvasObj, "Hidden", "x", {0.5f, 0.5f}, {0, 0}, {100, 50}).gameObject().setActive(false);
  createButton(*canvasObj, "Off", "off", {1, 0}, {-10, 10}, {100, 50}).setInteractable(false);
  createButton(*canvasObj, "Covered", "under", {0.5f, 0.5f}, {0, 200}, {100, 50});
  createPanel(*canvasObj, "Panel", {0.5f, 0.5f}, {0, 200}, {300, 100});
  createSlider(*canvasObj, "Volume", {0.5f, 0}, {0, 100}, {400, 30});
  createScrollView(*canvasObj, "Cars", {0.5f, 0.5f}, {0, -60}, {600, 120}, {1800, 120}, true, false);
  widget("Picture", {0.5f, 0.5f}, {300, 0}, {50, 50});  // an image takes no press

  auto list = ControlList::visible(events);
  const ControlInfo* play = find(list, "Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->text, "GO");
  EXPECT_NEAR(play->x, 20, 0.01f);
  EXPECT_NEAR(play->y, 30, 0.01f);  // from the top: y down
  EXPECT_NEAR(play->w, 200, 0.01f);
  EXPECT_NEAR(play->h, 80, 0.01f);
  EXPECT_TRUE(play->interactable);

  EXPECT_EQ(find(list, "Hidden"), nullptr);
  EXPECT_EQ(find(list, "Picture"), nullptr);
  EXPECT_EQ(find(list, "Panel"), nullptr);
  ASSERT_NE(find(list, "Off"), nullptr);
  EXPECT_FALSE(find(list, "Off")->interactable);
  EXPECT_NEAR(find(list, "Off")->x, 1280 - 110, 0.01f);
  ASSERT_NE(find(list, "Covered"), nullptr);
  EXPECT_FALSE(find(list, "Covered")->interactable);  // a panel lies on top of it
  ASSERT_NE(find(list, "Volume"), nullptr);
  EXPECT_TRUE(find(list, "Volume")->interactable);
  const ControlInfo* cars = find(list, "Cars");
  ASSERT_NE(cars, nullptr);
  EXPECT_NEAR(cars->w, 600, 0.01f);  // the view, not its wider content
}

TEST_F(ControlListTest, AControlScrolledOutOfItsViewIsNotListed) {
  ScrollRect& view = createScrollView(*canvasObj, "Cars", {0.5f, 0.5f}, {0, 0}, {400, 100}, {1600, 100}, true, false);
  createButton(view.content->gameObject(), "Near", "near", {0, 0.5f}, {20, 0}, {100, 60});
  createButton(view.content->gameObject(), "Far", "far", {0, 0.5f}, {1200, 0}, {100, 60});
  auto list = ControlList::visible(events);
  ASSERT_NE(find(list, "Near"), nullptr);
  EXPECT_TRUE(find(list, "Near")->interactable);
  EXPECT_EQ(find(list, "Far"), nullptr);
}

// A press looks a control up by name: the first of that name that takes a press, in the list's own
// order, passing over one of the same name that a panel covers or that is switched off.
TEST_F(ControlListTest, FindTakesTheFirstControlOfItsNameThatTakesAPress) {
  createButton(*canvasObj, "GotIt", "under", {0.5f, 0.5f}, {0, 200}, {100, 50});
  createPanel(*canvasObj, "Panel", {0.5f, 0.5f}, {0, 200}, {300, 100});
  createButton(*canvasObj, "GotIt", "free", {0, 1}, {40, -30}, {100, 50});
  createButton(*canvasObj, "GotIt", "later", {0, 1}, {400, -30}, {100, 50});
  createButton(*canvasObj, "Off", "off", {1, 0}, {-10, 10}, {100, 50}).setInteractable(false);
  createButton(*canvasObj, "Hidden", "x", {0.5f, 0.5f}, {0, 0}, {100, 50}).gameObject().setActive(false);
  createButton(*canvasObj, "Play", "go", {0, 0}, {20, 20}, {200, 80});
  createButton(*canvasObj, "Asleep", "zz", {1, 1}, {-20, -20}, {100, 50}).setEnabled(false);  // only its picture is left
  createScrollView(*canvasObj, "Cars", {0.5f, 0}, {0, 100}, {600, 120}, {1800, 120}, true, false);

  const struct {
    const char* name;
    bool found;
    const char* text;
  } cases[] = {
      {"GotIt", true, "free"}, {"Play", true, "go"},     {"Cars", true, ""},       {"Off", false, ""},
      {"Hidden", false, ""},   {"Asleep", false, ""},    {"Missing", false, ""},
  };
  const auto list = ControlList::visible(events);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ControlInfo> got = ControlList::find(events, c.name);
    const ControlInfo* fromList = nullptr;
    for (const auto& info : list)
      if (info.name == c.name && info.interactable) {
        fromList = &info;
        break;
      }
    ASSERT_EQ(got.has_value(), c.found);
    ASSERT_EQ(fromList != nullptr, c.found);
    if (!c.found) continue;
    EXPECT_EQ(got->text, c.text);
    EXPECT_EQ(got->text, fromList->text);
    EXPECT_EQ(got->x, fromList->x);
    EXPECT_EQ(got->y, fromList->y);
    EXPECT_EQ(got->w, fromList->w);
    EXPECT_EQ(got->h, fromList->h);
  }
}

}  // namespace
}  // namespace um::ui::test
