// Creation before start, hooks on inactive objects, destruction and references.
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "platform/core/Engine.h"

using namespace um;
using um::test::Journal;
using um::test::Recorder;

namespace {

// Adds an object while the engine is running starts, to test components that appear in the middle
// of a frame.
class Spawner : public Component {
 public:
  Spawner(Journal& j) : j_(j) {}
  void start() override {
    // An object made during start gets its awake at once and its start before its first update.
    auto& o = scene().createObject("late");
    o.addComponent<Recorder>(j_, "late");
  }
  // A reference, so the journal must outlive each component that writes to it.
  Journal& j_;
};

// Keeps its object's parent across scene loads as it goes: the parent moves while the scene is
// still removing this child.
class KeepsParentWhenDestroyed : public Component {
 public:
  // Takes the parent as given, so this component belongs on a child object.
  void onDestroy() override { engine().dontDestroyOnLoad(*gameObject().parent()); }
};

}  // namespace

TEST(Lifecycle, EveryAwakeOfALoadedSceneRunsBeforeAnyStart) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.loadSceneNow([&](Scene& s) {
    auto& a = s.createObject("a");
    a.addComponent<Recorder>(j, "a");
    auto& b = s.createObject("b");
    b.addComponent<Recorder>(j, "b");
    EXPECT_EQ(j.count("a.awake"), 0) << "awake waits until the builder has set every field";
  });
  engine.frame(1 / 60.f);
  // Guards the comparisons below: a negative index for a missing line would pass as earlier than
  // anything.
  ASSERT_GE(j.indexOf("b.awake"), 0);
  EXPECT_LT(j.indexOf("a.awake"), j.indexOf("a.enable"));
  // The last awake comes before the first start, so a start may rely on every other component of
  // the scene being awake.
  EXPECT_LT(j.indexOf("b.awake"), j.indexOf("a.start"));
  EXPECT_LT(j.indexOf("a.start"), j.indexOf("b.start"));
  EXPECT_EQ(j.count("a.start"), 1);
  engine.frame(1 / 60.f);
  // The second frame must not start the component again.
  EXPECT_EQ(j.count("a.start"), 1);
}

