#include "app/Game.h"

#include "app/PhysicsDebugView.h"
#include "app/ProgressionBot.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "content/Content.h"
#include "content/LaunchServices.h"
#include "content/TemplateLibrary.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "gameplay/RaceSummary.h"
#include "gameplay/RunSummary.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenshotSystem.h"
#include "platform/render/GlProbe.h"
#include "platform/render/VideoSession.h"
#include "platform/services/AdService.h"
#include "platform/services/GameServices.h"
#include "platform/services/Haptics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/ControlList.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointerSystem.h"
#include "platform/storage/AssetsFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

Json toJson(const RunSummary& r) {
  Json j;
  j["variant"] = r.variant;
  j["result"] = r.result ? Json(*r.result) : Json(nullptr);
  j["isFinish"] = r.isFinish;
  j["score"] = r.score;
  j["sc_dist"] = r.sc_dist;
  j["sc_dest"] = r.sc_dest;
  j["sc_speed"] = r.sc_speed;
  j["total_score"] = r.total_score;
  j["gaz"] = r.gaz;
  j["nitro"] = r.nitro;
  j["ammo"] = r.ammo;
  j["killed_zombies"] = r.killed_zombies;
  j["cur_car"] = r.cur_car;
  j["car"] = {{"x", r.carX}, {"y", r.carY}, {"speed", r.carSpeed}};
  if (r.free_level) j["free_level"] = *r.free_level;
  return j;
}

Json toJson(const RaceSummary& r) {
  Json finished = Json::array();
  for (const RaceSummary::Finished& f : r.finished) finished.push_back({{"number", f.number}, {"time", f.time}});
  Json cars = Json::array();
  for (const RaceSummary::Car& c : r.cars)
    cars.push_back({{"number", c.number}, {"num_car", c.num_car}, {"x", c.x}, {"y", c.y}, {"angle", c.angle}});
  return {{"place", r.place ? Json(*r.place) : Json(nullptr)}, {"finished", finished}, {"cars", cars}};
}

