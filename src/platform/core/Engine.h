#pragma once
// Engine: owns time, the random source, the scenes, the timed sequences and the systems (physics,
// rendering, input, audio, store) and runs one frame at a time:
//  1. systems poll input;
//  2. game time advances by the real frame time (capped at maximumDeltaTime) times the time scale
//     into the physics accumulator; while it holds a physics step: pending starts, every
//     fixedUpdate, the systems' physics step (with its contact messages), then sequences waiting
//     for a physics step;
//  3. pending starts, every update; then sequences waiting for time, the next frame or a
//     condition; due delayed calls;
//  4. every lateUpdate;
//  5. systems render;
//  6. sequences waiting for the end of the frame; systems' afterFrame (screenshots);
//  7. marked objects are destroyed, then a requested scene load is performed.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace um {

class Engine;

// A part of the engine that joins the frame: physics, rendering, input, audio.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void beginFrame(Engine&) {}
  virtual void physicsStep(Engine&, float) {}
  virtual void render(Engine&) {}
  virtual void afterFrame(Engine&) {}
  virtual void sceneUnloading(Engine&, Scene&) {}
  virtual void sceneLoaded(Engine&, Scene&) {}
};

// Progress of a background scene load.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
};

struct SceneDefinition {
  int buildIndex = -1;
  std::string name;
  std::function<void(Scene&)> build;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  // Counts changes of any transform of any scene: a system that mirrors transforms (physics) can
  // tell that nothing moved since it last looked.
  uint64_t transformChanges() const { return transformChanges_; }
  void noteTransformChange() { ++transformChanges_; }
  // A new stamp for a tree that changed (SceneObject::treeChanges); stamps never repeat.
  uint64_t nextTreeStamp() { return ++treeStamps_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }

  // Systems, reached by type. Frame hooks run in the order systems were added.
  template <class T> T& addSystem(std::unique_ptr<T> s);
  template <class T, class... A> T& emplaceSystem(A&&... args) {
    return addSystem(std::make_unique<T>(std::forward<A>(args)...));
  }
  template <class T> T* system() const;
  // A system made apart (a window opened on a worker while the rest starts) takes the place kept
  // for it, at = systemCount() back then: its hooks run, and it is torn down, where it would have.
  size_t systemCount() const { return systems_.size(); }
  template <class T> T& insertSystem(size_t at, std::unique_ptr<T> s);
  // Objects without the hooks, such as the store, published for components to reach.
  template <class T> void provide(T* service) { services_[std::type_index(typeid(T))] = service; }
  template <class T> T* service() const;

  // Scenes.
  void registerScene(int buildIndex, std::string name, std::function<void(Scene&)> build);
  const SceneDefinition* findScene(int buildIndex) const;
  const SceneDefinition* findScene(std::string_view name) const;
  bool loadScene(int buildIndex);          // performed at the end of the frame
  bool loadScene(std::string_view name);   // performed at the end of the frame
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  bool loadSceneNow(int buildIndex);       // immediately, outside a frame (start-up and tests)
  bool loadSceneNow(std::string_view name);
  void loadSceneNow(const std::function<void(Scene&)>& build, int buildIndex = -1, std::string name = "Test");
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  int activeSceneIndex() const { return active_->buildIndex(); }
  const std::string& activeSceneName() const { return active_->name(); }
  void dontDestroyOnLoad(SceneObject& obj);
  int sceneLoadCount() const { return loads_; }

  // Across the active and the persistent scene.
  template <class T> T* findObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;

  // One frame of the given real duration.
  void frame(float realDeltaSeconds);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  int physicsSteps() const { return physicsSteps_; }

  // Sequences and delayed calls (Component wraps these).
  SequenceId startSequence(Component& owner, Task task);
  void stopSequence(SequenceId id);
  void stopSequencesOf(const Component* owner);
  bool sequenceRunning(SequenceId id) const;
  // Whether a component of the object or of anything below it has a sequence that has not ended.
  bool hasSequencesBelow(const SceneObject& obj) const;
  void invoke(Component& owner, std::function<void()> fn, float delay, float repeat, std::string name);
  void cancelInvoke(const Component* owner, const std::string& name);
  bool isInvoking(const Component* owner, const std::string& name) const;
  void beginWait(SequenceState& s, WaitKind kind, double amount, std::function<bool()> cond);

 private:
  template <class F> void forEachComponent(FrameHook hook, F&& f);
  void resumeSequences(WaitKind kind);
  void cleanupSequences();
  void runInvokes();
  const SceneDefinition* sceneOrError(int buildIndex) const;
  const SceneDefinition* sceneOrError(std::string_view name) const;
  bool requestLoad(const SceneDefinition* def);
  std::shared_ptr<AsyncLoad> requestAsyncLoad(const SceneDefinition* def);
  void performLoad(const SceneDefinition& def);
  void startRequestedLoad();

  Time time_;
  uint64_t transformChanges_ = 0;
  uint64_t treeStamps_ = 0;
  Random random_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemsByType_;
  std::map<std::type_index, void*> services_;
  std::vector<SceneDefinition> scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  const SceneDefinition* requested_ = nullptr;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  const SceneDefinition* pendingAsync_ = nullptr;
  int asyncFrames_ = 0;
  int loads_ = 0;

  std::vector<std::unique_ptr<SequenceState>> sequences_;
  SequenceId nextSequenceId_ = 1;
  struct Invoke {
    Component* owner;
    std::weak_ptr<const char> token;
    std::function<void()> fn;
    double at;
    float repeat;
    std::string name;
    bool cancelled = false;
  };
  std::vector<Invoke> invokes_;
  int physicsSteps_ = 0;
  bool quitRequested_ = false;
};

template <class T> T& Engine::addSystem(std::unique_ptr<T> s) {
  T& ref = *s;
  systemsByType_[std::type_index(typeid(T))] = s.get();
  systems_.push_back(std::move(s));
  return ref;
}
template <class T> T& Engine::insertSystem(size_t at, std::unique_ptr<T> s) {
  T& ref = *s;
  systemsByType_[std::type_index(typeid(T))] = s.get();
  systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(std::min(at, systems_.size())), std::move(s));
  return ref;
}
template <class T> T* Engine::system() const {
  auto it = systemsByType_.find(std::type_index(typeid(T)));
  return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}
template <class T> T* Engine::service() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second);
}
template <class T> T* Engine::findObjectOfType(bool inc) const {
  if (T* t = active_->findObjectOfType<T>(inc)) return t;
  return persistent_->findObjectOfType<T>(inc);
}
template <class T> std::vector<T*> Engine::findObjectsOfType(bool inc) const {
  auto out = active_->findObjectsOfType<T>(inc);
  auto more = persistent_->findObjectsOfType<T>(inc);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

}  // namespace um