TEST(Lifecycle, StartRunsBeforeTheFirstFixedUpdateOfAnObjectMadeMidFrame) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.loadSceneNow([&](Scene& s) { s.createObject("spawner").addComponent<Spawner>(j); });
  // This frame starts the spawner, whose start creates the late object; the longer frame after it
  // gives that object its own start.
  engine.frame(1 / 60.f);
  engine.frame(1 / 30.f);
  ASSERT_GE(j.indexOf("late.awake"), 0);
  EXPECT_LT(j.indexOf("late.awake"), j.indexOf("late.start"));
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoHooks) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Ref<SceneObject> parent;
  Recorder* disabled = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    auto& p = s.createObject("p");
    auto& c = s.createObject("c", &p);
    auto& r = c.addComponent<Recorder>(j, "child");
    r.logUpdates = true;
    // Switched off inside the builder, before any awake has run. The child's own flag is
    // untouched, so the parent's state alone holds its hooks back.
    p.setActive(false);
    parent = p;
    auto& d = s.createObject("d");
    disabled = &d.addComponent<Recorder>(j, "off");
    disabled->logUpdates = true;
    // Disabling works on one component, while switching off an object silences all that is below
    // it. That is why this one still wakes and the child above does not.
    disabled->setEnabled(false);
  });
  for (int i = 0; i < 3; ++i) engine.frame(1 / 60.f);
  EXPECT_EQ(j.count("child.awake"), 0);
  EXPECT_EQ(j.count("child.update"), 0);
  // A disabled component still wakes, but gets no enable, start or update.
  EXPECT_EQ(j.count("off.awake"), 1);
  EXPECT_EQ(j.count("off.enable"), 0);
  EXPECT_EQ(j.count("off.update"), 0);

  parent->setActive(true);
  // Waking can follow the activation at once, but start and update need a frame to run in.
  engine.frame(1 / 60.f);
  EXPECT_EQ(j.count("child.awake"), 1);
  EXPECT_EQ(j.count("child.start"), 1);
  EXPECT_GE(j.count("child.update"), 1);
  parent->setActive(false);
  // No frame runs between here and the end of the test, so disable and enable have to be called
  // inside setActive itself.
  EXPECT_EQ(j.count("child.disable"), 1);
  parent->setActive(true);
  EXPECT_EQ(j.count("child.awake"), 1) << "awake runs once per life";
  // One enable for each activation, while awake stays at one for the life of the component.
  EXPECT_EQ(j.count("child.enable"), 2);
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameOrItsDelayAndClearsRefs) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Ref<SceneObject> now, later;
  Ref<Recorder> rec;
  engine.loadSceneNow([&](Scene& s) {
    now = s.createObject("now");
    // A reference to a component has to empty together with its object, so both kinds are held
    // here.
    rec = now->addComponent<Recorder>(j, "now");
    later = s.createObject("later");
    later->addComponent<Recorder>(j, "later");
  });
  engine.frame(1 / 60.f);
  now->scene().destroy(*now);
  EXPECT_TRUE(now) << "still there until the frame ends";
  // The delay starts now: the next frame and the 20 after it make 0.35 s, still short of 0.5 s,
  // and 20 more make 0.68 s.
  later->scene().destroy(*later, 0.5f);
  engine.frame(1 / 60.f);
  EXPECT_FALSE(now);
  EXPECT_FALSE(rec);
  EXPECT_EQ(j.count("now.destroy"), 1);
  // Destroying an enabled component also disables it, and each hook is called once.
  EXPECT_EQ(j.count("now.disable"), 1);
  for (int i = 0; i < 20; ++i) engine.frame(1 / 60.f);
  EXPECT_TRUE(later) << "a delay counts in game time";
  for (int i = 0; i < 20; ++i) engine.frame(1 / 60.f);
  EXPECT_FALSE(later);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildren) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Ref<SceneObject> parent, child;
  engine.loadSceneNow([&](Scene& s) {
    parent = s.createObject("p");
    // The child hangs below the parent and is never destroyed by name, so its end can come from
    // the parent alone.
    child = s.createObject("c", parent.get());
    child->addComponent<Recorder>(j, "c");
  });
  engine.frame(1 / 60.f);
  parent->scene().destroy(*parent);
  engine.frame(1 / 60.f);
  EXPECT_FALSE(child);
  EXPECT_EQ(j.count("c.destroy"), 1);
}

TEST(Lifecycle, TimeStandsStillForDelayedDestroyWhilePaused) {
  Engine engine;
  Ref<SceneObject> o;
  engine.loadSceneNow([&](Scene& s) { o = s.createObject("o"); });
  o->scene().destroy(*o, 0.1f);
  engine.time().timeScale = 0;
  // 60 frames would be a full second, ten times the delay, but at a time scale of 0 they add
  // nothing to it.
  for (int i = 0; i < 60; ++i) engine.frame(1 / 60.f);
  EXPECT_TRUE(o);
  engine.time().timeScale = 1;
  // 10 frames are 0.17 s of game time, enough for the whole 0.1 s delay.
  for (int i = 0; i < 10; ++i) engine.frame(1 / 60.f);
  EXPECT_FALSE(o);
}

TEST(Lifecycle, InstantiateWakesTheTreeAfterTheBuilderSetItsFields) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.loadSceneNow([](Scene&) {});
  // The two start values tell the outcomes apart: -1 means awake never ran, 0 that it ran before
  // the builder set the field, and 7 that it ran after.
  struct Field : Component {
    int value = 0;
    int seenInAwake = -1;
    void awake() override { seenInAwake = value; }
  };
  Template t{"thing", [&](SceneObject& root) {
               root.addComponent<Field>().value = 7;
               auto& kid = root.scene().createObject("kid", &root);
               kid.addComponent<Recorder>(j, "kid");
             }};
  // No frame follows, so the whole tree has to be awake by the time instantiate returns.
  auto& made = engine.activeScene().instantiate(t, {3, 4, 0}, 90);
  EXPECT_EQ(made.getComponent<Field>()->seenInAwake, 7);
  EXPECT_EQ(j.count("kid.awake"), 1);
  EXPECT_FLOAT_EQ(made.transform().position().x, 3);
  EXPECT_FLOAT_EQ(made.transform().rotation(), 90);
  ASSERT_NE(made.find("kid"), nullptr);
  // The kid was given no position of its own, so it stands where its root was placed. This shows
  // that the placement reaches the children.
  EXPECT_FLOAT_EQ(made.find("kid")->transform().position().y, 4);
}