uint64_t seedFrom(const Options& o) {
  if (o.seed) return *o.seed;
  if (o.headless) return 0;  // the same inputs give the same run, bit for bit
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

struct Game::Impl {
  Options options;
  std::optional<VideoSession> video;  // ends after the engine, whose device shares it
  std::optional<DataFolder> folder;
  std::unique_ptr<PreferenceStore> store;
  TemplateLibrary library;
  std::unique_ptr<Engine> engine;
  LanguageOverride language;
  Input* input = nullptr;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;
  std::unique_ptr<GamepadHaptics> haptics;
  GameServices gameServices;

  bool firstPictureLogged = false;  // scripts time the start-up by this line

  // One entry per finished run, in order; the run last seen finished is not counted again.
  Json progress = Json::array();
  const GameController* counted = nullptr;

  PhysicsDebugView* debugView = nullptr;

  bool openDevice(RenderDevice& opened);
  void attachOverlays();
  bool applyPrefs();
  void noteProgress();
  bool loadStartScene();
  void writeSummary() const;
};

Game::Game(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }
Game::~Game() {
  // Scenes go before the systems and the store that their components reach.
  if (impl_->engine && impl_->input) impl_->input->stopRecording();
  impl_->engine.reset();
}

Engine& Game::engine() { return *impl_->engine; }

bool Game::Impl::openDevice(RenderDevice& opened) {
  device = &opened;
  if (!device->ok()) Log::error("no window could be opened; try --headless");
  return device->ok();
}

void Game::Impl::attachOverlays() {
  device->addOverlay(debugView);
  device->addOverlay(ui);
  ui->setScreenSize(device->width(), device->height());
}

bool Game::Impl::applyPrefs() {
  PreferenceStore::Batch batch(*store);
  for (const PrefArgument& p : options.prefs) {
    bool ok = false;
    switch (p.kind) {
      case PrefArgument::Kind::Int: ok = store->setInt(p.key, p.intValue); break;
      case PrefArgument::Kind::Float: ok = store->setFloat(p.key, p.floatValue); break;
      case PrefArgument::Kind::String: ok = store->setString(p.key, p.stringValue); break;
    }
    if (!ok) {
      Log::error("--pref ", p.key, " could not be stored");
      return false;
    }
  }
  return batch.commit();
}

bool Game::Impl::loadStartScene() {
  const std::string& s = options.scene;
  if (s.empty()) {
    if (engine->findScene(0)) return engine->loadSceneNow(0);
    // A build without the loading screen starts straight in the story run.
    if (engine->findScene("Game")) return engine->loadSceneNow("Game");
    Log::warning("no loading screen registered; starting in an empty scene");
    engine->loadSceneNow([](Scene&) {}, -1, "Empty");
    return true;
  }
  int index = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
  bool numeric = ec == std::errc() && p == s.data() + s.size();
  bool ok = numeric ? engine->loadSceneNow(index) : engine->loadSceneNow(s);
  if (!ok) Log::error("no scene \"", s, "\"");
  return ok;
}

bool Game::init() {
  Impl& m = *impl_;
  const Options& o = m.options;
  if (!o.assetsDir.empty()) {
    if (Status s = setAssetsFolder(o.assetsDir); !s) {
      Log::error("--assets: ", s.error());
      return false;
    }
  }
  Log::info("assets from ", assetsFolder().string());
  auto folder = DataFolder::open(o.dataDir);
  if (!folder) {
    Log::error("cannot use the data folder: ", folder.error());
    return false;
  }
  m.folder = std::move(folder.value());
  // The store opens (on a first launch: is made) on a worker while the systems start; nothing
  // reaches it before they are up.
  auto storeOpening = std::async(std::launch::async, [path = m.folder->prefsPath()] { return std::make_unique<PreferenceStore>(path); });

  m.engine = std::make_unique<Engine>(seedFrom(o));
  Engine& e = *m.engine;
  m.input = &e.emplaceSystem<Input>(InputOptions{.pollWindow = !o.headless});
  if (auto controls = m.folder->root() / "controls.json"; std::filesystem::exists(controls))
    m.input->loadBindings(controls);
  if (!o.inputFile.empty() && !m.input->loadScript(o.inputFile)) return false;
  if (!o.replayFile.empty() && !m.input->loadReplay(o.replayFile)) return false;
  if (!o.recordFile.empty() && !m.input->startRecording(o.recordFile)) return false;
  RenderDeviceOptions ro;
  ro.headless = o.headless;
  ro.drawOnDemand = o.headless;
  ro.fullscreen = o.fullscreen.value_or(false);
  ro.width = o.width;
  ro.height = o.height;
  // Opening a window and its GL context takes most of a windowed start-up, so it runs on a worker
  // while the rest starts and the first scene loads. Linux only: elsewhere a window's events belong
  // to the thread that made it.
  // Without SDL's own switch the window's renderer is decided by a probe in a child process (or
  // by its stored verdict), so that a window drawn in software never has OpenGL loaded.
  const bool probing = !o.headless && o.glProbe.size() >= 2 && !std::getenv("SDL_RENDER_DRIVER");
  const std::filesystem::path verdictFile = m.folder->root() / "renderer.txt";
  // The kept verdict is read once: it also tells whether GL's early load is worth it.
  const std::optional<glprobe::Verdict> stored =
      probing ? glprobe::readStored(verdictFile, glprobe::setupKey()) : std::nullopt;
  auto chooseRenderer = [probing, stored, verdictFile, probe = o.glProbe](RenderDeviceOptions r) {
    if (!probing) return r;
    using Window = RenderDeviceOptions::Window;
    const auto verdict = stored ? stored : glprobe::decide(verdictFile, probe[0], {probe.begin() + 1, probe.end()});
    r.windowRenderer = !verdict ? Window::Ask : *verdict == glprobe::Verdict::Software ? Window::Software : Window::OpenGl;
    return r;
  };
  std::future<std::unique_ptr<RenderDevice>> opening;
#if defined(__linux__)
  if (!o.headless) {
    // GL's early load only where GL is known to draw the window (a first launch probes first).
    const bool preloadGl = !probing || stored == glprobe::Verdict::Hardware;
    if (!m.video.emplace(preloadGl).ok()) {
      Log::error("no window could be opened; try --headless");
      return false;
    }
    opening = std::async(std::launch::async, [ro, chooseRenderer] {
      auto device = std::make_unique<RenderDevice>(chooseRenderer(ro));
      device->releaseFromThread();
      return device;
    });
  }
#endif
  e.emplaceSystem<PhysicsWorld>();
  AudioOptions audio;
  if (o.headless) audio.mode = AudioOptions::Mode::Off;
  audio.cacheDir = m.folder->root() / "sounds";
  e.emplaceSystem<AudioSystem>(audio);
  e.emplaceSystem<RemoteConfig>(m.folder->root());
  const ServiceSettings services = ServiceSettings::load(m.folder->root());
  e.emplaceSystem<AdService>(AdServiceSettings::from(services), m.input);
  m.gameServices = GameServices::from(services);
  e.provide<GameServices>(&m.gameServices);

  const size_t deviceSlot = e.systemCount();
  if (!opening.valid() && !m.openDevice(e.insertSystem(deviceSlot, std::make_unique<RenderDevice>(o.headless ? ro : chooseRenderer(ro))))) return false;
  m.store = storeOpening.get();
  if (!m.applyPrefs()) return false;

  m.debugView = &e.emplaceSystem<PhysicsDebugView>(e, *m.input);
  auto& shots = e.emplaceSystem<ScreenshotSystem>();
  for (const ScreenshotArgument& s : o.screenshots) shots.request(s.frame, s.file);
  auto& ui = *(m.ui = &e.emplaceSystem<ui::UiSystem>(e));
  ui.setScreenSize(ro.width, ro.height);  // the window's own size once it is open
  ui.useInput(*m.input);
  if (m.device) m.attachOverlays();
  e.emplaceSystem<ui::WorldPointerSystem>(ui);  // after the UI: a pointer over a widget skips the world

  e.provide<PreferenceStore>(m.store.get());
  e.provide<DataFolder>(&*m.folder);
  m.language.tag = o.lang;
  e.provide<LanguageOverride>(&m.language);
  m.haptics = std::make_unique<GamepadHaptics>(m.input);
  e.provide<Haptics>(m.haptics.get());
  registerContent(e, m.library);
  addLaunchServices(e);
  if (!m.loadStartScene()) return false;
  if (opening.valid()) {
    if (!m.openDevice(e.insertSystem(deviceSlot, opening.get()))) return false;
    m.attachOverlays();
  }
  if (o.bot) {
    auto& driver = e.persistentScene().createObject("DriverBot");
    driver.addComponent<DriverBot>();
    // From the menus the bot plays the whole game; a run started directly is driven as before, and
    // a pointer script, when given, drives the menus itself.
    const std::string& first = e.activeSceneName();
    bool menus = first == "Loading" || first == "Title" || first == "Garage";
    if (menus && o.inputFile.empty() && o.replayFile.empty()) driver.addComponent<ProgressionBot>();
    else driver.getComponent<DriverBot>()->closesTutorials = o.inputFile.empty() && o.replayFile.empty();
  }
  return true;
}

int Game::run() {
  Impl& m = *impl_;
  Engine& e = *m.engine;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!e.quitRequested() && (m.options.frames < 0 || e.time().frameCount() < m.options.frames)) {
    float dt = kHeadlessFrame;
    if (!m.options.headless) {
      auto now = clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // Without vsync, keep a spinning loop from burning a core for frames nobody sees (the first
      // one is awaited, so it goes at once).
      if (dt < 1.0f / 240.0f && e.time().frameCount() > 0 && !m.device->uncapped()) {
        std::this_thread::sleep_for(std::chrono::duration<float>(1.0f / 240.0f - dt));
        now = clock::now();
        dt = std::chrono::duration<float>(now - last).count() + dt;
        last = now;
      }
    }
    e.frame(dt);
    if (!m.firstPictureLogged && m.device->lastFrameDrawn()) {
      m.firstPictureLogged = true;
      Log::info("first frame drawn (frame ", e.time().frameCount(), ")");
      if (m.video) m.video->windowOpened();  // its early driver load is done with
    }
    m.noteProgress();
  }
  m.writeSummary();
  return 0;
}

