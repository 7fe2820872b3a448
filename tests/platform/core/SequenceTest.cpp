// Timed sequences: every kind of wait, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace um;

namespace {

class Seq : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Task inner() {
    log.push_back("inner-begin");
    co_await NextFrame{};
    log.push_back("inner-end");
  }
  Task run() {
    log.push_back("begin");
    co_await WaitSeconds{0.5f};
    log.push_back("after-0.5");
    // inner() starts in the same frame the 0.5 s wait ends, and its own end resumes run() at once,
    // so neither hand-over costs a frame.
    co_await inner();
    log.push_back("after-inner");
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("flag");
    co_await WaitRealtime{0.25f};
    log.push_back("real");
    co_await NextPhysicsStep{};
    log.push_back("step");
    co_await EndOfFrame{};
    log.push_back("end");
  }
};

struct Fixture {
  Engine engine;
  // Points into obj's component, so it is valid only until obj is destroyed.
  Seq* seq = nullptr;
  Ref<SceneObject> obj;
  Fixture() {
    engine.loadSceneNow([&](Scene& s) {
      obj = s.createObject("s");
      seq = &obj->addComponent<Seq>();
    });
    engine.frame(1 / 60.f);
  }
  void frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
};

}  // namespace

TEST(Sequence, WaitsInOrder) {
  Fixture f;
  f.seq->startSequence(f.seq->run());
  EXPECT_EQ(f.seq->log, (std::vector<std::string>{"begin"})) << "runs at once up to the first wait";
  // With the fixture's own frame these make 30 frames, but the wait began one frame in: 29/60 s is
  // about 0.483 s, and the next frame completes it.
  f.frames(29);  // game time 0.5 s since the start: the wait ends at 0.5 s after it began
  EXPECT_EQ(f.seq->log.size(), 1u);
  f.frames(1);
  EXPECT_EQ(f.seq->log.back(), "inner-begin");
  f.frames(1);
  EXPECT_EQ(f.seq->log.back(), "after-inner");
  f.frames(5);
  EXPECT_EQ(f.seq->log.back(), "after-inner");
  f.seq->flag = true;
  f.frames(1);
  EXPECT_EQ(f.seq->log.back(), "flag");
  f.engine.time().timeScale = 0;  // real time goes on while the game is paused
  // 16/60 s is about 0.267 s, just past the 0.25 s wait. The log then stays at "real", since no
  // physics step runs at time scale 0.
  f.frames(16);
  EXPECT_EQ(f.seq->log.back(), "real");
  f.engine.time().timeScale = 1;
  // A frame as long as the default fixed step is sure to hold one step; the end of that same frame
  // then finishes the sequence.
  f.frames(1, 0.02f);
  EXPECT_EQ(f.seq->log.back(), "end");
}

TEST(Sequence, GameTimeWaitStandsStillWhilePaused) {
  Fixture f;
  f.seq->startSequence(f.seq->run());
  f.engine.time().timeScale = 0;
  f.frames(120);
  EXPECT_EQ(f.seq->log.size(), 1u);
}

TEST(Sequence, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  for (bool destroy : {false, true}) {
    Fixture f;
    f.seq->startSequence(f.seq->run());
    if (destroy)
      f.obj->scene().destroy(*f.obj);
    else
      f.obj->setActive(false);
    f.frames(60);
    // After destruction seq dangles, so that case checks only that the Ref has become empty.
    if (!destroy) {
      EXPECT_EQ(f.seq->log.size(), 1u);
      f.obj->setActive(true);
      f.frames(60);
      EXPECT_EQ(f.seq->log.size(), 1u) << "a stopped sequence does not come back";
    } else {
      EXPECT_FALSE(f.obj);
    }
  }
}

TEST(Sequence, StopSequenceEndsOnlyThatOne) {
  Fixture f;
  auto a = f.seq->startSequence(f.seq->run());
  auto b = f.seq->startSequence(f.seq->run());
  // Both sequences have already logged "begin" by now, so stopping a can only hold back its later
  // lines.
  f.seq->stopSequence(a);
  f.frames(30);
  EXPECT_FALSE(f.engine.sequenceRunning(a));
  EXPECT_TRUE(f.engine.sequenceRunning(b));
  EXPECT_EQ(f.seq->log.size(), 4u);  // two begins, then b's after-0.5 and inner-begin
}

TEST(Sequence, InvokeAndInvokeRepeatingInGameTime) {
  Fixture f;
  int once = 0, repeated = 0;
  f.seq->invoke([&] { ++once; }, 0.1f, "once");
  f.seq->invokeRepeating([&] { ++repeated; }, 0.0f, 0.25f, "rep");
  EXPECT_TRUE(f.seq->isInvoking("once"));
  // 59/60 s stops just short of the repeat due at 1 s. The 60 frames after the cancel would
  // otherwise bring four more calls.
  f.frames(59);  // calls at 0, 0.25, 0.5 and 0.75 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);
  f.seq->cancelInvoke("rep");
  f.frames(60);
  EXPECT_EQ(repeated, 4);
}
