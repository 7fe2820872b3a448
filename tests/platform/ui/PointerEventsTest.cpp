/*
 * Feeds pointer samples to the event system and checks which objects hear what, and in which
 * order. Small handler components write into one log owned by the fixture, so the order between
 * objects is tested along with the events themselves. A sample is matched to the topmost graphic
 * under it, and from there the event climbs to a parent that handles it. The later tests change
 * the scene under a resting pointer, or the groups above a button, and build a fresh scene for
 * each case. Positions are screen pixels, with (640, 360) the centre of the starting screen.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

using namespace um;
using namespace um::ui;
using um::ui::test::UiFixture;

namespace {

// Writes every event it hears into a shared log as "object:event".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void onPointerEnter(PointerEventData&) override { add("enter"); }
  void onPointerExit(PointerEventData&) override { add("exit"); }
  void onPointerDown(PointerEventData&) override { add("down"); }
  void onPointerUp(PointerEventData&) override { add("up"); }
  void onPointerClick(PointerEventData&) override { add("click"); }
  void onBeginDrag(PointerEventData&) override { add("beginDrag"); }
  void onDrag(PointerEventData& e) override {
    add("drag");
    // The steps are summed, so a test can compare the whole distance in canvas units however many
    // drag events it was split into.
    dragged += e.canvasDelta;
  }
  void onEndDrag(PointerEventData&) override { add("endDrag"); }
  Vec2 dragged{};

 private:
  void add(const char* what) { log_->push_back(gameObject().name + ":" + what); }
  // Points to the fixture's log, which is shared with the other handlers and not owned here.
  std::vector<std::string>* log_;
};

// Only takes drags (a scroll view, say).
class DragOnly : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  explicit DragOnly(std::vector<std::string>* log) : log_(log) {}
  void onBeginDrag(PointerEventData&) override { log_->push_back(gameObject().name + ":beginDrag"); }
  // Stays out of the log, so expected logs show where a drag starts and ends without depending on
  // the number of moves between.
  void onDrag(PointerEventData&) override {}
  void onEndDrag(PointerEventData&) override { log_->push_back(gameObject().name + ":endDrag"); }

 private:
  std::vector<std::string>* log_;
};

// Hears taps only (a button, say).
class TapOnly : public Component,
                public PointerEnterHandler,
                public PointerExitHandler,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerClickHandler {
 public:
  // Having no drag handlers is the point: a drag that starts on this object has to be taken by
  // something above it.
  explicit TapOnly(std::vector<std::string>* log) : log_(log) {}
  void onPointerEnter(PointerEventData&) override { add("enter"); }
  void onPointerExit(PointerEventData&) override { add("exit"); }
  void onPointerDown(PointerEventData&) override { add("down"); }
  void onPointerUp(PointerEventData&) override { add("up"); }
  void onPointerClick(PointerEventData&) override { add("click"); }

 private:
  void add(const char* what) { log_->push_back(gameObject().name + ":" + what); }
  std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

}  // namespace

class PointerEventsTest : public UiFixture {
 protected:
  Log log;
};

TEST_F(PointerEventsTest, TapOrderGoesToTheTopmostSibling) {
  RectTransform& back = widget("Back", {0.5f, 0.5f}, {0, 0}, {200, 200});
  // Front covers x 590 to 790 and Back 540 to 740, so 700 is on both and 560 on Back alone.
  RectTransform& front = widget("Front", {0.5f, 0.5f}, {50, 0}, {200, 200});
  back.gameObject().addComponent<Recorder>(&log);
  front.gameObject().addComponent<Recorder>(&log);

  mouse({700, 360}, false);  // over both: the later sibling is on top
  mouse({700, 360}, true);
  mouse({700, 360}, false);
  mouse({100, 100}, false);  // away from both
  EXPECT_EQ(log, (Log{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));

  log.clear();
  mouse({560, 360}, false);  // only the back one is here
  mouse({560, 360}, true);
  mouse({560, 360}, false);
  // There is no exit at the end because the pointer still rests on Back.
  EXPECT_EQ(log, (Log{"Back:enter", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(PointerEventsTest, EventsClimbToTheNearestHandlerAndSkipNonTargets) {
  RectTransform& panel = widget("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel.gameObject().addComponent<Recorder>(&log);
  // Icon has no handler of its own, so what hits it has to be heard by Panel.
  RectTransform& icon = widget(panel.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
  // A graphic that is not a raycast target is invisible to the pointer, above it or not.
  RectTransform& glass = widget("Glass", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  glass.gameObject().getComponent<Image>()->raycastTarget = false;
  // Glass is given a recorder so that an event reaching it by mistake would appear in the log.
  glass.gameObject().addComponent<Recorder>(&log);

  mouse({640, 360}, true);
  mouse({640, 360}, false);
  EXPECT_EQ(log, (Log{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
  // The hovered object is the one that was hit, not the parent that handled the events.
  EXPECT_EQ(events.hovered(), &icon.gameObject());
  EXPECT_TRUE(events.isPointerOverUi());
  mouse({5, 5}, false);
  EXPECT_FALSE(events.isPointerOverUi());
}

// A press belongs to the object it began on: A hears the release although the pointer has left,
// but gets no click.
TEST_F(PointerEventsTest, ReleasingElsewhereIsNoClick) {
  RectTransform& a = widget("A", {0.5f, 0.5f}, {-200, 0}, {100, 100});
  a.gameObject().addComponent<Recorder>(&log);
  mouse({440, 360}, true);
  // Recorder does take drags, so this huge threshold is what keeps the 460-pixel move from adding
  // drag events to the log.
  events.dragThreshold = 1e9f;  // no drag handler anyway
  mouse({900, 360}, true);
  mouse({900, 360}, false);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "A:up"}));
}

TEST_F(PointerEventsTest, TouchesHoverOnlyWhileDownAndLiftWhenGone) {
  RectTransform& a = widget("A", {0.5f, 0.5f}, {0, 0}, {100, 100});
  a.gameObject().addComponent<Recorder>(&log);
  // A touch that is not down doesn't hover, whereas a mouse in the same place would cause an
  // enter.
  events.process(PointerSample{0, {640, 360}, false});
  EXPECT_TRUE(log.empty());
  events.process(PointerSample{0, {640, 360}, true});
  // A pointer missing from the samples counts as lifted where it was last seen, so the press still
  // ends in a click, followed by the exit.
  events.process(std::span<const PointerSample>{});  // the finger is gone
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  // Two fingers on two widgets at once.
  log.clear();
  RectTransform& b = widget("B", {0.5f, 0.5f}, {300, 0}, {100, 100});
  b.gameObject().addComponent<Recorder>(&log);
  PointerSample both[] = {{0, {640, 360}, true}, {1, {940, 360}, true}};
  // Samples are handled in array order and every finger keeps its own press, so A's events come
  // before B's in both calls.
  events.process(both);
  PointerSample up[] = {{0, {640, 360}, false}, {1, {940, 360}, false}};
  events.process(up);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "B:enter", "B:down", "A:up", "A:click", "A:exit", "B:up", "B:click",
                      "B:exit"}));
}

// Item hears no drags, so the drag climbs to View, and from then on the press is no longer Item's.
TEST_F(PointerEventsTest, DragTakenByAParentCancelsTheChildsClick) {
  RectTransform& view = widget("View", {0.5f, 0.5f}, {0, 0}, {600, 300});
  view.gameObject().addComponent<DragOnly>(&log);
  RectTransform& item = widget(view.gameObject(), "Item", {0.5f, 0.5f}, {0, 0}, {100, 100});
  item.gameObject().addComponent<TapOnly>(&log);

  mouse({640, 360}, true);
  mouse({645, 360}, true);  // under the threshold: still a press
  // 40 pixels from the press is past the threshold, while x 680 is still on Item, which ends at
  // 690.
  mouse({680, 360}, true);
  mouse({700, 360}, false);
  // Item's up comes before its exit, the reverse of a plain release elsewhere: the press is ended
  // when View takes the drag, not when the button is let go.
  EXPECT_EQ(log, (Log{"Item:enter", "Item:down", "View:beginDrag", "Item:up", "Item:exit", "View:endDrag"}));
}

TEST_F(PointerEventsTest, DragDeliversCanvasDeltas) {
  RectTransform& handle = widget("Handle", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& rec = handle.gameObject().addComponent<Recorder>(&log);
  canvas->setScreenSize(1920, 1080);  // 1.5 pixels per canvas unit
  mouse({960, 540}, true);
  mouse({990, 540}, true);
  mouse({1020, 510}, true);
  // The handle covers 885 to 1035 across at this scale, so the release is over it. It took its own
  // drag, so unlike a child whose parent takes over it still gets the click, before endDrag.
  mouse({1020, 510}, false);
  EXPECT_EQ(log, (Log{"Handle:enter", "Handle:down", "Handle:beginDrag", "Handle:drag", "Handle:drag",
                      "Handle:up", "Handle:click", "Handle:endDrag"}));
  // The pointer goes 60 pixels right and 30 up: 60 / 1.5 = 40 and 30 / 1.5 = 20. The move that
  // crossed the threshold is part of the sum.
  EXPECT_NEAR(rec.dragged.x, 40, 1e-3f);
  EXPECT_NEAR(rec.dragged.y, 20, 1e-3f);  // screen up is canvas up
}

TEST_F(PointerEventsTest, ButtonClicksOnlyWhileInteractable) {
  RectTransform& rt = widget("Go", {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto& button = rt.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  auto tap = [&] {
    mouse({640, 360}, true);
    mouse({640, 360}, false);
  };
  tap();
  EXPECT_EQ(clicks, 1);
  button.setInteractable(false);
  tap();
  // Pressing from code obeys the same rule as the pointer, so the count stays at 1.
  button.press();
  EXPECT_EQ(clicks, 1);
  // It still blocks the pointer for what lies under it.
  EXPECT_EQ(events.raycast({640, 360}).graphic, rt.gameObject().getComponent<Image>());
  button.setInteractable(true);
  tap();
  EXPECT_EQ(clicks, 2);
  button.onClick.removeAllListeners();
  tap();
  EXPECT_EQ(clicks, 2);
  // An action may clear the list while it runs.
  button.onClick.addListener([&] {
    // The first tap brings the count to 3 and empties the list, so the second finds nothing to
    // call.
    ++clicks;
    button.onClick.removeAllListeners();
  });
  tap();
  tap();
  EXPECT_EQ(clicks, 3);
}

TEST_F(PointerEventsTest, MasksClipHitsAndHiddenObjectsAreSkipped) {
  RectTransform& viewport = widget("Viewport", {0.5f, 0.5f}, {0, 0}, {200, 200});
  viewport.gameObject().addComponent<RectMask>();
  // Long reaches from x 240 to 1040 but the mask from 540 to 740, so 900 is on the child and still
  // misses.
  RectTransform& inside = widget(viewport.gameObject(), "Long", {0.5f, 0.5f}, {0, 0}, {800, 100});
  EXPECT_EQ(events.raycast({640, 360}).graphic, inside.gameObject().getComponent<Image>());
  // The part of the child outside the mask does not catch the pointer.
  EXPECT_FALSE(events.raycast({900, 360}));
  // Switching off the parent takes the child out of the hit test too, though the child itself was
  // not touched.
  viewport.gameObject().setActive(false);
  EXPECT_FALSE(events.raycast({640, 360}));
}

TEST_F(PointerEventsTest, HigherSortingOrderCanvasWins) {
  RectTransform& low = widget("Low", {0.5f, 0.5f}, {0, 0}, {100, 100});
  SceneObject& top = engine.activeScene().createObject("Top");
  auto& topCanvas = top.addComponent<Canvas>();
  topCanvas.sortingOrder = 5;
  // Both widgets have the same rect on different canvases, so the sorting order alone decides. It
  // is read at the next raycast, with no frame needed in between.
  RectTransform& high = widget(top, "High", {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_EQ(events.raycast({640, 360}).graphic, high.gameObject().getComponent<Image>());
  topCanvas.sortingOrder = -5;
  EXPECT_EQ(events.raycast({640, 360}).graphic, low.gameObject().getComponent<Image>());
}

namespace {

// Runs an action when clicked (a button that opens a panel, say).
class OnClick : public Component, public PointerClickHandler {
 public:
  explicit OnClick(std::function<void()> fn) : fn_(std::move(fn)) {}
  void onPointerClick(PointerEventData&) override { fn_(); }

 private:
  // Sits beside a Recorder on the same object in the tests below; both hear the click.
  std::function<void()> fn_;
};

// A still pointer over "A", a child of a see-through "Panel" with a group, with "B" beside it
// and a hidden "C" over it (both later siblings, so on top where they overlap A).
struct StillScene {
  // These point into the scene built for the current case and are set again after every SetUp.
  RectTransform* panel;
  RectTransform* a;
  RectTransform* b;
  RectTransform* c;
  CanvasGroup* group;
};

struct StillCase {
  const char* name;
  // Runs once the pointer has settled on A, so what it alters has to be noticed without any
  // movement.
  std::function<void(StillScene&)> change;
  Log heard;  // after the change: a still frame, a press and release in one frame, a still frame
};

}  // namespace

TEST_F(PointerEventsTest, AStillPointerHearsWhatChangesUnderIt) {
  // An object made now is the latest sibling and therefore lies on top of A.
  auto recorded = [this](const char* name) {
    RectTransform& n = widget(name, {0.5f, 0.5f}, {0, 0}, {100, 100});
    n.gameObject().addComponent<Recorder>(&log);
  };
  // An expected log of just an exit means the first still frame noticed that A was gone and the
  // tap then hit nothing. When another object takes A's place, the enter comes in that same still
  // frame, so the tap goes to the new one. For example, B widened to 900 covers x 490 to 1390, and
  // on a 1280x360 screen the scale is 0.5, which puts A around y 180, away from the pointer at
  // 360.
  const StillCase cases[] = {
      {"nothing changes", [](StillScene&) {}, {"A:down", "A:up", "A:click"}},
      {"it slides away", [](StillScene& s) { s.a->anchoredPosition = {0, 300}; }, {"A:exit"}},
      {"its parent slides away", [](StillScene& s) { s.panel->anchoredPosition = {300, 0}; },
       {"A:exit"}},
      {"it shrinks to nothing", [](StillScene& s) { s.a->sizeDelta = {0, 0}; }, {"A:exit"}},
      {"it is scaled to nothing", [](StillScene& s) { s.a->transform().setLocalScale({0, 0, 1}); },
       {"A:exit"}},
      {"its pivot moves it off", [](StillScene& s) { s.a->pivot = {2, 0.5f}; }, {"A:exit"}},
      {"another slides over it", [](StillScene& s) { s.b->anchoredPosition = {0, 0}; },
       {"A:exit", "B:enter", "B:down", "B:up", "B:click"}},
      {"another grows over it", [](StillScene& s) { s.b->sizeDelta = {900, 100}; },
       {"A:exit", "B:enter", "B:down", "B:up", "B:click"}},
      {"a hidden one is shown over it", [](StillScene& s) { s.c->gameObject().setActive(true); },
       {"A:exit", "C:enter", "C:down", "C:up", "C:click"}},
      {"a new one is made over it", [&](StillScene&) { recorded("N"); },
       {"A:exit", "N:enter", "N:down", "N:up", "N:click"}},
      {"it stops being a target",
       [](StillScene& s) { s.a->gameObject().getComponent<Image>()->raycastTarget = false; },
       {"A:exit"}},
      {"its image is switched off",
       [](StillScene& s) { s.a->gameObject().getComponent<Image>()->setEnabled(false); },
       {"A:exit"}},
      {"its group lets pointers through", [](StillScene& s) { s.group->blocksRaycasts = false; },
       {"A:exit"}},
      {"its group is switched off and the one over it blocks",
       [](StillScene& s) {
         s.group->blocksRaycasts = false;
         // A group that is switched off has no say: blocksRaycasts stays false, yet A goes on
         // catching the pointer.
         s.group->setEnabled(false);
       },
       {"A:down", "A:up", "A:click"}},
      {"it is taken out of the canvas", [](StillScene& s) { s.a->gameObject().setParent(nullptr); }, {"A:exit"}},
      {"it is destroyed",
       [this](StillScene& s) {
         // The expected log is empty, without even an exit, because the recorder goes away with
         // its object.
         engine.activeScene().destroy(s.a->gameObject());
         frame();
       },
       {}},
      {"the screen changes size", [this](StillScene&) { canvas->setScreenSize(1280, 360); },
       {"A:exit"}},
      {"its click opens a panel over it",
       [](StillScene& s) {
         // The action runs during the later tap, after this function has returned, so it keeps the
         // object's own pointer and not the parameter. C appears once the press is over, so it
         // hears an enter but no down.
         SceneObject* c = &s.c->gameObject();
         s.a->gameObject().addComponent<OnClick>([c] { c->setActive(true); });
       },
       {"A:down", "A:up", "A:click", "A:exit", "C:enter"}},
      {"its click moves it away",
       [](StillScene& s) {
         // A leaves during its own click; the exit follows the click and is not lost.
         RectTransform* a = s.a;
         a->gameObject().addComponent<OnClick>([a] { a->anchoredPosition = {0, 300}; });
       },
       {"A:down", "A:up", "A:click", "A:exit"}},
  };
  const Vec2 still{640, 360};
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh scene for each case
    // SetUp comes from the base fixture and this log doesn't, so it is cleared separately.
    log.clear();
    StillScene s;
    s.panel = &widget("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400}, false);
    s.group = &s.panel->gameObject().addComponent<CanvasGroup>();
    s.a = &widget(s.panel->gameObject(), "A", {0.5f, 0.5f}, {0, 0}, {100, 100});
    s.a->gameObject().addComponent<Recorder>(&log);
    s.b = &widget("B", {0.5f, 0.5f}, {300, 0}, {100, 100});
    s.b->gameObject().addComponent<Recorder>(&log);
    s.c = &widget("C", {0.5f, 0.5f}, {0, 0}, {100, 100});
    s.c->gameObject().addComponent<Recorder>(&log);
    // C has to be hidden before the first sample, or it would take the enter meant for A.
    s.c->gameObject().setActive(false);
    mouse(still, false);
    // A second sample in the same place must not repeat the enter.
    mouse(still, false);
    ASSERT_EQ(log, (Log{"A:enter"}));
    log.clear();

    c.change(s);
    mouse(still, false);
    // Both samples carry the id of the pointer already hovering, so no new enter is heard. They
    // are taken in order within one call, so the press isn't swallowed by the release.
    events.process(std::vector<PointerSample>{{-1, still, true}, {-1, still, false}});
    mouse(still, false);
    EXPECT_EQ(log, c.heard);
  }
}

// Whether a button reacts depends on the groups on its ancestors as they stand now, so the changes
// are made after it has already answered once.
TEST_F(PointerEventsTest, AButtonFollowsTheGroupsAboveItAsTheyChange) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& outer, SceneObject& inner, SceneObject& button)> change;
    bool interactable;
  };
  const Case cases[] = {
      {"nothing changes", [](SceneObject&, SceneObject&, SceneObject&) {}, true},
      {"a group above turns off interaction",
       [](SceneObject& outer, SceneObject&, SceneObject&) { outer.getComponent<CanvasGroup>()->interactable = false; },
       false},
      {"a closed group is switched off",
       [](SceneObject& outer, SceneObject&, SceneObject&) {
         auto* g = outer.getComponent<CanvasGroup>();
         g->interactable = false;
         // Once switched off, the group's interactable = false no longer counts.
         g->setEnabled(false);
       },
       true},
      {"a closed group is put above it",
       [](SceneObject&, SceneObject& inner, SceneObject&) {
         inner.addComponent<CanvasGroup>().interactable = false;
       },
       false},
      {"it moves under a closed group",
       [](SceneObject& outer, SceneObject&, SceneObject& button) {
         outer.getComponent<CanvasGroup>()->interactable = false;
         SceneObject& other = createUiObject(*outer.parent(), "Other").gameObject();
         button.setParent(&other);
         // Outer is opened again and Other closed after the move, so the right answer can come
         // only from the new parent, and from a group added once the button was already below it.
         outer.getComponent<CanvasGroup>()->interactable = true;
         other.addComponent<CanvasGroup>().interactable = false;
       },
       false},
      {"it moves out from under a closed group",
       [](SceneObject& outer, SceneObject&, SceneObject& button) {
         outer.getComponent<CanvasGroup>()->interactable = false;
         // The button becomes a child of the canvas, beside the closed group, and stays in the
         // middle where the tap lands.
         button.setParent(outer.parent());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh scene for each case
    SceneObject& outer = createUiObject(*canvasObj, "Outer").gameObject();
    outer.addComponent<CanvasGroup>();
    SceneObject& inner = createUiObject(outer, "Inner").gameObject();
    auto& button = widget(inner, "Go", {0.5f, 0.5f}, {0, 0}, {200, 80}).gameObject().addComponent<Button>();
    // Asking here makes the button settle an answer before the change, so a remembered one would
    // show up as stale.
    ASSERT_TRUE(button.isInteractable());
    c.change(outer, inner, button.gameObject());
    // Asked before any frame has run: the new state has to hold at once, not from the next update.
    EXPECT_EQ(button.isInteractable(), c.interactable);
    frame();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    mouse({640, 360}, true);
    mouse({640, 360}, false);
    // A real tap has to agree with what isInteractable() reported.
    EXPECT_EQ(clicks, c.interactable ? 1 : 0);
  }
}
