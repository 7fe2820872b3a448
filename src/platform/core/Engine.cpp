/*
 * Runs the game loop over two scenes, the active one and a persistent one that survives loads,
 * together with the systems, the sequences and the delayed calls. frame advances the clocks, then
 * goes through input, physics steps, updates, rendering and destruction in a fixed order.
 * Sequences record what they wait for in beginWait, and resumeSequences continues them at three
 * points of the frame. Work that would disturb a running loop is put off: stopped sequences and
 * cancelled calls are only marked, and requested loads wait for the end of the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace um {

// Both scenes exist from the start, so frame and the tag searches can use them before any load.
Engine::Engine(uint64_t seed) : random_(seed) {
  active_ = std::make_unique<Scene>(*this, -1, "Empty");
  persistent_ = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad");
}

Engine::~Engine() {
  // Scenes first (their onDestroy hooks may still reach systems), then sequences, then systems.
  active_.reset();
  persistent_.reset();
  // Destroying a suspended coroutine runs the destructors of its locals, and at this point the
  // systems still exist.
  for (auto& s : sequences_)
    if (s->root) s->root.destroy();
  sequences_.clear();
  while (!systems_.empty()) systems_.pop_back();
}

// ---- scenes ----------------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, std::string name, std::function<void(Scene&)> build) {
  scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

const SceneDefinition* Engine::findScene(int buildIndex) const {
  for (auto& d : scenes_)
    if (d.buildIndex == buildIndex) return &d;
  return nullptr;
}
const SceneDefinition* Engine::findScene(std::string_view name) const {
  for (auto& d : scenes_)
    if (d.name == name) return &d;
  return nullptr;
}

// Finds a scene by index or name, logging the miss: every load reports a bad index the same way.
const SceneDefinition* Engine::sceneOrError(int buildIndex) const {
  const SceneDefinition* d = findScene(buildIndex);
  if (!d) Log::error("no scene with build index ", buildIndex);
  return d;
}
const SceneDefinition* Engine::sceneOrError(std::string_view name) const {
  const SceneDefinition* d = findScene(name);
  if (!d) Log::error("no scene named \"", name, "\"");
  return d;
}

// Only the pointer is kept until the end of the frame, so the definition must stay in place until
// then. A later request replaces an earlier one; a failed lookup leaves the earlier one standing.
bool Engine::requestLoad(const SceneDefinition* d) {
  if (d) requested_ = d;
  return d != nullptr;
}
bool Engine::loadScene(int buildIndex) { return requestLoad(sceneOrError(buildIndex)); }
bool Engine::loadScene(std::string_view name) { return requestLoad(sceneOrError(name)); }

std::shared_ptr<AsyncLoad> Engine::requestAsyncLoad(const SceneDefinition* d) {
  auto op = std::make_shared<AsyncLoad>();
  if (!d) {
    // An unknown scene gives an operation that is already done, so a caller waiting on isDone does
    // not wait forever.
    op->isDone = true;
    return op;
  }
  asyncLoad_ = op;
  asyncFrames_ = 0;
  requested_ = nullptr;
  pendingAsync_ = d;
  return op;
}
std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) { return requestAsyncLoad(sceneOrError(buildIndex)); }
std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) { return requestAsyncLoad(sceneOrError(name)); }

// Swaps the scene at once instead of at the end of the frame. Call it outside frame(), whose loops
// hold references into the active scene.
bool Engine::loadSceneNow(int buildIndex) {
  const SceneDefinition* d = sceneOrError(buildIndex);
  if (d) performLoad(*d);
  return d != nullptr;
}
bool Engine::loadSceneNow(std::string_view name) {
  const SceneDefinition* d = sceneOrError(name);
  if (d) performLoad(*d);
  return d != nullptr;
}
void Engine::loadSceneNow(const std::function<void(Scene&)>& build, int buildIndex, std::string name) {
  performLoad({buildIndex, std::move(name), build});
}

void Engine::performLoad(const SceneDefinition& def) {
  SceneDefinition copy = def;  // the definition may live in the scene list we do not touch, but be safe
  // Systems hear of the unloading while active_ is still the old scene.
  for (auto& s : systems_) s->sceneUnloading(*this, *active_);
  // The new scene is active while the old one runs its onDisable and onDestroy hooks.
  auto old = std::move(active_);
  active_ = std::make_unique<Scene>(*this, copy.buildIndex, copy.name);
  // The old scene is gone before the new one is built, so its last hooks run before any new object
  // is constructed.
  old.reset();
  ++loads_;
  if (copy.build) active_->construct(copy.build);
  for (auto& s : systems_) s->sceneLoaded(*this, *active_);
}

void Engine::startRequestedLoad() {
  if (pendingAsync_ && asyncLoad_) {
    // A background load reports progress over a few frames, then swaps the scene.
    ++asyncFrames_;
    // Progress reads 0.3, 0.6 and 0.9 at the ends of three frames; the swap follows in the third,
    // and then it becomes 1.
    asyncLoad_->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
    if (asyncFrames_ >= 3) {
      const SceneDefinition* d = pendingAsync_;
      auto op = asyncLoad_;
      // Cleared before the load, so that a request made by a hook or builder during it is kept and
      // not wiped afterwards. The local op keeps the operation alive until it is marked done.
      pendingAsync_ = nullptr;
      asyncLoad_.reset();
      performLoad(*d);
      op->progress = 1.0f;
      op->isDone = true;
    }
    // A plain request made meanwhile waits until a later frame end, after the background load has
    // finished.
    return;
  }
  if (requested_) {
    const SceneDefinition* d = requested_;
    requested_ = nullptr;
    performLoad(*d);
  }
}

void Engine::dontDestroyOnLoad(SceneObject& obj) {
  // The whole tree moves, even when obj is a child deep inside it.
  SceneObject& root = obj.root();
  if (&root.scene() == persistent_.get()) return;
  root.persistent_ = true;
  root.scene().moveToOther(root, *persistent_);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  if (auto* o = active_->findWithTag(tag)) return o;
  return persistent_->findWithTag(tag);
}
std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
  auto out = active_->findObjectsWithTag(tag);
  auto more = persistent_->findObjectsWithTag(tag);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// ---- the frame -------------------------------------------------------------------------------

template <class F> void Engine::forEachComponent(FrameHook hook, F&& f) {
  for (Scene* sc : {active_.get(), persistent_.get()}) {
    auto& list = sc->hooked_[static_cast<int>(hook)];
    // Walks by index and reads the size each time, because a hook may add components and so grow
    // the list.
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      // Entries can be null. A component added during the pass is skipped until its start has run.
      if (c && c->started_ && c->enabledCalled_ && !c->destroyMarked_) f(*c);
      // A hook may have loaded nothing but swapped nothing either: scenes change only at frame end.
    }
  }
}

void Engine::frame(float realDt) {
  Time& t = time_;
  ++t.frames;
  // Limits the effect of a stall: with a maximum of 0.1, a frame of 2 seconds counts as 0.1.
  // realTime below still takes the full 2 seconds.
  float capped = std::min(std::max(realDt, 0.0f), t.maximumDeltaTime);
  t.unscaledFrameDeltaTime = capped;
  t.frameDeltaTime = capped * t.timeScale;
  t.realTime += realDt;
  t.unscaledTimeTotal += capped;

  // 1. input
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);

  // 2. physics steps
  t.accumulator += t.frameDeltaTime;
  // Runs as many whole steps as fit and keeps the rest: 0.05 gathered at a step of 0.02 gives two
  // steps and leaves 0.01. The small tolerance stops rounding from delaying a step, and the test
  // for a positive step prevents an endless loop.
  while (t.fixedDeltaTime > 0 && t.accumulator + 1e-9 >= t.fixedDeltaTime) {
    t.accumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // Repeated for each step, so that a component made in one step is started before its first
    // fixedUpdate.
    active_->runPendingStarts();
    persistent_->runPendingStarts();
    forEachComponent(FrameHook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(*this, t.fixedDeltaTime);
    // Counted before the sequences resume, because they compare this number with the one stored
    // when their wait began.
    ++physicsSteps_;
    resumeSequences(WaitKind::PhysicsStep);
    t.inFixedStep = false;
  }
  // Game time moves only after the physics steps, so fixedUpdate still sees the value of the
  // previous frame.
  t.gameTime += t.frameDeltaTime;
  // Keep fixed time from drifting behind game time when steps were skipped (time scale 0).
  if (t.fixedTime < t.gameTime - t.fixedDeltaTime - t.accumulator) t.fixedTime = t.gameTime - t.accumulator;

  // 3. update
  active_->runPendingStarts();
  // Catches components that the physics steps have just made, so start comes before their first
  // update.
  persistent_->runPendingStarts();
  forEachComponent(FrameHook::Update, [](Component& c) { c.update(); });
  resumeSequences(WaitKind::NextFrame);
  runInvokes();

  // 4. late update
  forEachComponent(FrameHook::LateUpdate, [](Component& c) { c.lateUpdate(); });

  // 5. render
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);

  // 6. end of frame
  resumeSequences(WaitKind::EndOfFrame);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFrame(*this);

  // 7. destruction, then a requested scene load
  active_->processDestroys(false);
  persistent_->processDestroys(false);
  // No loop over sequences_ is running now, so finished entries can be removed.
  cleanupSequences();
  startRequestedLoad();
}

// ---- sequences -------------------------------------------------------------------------------

SequenceId Engine::startSequence(Component& owner, Task task) {
  // An id of 0 tells the caller that nothing was started.
  if (!task.valid()) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.destroyMarked_) {
    // As with any sequence on an inactive object: it never starts.
    Log::warning("sequence not started: \"", owner.gameObject().name, "\" is inactive");
    return 0;
  }
  auto state = std::make_unique<SequenceState>();
  SequenceState* s = state.get();
  s->engine = this;
  s->owner = &owner;
  s->id = nextSequenceId_++;
  auto h = task.release();
  h.promise().seq = s;
  s->root = h;
  s->leaf = h;
  // Stored before the first resume, so that the body can already be found by its id or owner and
  // stopped from within.
  sequences_.push_back(std::move(state));
  SequenceId id = s->id;
  // While running is set, the stop functions only mark the sequence, since a coroutine must not be
  // destroyed while it executes. The destruction is made up for just below, once resume has
  // returned.
  s->running = true;
  s->leaf.resume();
  s->running = false;
  if (s->killed && s->root) {
    s->root.destroy();
    s->root = {};
  }
  return id;
}

void Engine::beginWait(SequenceState& s, WaitKind kind, double amount, std::function<bool()> cond) {
  s.wait = kind;
  // The waits checked in the NextFrame phase need a later frame than this one, so even a wait of
  // zero seconds lasts until the next frame.
  s.frame = time_.frames;
  s.condition = std::move(cond);
  switch (kind) {
    case WaitKind::GameTime: s.until = time_.gameTime + amount; break;
    case WaitKind::RealTime: s.until = time_.realTime + amount; break;
    // A wait begun in fixedUpdate at count 4 ends in that same step, when the count reaches 5. One
    // begun while sequences resume at 5 lasts until 6.
    case WaitKind::PhysicsStep: s.until = physicsSteps_; break;
    default: s.until = 0; break;
  }
}

void Engine::resumeSequences(WaitKind phase) {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    // The state is held by a unique_ptr, so this pointer stays good when the resumed body starts
    // sequences and the vector grows.
    SequenceState* s = sequences_[i].get();
    if (s->done || s->killed || !s->root) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::PhysicsStep: ready = phase == WaitKind::PhysicsStep && physicsSteps_ > s->until; break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
      case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && time_.frames > s->frame; break;
      case WaitKind::GameTime:
        ready = phase == WaitKind::NextFrame && time_.frames > s->frame && time_.gameTime + 1e-9 >= s->until;
        break;
      case WaitKind::RealTime:
        ready = phase == WaitKind::NextFrame && time_.frames > s->frame && time_.realTime + 1e-9 >= s->until;
        break;
      case WaitKind::Until:
        // The condition is asked last, and so at most once a frame and not in the frame where the
        // wait began.
        ready = phase == WaitKind::NextFrame && time_.frames > s->frame && s->condition && s->condition();
        break;
      case WaitKind::None: break;
    }
    if (!ready) continue;
    // Reset before resuming, because the body may set its next wait through beginWait.
    s->wait = WaitKind::None;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->killed && s->root) {
      s->root.destroy();
      s->root = {};
    }
  }
}

void Engine::cleanupSequences() {
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceState>& s) {
    if (!(s->done || s->killed)) return false;
    if (s->root) s->root.destroy();
    return true;
  });
}

// Frees a suspended coroutine at once but leaves its entry in place, since resumeSequences may be
// walking the list; cleanupSequences removes it later.
void Engine::stopSequence(SequenceId id) {
  for (auto& s : sequences_)
    if (s->id == id && !s->killed) {
      s->killed = true;
      if (!s->running && s->root) {
        s->root.destroy();
        s->root = {};
      }
    }
}

void Engine::stopSequencesOf(const Component* owner) {
  for (auto& s : sequences_)
    if (s->owner == owner && !s->killed && !s->done) {
      s->killed = true;
      if (!s->running && s->root) {
        s->root.destroy();
        s->root = {};
      }
    }
}

// An id whose entry has already been removed counts as not running.
bool Engine::sequenceRunning(SequenceId id) const {
  for (auto& s : sequences_)
    if (s->id == id) return !s->done && !s->killed;
  return false;
}

bool Engine::hasSequencesBelow(const SceneObject& obj) const {
  for (auto& s : sequences_) {
    if (s->done || s->killed || !s->owner) continue;
    // Climbs from the owner's object to the root, so sequences on obj itself count as well.
    for (const SceneObject* o = &s->owner->gameObject(); o; o = o->parent())
      if (o == &obj) return true;
  }
  return false;
}

// ---- delayed calls ---------------------------------------------------------------------------

void Engine::invoke(Component& owner, std::function<void()> fn, float delay, float repeat, std::string name) {
  // The token tells whether the owner is still alive; the raw pointer serves only for comparison.
  invokes_.push_back({&owner, owner.lifetimeToken(), std::move(fn), time_.gameTime + delay, repeat, std::move(name)});
}

// Marks without erasing, because the call may come from a function that runInvokes is executing.
// An empty name matches each call of the owner.
void Engine::cancelInvoke(const Component* owner, const std::string& name) {
  for (auto& iv : invokes_)
    if (iv.owner == owner && (name.empty() || iv.name == name)) iv.cancelled = true;
}

bool Engine::isInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& iv) {
    return iv.owner == owner && !iv.cancelled && !iv.token.expired() && (name.empty() || iv.name == name);
  });
}

void Engine::runInvokes() {
  // Calls added during the pass are visited too, so one with no delay runs in this same pass.
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || invokes_[i].token.expired()) continue;
    if (time_.gameTime + 1e-9 < invokes_[i].at) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
    // Counts from the planned time, not the actual one: due at 1.0 with a repeat of 0.5 and run at
    // 1.02, the next is due at 1.5. The entry is updated before fn runs, so a function that
    // cancels itself stays cancelled.
    if (invokes_[i].repeat > 0) invokes_[i].at += invokes_[i].repeat;
    else invokes_[i].cancelled = true;
    fn();
  }
  std::erase_if(invokes_, [](const Invoke& iv) { return iv.cancelled || iv.token.expired(); });
}

}  // namespace um