void Game::Impl::noteProgress() {
  const GameController* gc = GameController::instance.get();
  if (!gc || !gc->isFinish || gc == counted) return;
  counted = gc;
  const std::optional<RunSummary> run = RunSummary::current();
  auto stored = [this](const IntKey& key) {
    int v = key.absent;
    StoreKeys::readInto(*store, key, v);
    return v;
  };
  int car = std::clamp(gc->cur_car, 0, 8);
  Json upgrades = Json::array();
  for (int kind = 0; kind < StoreKeys::upgradeKindCount; ++kind)
    upgrades.push_back(stored(StoreKeys::upgradeKey(car, kind)));
  progress.push_back({{"day", stored(StoreKeys::days)},
                      {"mode", gc->variantName()},
                      {"level", run ? run->level : 0},
                      {"car", gc->cur_car},
                      {"result", gc->result() ? Json(*gc->result()) : Json(nullptr)},
                      {"score", gc->score},
                      {"money", stored(StoreKeys::total_score)},
                      {"upgrades", std::move(upgrades)}});
}

void Game::Impl::writeSummary() const {
  if (options.summaryFile.empty()) return;
  Json j;
  j["scene"] = engine->activeSceneName();
  j["build_index"] = engine->activeSceneIndex();
  j["frames"] = engine->time().frameCount();
  j["game_time"] = engine->time().gameTime;
  if (auto run = RunSummary::current()) j["run"] = toJson(*run);
  if (auto race = RaceSummary::current()) j["race"] = toJson(*race);
  j["store"] = prefsToJson(store->all());
  j["progress"] = progress;
  Json controls = Json::array();
  for (const ui::ControlInfo& c : ui::ControlList::visible(ui->events()))
    controls.push_back({{"name", c.name}, {"text", c.text}, {"x", c.x}, {"y", c.y}, {"w", c.w}, {"h", c.h},
                        {"interactable", c.interactable}});
  j["ui"] = std::move(controls);
  if (auto st = writeJsonFile(options.summaryFile, j); !st) Log::error("summary not written: ", st.error());
}

}  // namespace um