TEST(Lifecycle, AParentMovedAwayWhileItsChildIsRemovedKeepsOnlyItsLivingChildren) {
  Engine engine;
  Ref<SceneObject> parent, gone, stays;
  engine.registerScene(0, "A", [&](Scene& s) {
    parent = s.createObject("p");
    gone = s.createObject("gone", parent.get());
    gone->addComponent<KeepsParentWhenDestroyed>();
    stays = s.createObject("stays", parent.get());
  });
  engine.registerScene(1, "B", [](Scene& s) { s.createObject("b"); });
  ASSERT_TRUE(engine.loadSceneNow(0));
  engine.frame(1 / 60.f);
  // When the frame ends, removing this child calls its onDestroy, which moves the parent to the
  // persistent scene while the parent's list of children is being changed.
  parent->scene().destroy(*gone);
  engine.frame(1 / 60.f);
  ASSERT_TRUE(parent);
  EXPECT_FALSE(gone);
  // The whole list is compared, so a pointer left to the removed child would show, as would a lost
  // or doubled living one.
  EXPECT_EQ(parent->children(), std::vector<SceneObject*>{stays.get()});
  EXPECT_TRUE(engine.loadScene("B"));
  engine.frame(1 / 60.f);
  ASSERT_TRUE(parent && stays) << "both went to the persistent scene";
  EXPECT_EQ(parent->children(), std::vector<SceneObject*>{stays.get()});
  // The parent now belongs to the persistent scene, so asking it for its scene sends the request
  // to the right place. Its remaining child must go with it.
  parent->scene().destroy(*parent);
  engine.frame(1 / 60.f);
  EXPECT_FALSE(stays);
}

TEST(Lifecycle, PersistentObjectsSurviveSceneLoads) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Ref<SceneObject> keep, lose;
  engine.registerScene(0, "A", [&](Scene& s) {
    keep = s.createObject("keep");
    keep->addComponent<Recorder>(j, "keep");
    // Called while the scene is still being built, before the object has woken, and it has to hold
    // from then on.
    s.engine().dontDestroyOnLoad(*keep);
    lose = s.createObject("lose");
  });
  engine.registerScene(1, "B", [](Scene& s) { s.createObject("b"); });
  // loadSceneNow takes effect before it returns, whereas the loadScene below waits for the end of
  // a frame.
  ASSERT_TRUE(engine.loadSceneNow(0));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(engine.loadScene("B"));
  EXPECT_EQ(engine.activeSceneName(), "A") << "a load happens at the end of the frame";
  engine.frame(1 / 60.f);
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(lose);
  EXPECT_EQ(j.count("keep.destroy"), 0);
  // An unknown name or index is refused with false, without a load being queued.
  EXPECT_FALSE(engine.loadScene("Nowhere"));
  EXPECT_FALSE(engine.loadScene(42));
}

TEST(Lifecycle, FindByTagTypeAndPath) {
  Engine engine;
  engine.loadSceneNow([](Scene& s) {
    auto& car = s.createObject("Car");
    car.tag = "Player";
    auto& body = s.createObject("Body", &car);
    s.createObject("Head", &body);
  });
  auto* car = engine.findWithTag("Player");
  ASSERT_NE(car, nullptr);
  // The path starts below the object it is asked on, with one name per level, so "Car" is not part
  // of it.
  EXPECT_NE(car->find("Body/Head"), nullptr);
  EXPECT_EQ(car->find("Body/Tail"), nullptr);
  EXPECT_EQ(engine.findWithTag("Zombie"), nullptr);
}

namespace {

struct Counts {
  int fixed = 0, update = 0, late = 0;
};
// Overrides a single hook, as do the two classes after it, so a count under any other hook would
// show a component on the wrong list.
class OnlyFixed : public Component {
 public:
  explicit OnlyFixed(Counts& c) : c_(c) {}
  void fixedUpdate() override { ++c_.fixed; }
  Counts& c_;
};
class OnlyLate : public Component {
 public:
  explicit OnlyLate(Counts& c) : c_(c) {}
  void lateUpdate() override { ++c_.late; }
  Counts& c_;
};
class UpdatingBase : public Component {
 public:
  explicit UpdatingBase(Counts& c) : c_(c) {}
  void update() override { ++c_.update; }
  Counts& c_;
};
// Declares no hook of its own. The engine has to notice the update it gets from its base class, or
// the component would never be called.
class InheritsUpdate : public UpdatingBase {
 public:
  using UpdatingBase::UpdatingBase;
};
// Not a component itself; together with Marked it tests searching by a type that a component
// merely also derives from.
struct Marker {
  virtual ~Marker() = default;
};
class Marked : public Component, public Marker {};

}  // namespace

TEST(Lifecycle, FrameHooksReachEveryClassThatHasThem) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, Counts&)> add;
    Counts want;  // after one frame of two physics steps
  } cases[] = {{"fixed only", [](SceneObject& o, Counts& c) { o.addComponent<OnlyFixed>(c); }, {2, 0, 0}},
               {"late only", [](SceneObject& o, Counts& c) { o.addComponent<OnlyLate>(c); }, {0, 0, 1}},
               {"inherited", [](SceneObject& o, Counts& c) { o.addComponent<InheritsUpdate>(c); }, {0, 1, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Declared before the engine, so it is still there while the components that refer to it are
    // torn down.
    Counts got;
    Engine engine;
    engine.loadSceneNow([&](Scene& s) { k.add(s.createObject("o"), got); });
    engine.frame(1 / 60.f);  // starts everything; no physics step yet
    // Clears what the starting frame counted, so the comparison covers the next frame alone.
    got = {};
    engine.frame(1 / 25.f);
    EXPECT_EQ(got.fixed, k.want.fixed);
    EXPECT_EQ(got.update, k.want.update);
    EXPECT_EQ(got.late, k.want.late);
  }
}

TEST(Lifecycle, TypeSearchesFollowComponentsAsTheyComeGoAndMove) {
  Journal j;
  Engine engine;
  engine.registerScene(1, "B", [](Scene&) {});
  Ref<SceneObject> a, b, kept;
  engine.loadSceneNow([&](Scene& s) {
    a = s.createObject("a");
    a->addComponent<Recorder>(j, "a");
  });
  // Searches anew on each call, so the comparisons below follow the scene as it is at that moment.
  auto names = [&] {
    std::vector<std::string> out;
    for (Recorder* r : engine.findObjectsOfType<Recorder>()) out.push_back(r->gameObject().name);
    return out;
  };
  // The first search comes before the other recorders exist. If its result is kept as a list, that
  // list has to take in the later ones.
  EXPECT_EQ(names(), std::vector<std::string>{"a"});
  b = engine.activeScene().createObject("b");
  b->addComponent<Recorder>(j, "b");
  kept = engine.activeScene().createObject("kept");
  kept->addComponent<Recorder>(j, "kept").logUpdates = true;
  kept->addComponent<Marked>();
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "kept"})) << "made after the first search";
  EXPECT_EQ(engine.findObjectsOfType<Marker>().size(), 1u);
  b->setActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "kept"}));
  // Passing true brings inactive objects back into the result: a, b and kept.
  EXPECT_EQ(engine.findObjectsOfType<Recorder>(true).size(), 3u);
  engine.activeScene().destroy(*a);
  // The destroyed object leaves the results once the frame has ended; b is still missing because
  // it is inactive.
  engine.frame(1 / 60.f);
  EXPECT_EQ(names(), std::vector<std::string>{"kept"});
  engine.dontDestroyOnLoad(*kept);
  ASSERT_TRUE(engine.loadScene("B"));
  engine.frame(1 / 60.f);
  EXPECT_EQ(names(), std::vector<std::string>{"kept"}) << "moved to the persistent scene";
  EXPECT_EQ(engine.findObjectOfType<Marked>(), kept->getComponent<Marked>());
  int before = j.count("kept.update");
  engine.frame(1 / 60.f);
  // Exactly one more update: none would mean the move lost the component, two that it is still
  // listed in its old scene as well.
  EXPECT_EQ(j.count("kept.update"), before + 1);
}

namespace {

// Hook-by-hook loggers, so each frame hook has its own set of members.
class LogsFixed : public Component {
 public:
  LogsFixed(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
  void fixedUpdate() override { j_.add(id_); }
  Journal& j_;
  std::string id_;
};
class LogsUpdate : public Component {
 public:
  LogsUpdate(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
  void update() override { j_.add(id_); }
  Journal& j_;
  std::string id_;
};
// Has both an update and a late update and is also found as a LogsUpdate, so it has a place in
// several lists at once.
class LogsUpdateToo : public LogsUpdate {
 public:
  using LogsUpdate::LogsUpdate;
  void lateUpdate() override { j_.add(id_ + ".late"); }
};

}  // namespace

TEST(Lifecycle, HooksAndSearchesVisitComponentsInTheOrderTheyWereAdded) {
  // Each hook and each type search walks the components in the order they were added to the scene
  // (not by object, not by class): game scripts that consume a shared random stream or a queue
  // depend on that order, and a run replayed on another build must come out the same.
  Journal fixed, update;
  Engine engine;
  engine.registerScene(1, "B", [](Scene&) {});
  Ref<SceneObject> first, kept;
  engine.loadSceneNow([&](Scene& s) {
    first = s.createObject("first");
    auto& second = s.createObject("second");
    first->addComponent<LogsUpdate>(update, "u1");
    second.addComponent<LogsFixed>(fixed, "f1");
    second.addComponent<LogsUpdateToo>(update, "ut1");
    first->addComponent<LogsFixed>(fixed, "f2");  // a later component of an earlier object
  });
  engine.frame(1 / 60.f);
  ASSERT_EQ(engine.findObjectsOfType<LogsUpdate>().size(), 2u);  // the type list exists from here on
  kept = engine.activeScene().createObject("kept");
  kept->addComponent<LogsUpdateToo>(update, "ut2");
  // Goes onto the oldest object but is added after ut2, so it has to come after it. An order by
  // object would put it second.
  first->addComponent<LogsUpdate>(update, "u2");
  kept->addComponent<LogsFixed>(fixed, "f3");
  Ref<SceneObject> gone = engine.activeScene().createObject("gone");
  gone->addComponent<LogsUpdate>(update, "u-gone");
  engine.frame(1 / 60.f);  // starts the new ones
  // Taking one component out must leave the order of the others as it was.
  engine.activeScene().destroy(*gone);
  engine.frame(1 / 60.f);

  auto searched = [&] {
    std::vector<std::string> out;
    for (LogsUpdate* c : engine.findObjectsOfType<LogsUpdate>()) out.push_back(c->id_);
    return out;
  };
  // Every physics step of a frame walks the fixed list the same way.
  auto steps = [](const Journal& j, const std::vector<std::string>& one) {
    if (j.lines.empty() || j.lines.size() % one.size() != 0) return false;
    for (size_t i = 0; i < j.lines.size(); ++i)
      if (j.lines[i] != one[i % one.size()]) return false;
    return true;
  };
  using Names = std::vector<std::string>;
  // Drops the lines written during setup, including those of the destroyed component.
  fixed.lines.clear();
  update.lines.clear();
  engine.frame(1 / 25.f);  // at least one physics step
  EXPECT_TRUE(steps(fixed, {"f1", "f2", "f3"}));
  // All updates are finished before the first late update, and the late ones keep the same order
  // among themselves.
  EXPECT_EQ(update.lines, (Names{"u1", "ut1", "ut2", "u2", "ut1.late", "ut2.late"}));
  EXPECT_EQ(searched(), (Names{"u1", "ut1", "ut2", "u2"}));
  LogsUpdate* firstFound = engine.findObjectOfType<LogsUpdate>();
  ASSERT_NE(firstFound, nullptr);
  // The search for a single object has to agree with the first entry of the full search.
  EXPECT_EQ(firstFound->id_, "u1");

  // After the move: the active scene first, then the persistent one, each in its own order.
  engine.dontDestroyOnLoad(*kept);
  ASSERT_TRUE(engine.loadScene("B"));
  engine.frame(1 / 60.f);
  // Added last of all, yet it has to come before ut2, because the active scene is walked ahead of
  // the persistent one.
  engine.activeScene().createObject("new").addComponent<LogsUpdate>(update, "u3");
  engine.frame(1 / 60.f);
  fixed.lines.clear();
  update.lines.clear();
  engine.frame(1 / 25.f);
  // f1 and f2 went with their scene; f3 moved along with its object.
  EXPECT_TRUE(steps(fixed, {"f3"}));
  EXPECT_EQ(update.lines, (Names{"u3", "ut2", "ut2.late"}));
  EXPECT_EQ(searched(), (Names{"u3", "ut2"}));
}
