/*
 * Checks which values RemoteSettingProvider holds once RemoteConfig has finished a fetch. A remote
 * result supplies the server's values, with 0 for absent keys, while a cached or default origin
 * gives the provider's own fallbacks. In the fixture, service() has to come before startScene(),
 * because the provider starts the fetch as its scene loads, and runUntilAnswered() then runs
 * frames until it ends. Tests that loop over cases build an Engine per case and clear the static
 * instance first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/LocalServer.h"
#include "platform/services/RemoteConfig.h"
#include "services/RemoteSettingProvider.h"
#include "TestPaths.h"

namespace um {
namespace {

namespace fs = std::filesystem;

// These three are searched for in the log, so they have to change together with the provider's
// wording.
const char* kDefaultLine = "No settings loaded this session; using default values.";
const char* kCachedLine = "No settings loaded this session; using cached values from a previous session.";
const char* kRemoteLine = "New settings loaded this session; update values accordingly.";

class RemoteSettingProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Named after the test, so tests running side by side do not share a cache file.
    dir = fs::path(UM_BINARY_DIR) / "test-data" / ("remote-settings-" + name);
    // A cache left by an earlier run would turn the default origin into the cached one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two body shapes are covered: values nested under "configs" beside an assignment id, and
    // below it a flat object, which leaves the id empty.
    server.route("/example", {200, R"({"assignmentId": "a-7", "configs": {"timer_ads": 45, "rate_us": 7}})"});
    server.route("/full", {200, R"({"timer_ads": 20.5, "rate_us": 3, "day_start_ads": 5})"});
    server.route("/fail", {500, "{}"});
  }

  RemoteConfig& service(const std::string& path) {
    RemoteConfigSettings s;
    // An empty path leaves the address unset, which is the case of a service that has nowhere to
    // fetch from.
    if (!path.empty()) s.url = server.url(path);
    s.timeoutSeconds = 2.0f;
    return engine.emplaceSystem<RemoteConfig>(dir, s);
  }
  RemoteSettingProvider& startScene() {
    RemoteSettingProvider* p = nullptr;
    engine.loadSceneNow([&](Scene& s) { p = &s.createObject("RemoteSettings").addComponent<RemoteSettingProvider>(); });
    return *p;
  }
  // Frames until the service has answered.
  void runUntilAnswered(RemoteConfig& rc) {
    // The i == 0 part forces at least one frame even if no fetch is under way. The cap of 2000
    // rounds keeps a fetch that never ends from blocking the test run.
    for (int i = 0; i < 2000 && (i == 0 || rc.fetching()); ++i) {
      engine.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT in a helper leaves only the helper; the calling test records the failure and
    // goes on.
    ASSERT_FALSE(rc.fetching());
  }

  // The folder goes after the engine: the service writes its cache beside the frames and the
  // engine's end waits for that write, so removing the folder before it races the writer.
  struct Folder {
    fs::path path;
    ~Folder() { fs::remove_all(path); }
  };
  // Members are destroyed in reverse order, so standing above engine is what makes the folder go
  // last. Moving it below would undo that.
  Folder folder;
  // A reference, so the path assigned in SetUp is the one that Folder's destructor removes.
  fs::path& dir = folder.path;
  test::LocalServer server;
  Engine engine;
};

TEST_F(RemoteSettingProviderTest, ValuesStayZeroUntilTheFetchHasAnswered) {
  auto& rc = service("/example");
  auto& p = startScene();
  // No frame has run yet. Zero here shows that the fallbacks are not filled in beforehand but only
  // when a result arrives.
  EXPECT_EQ(p.TimerAds, 0.0f);
  EXPECT_EQ(p.DayStartAds, 0);
  EXPECT_EQ(p.RateUs, 0);
  EXPECT_EQ(rc.customUserId(), "trpw-jgqf-bj");
  EXPECT_TRUE(rc.fetching());
  EXPECT_EQ(RemoteSettingProvider::Instance(), &p);
}

TEST_F(RemoteSettingProviderTest, RemoteResultsAreReadWithZeroForMissingKeys) {
  struct Case {
    const char* path;
    float timerAds;
    int rateUs;
    int dayStartAds;
    const char* assignment;
  };
  const Case cases[] = {
      {"/example", 45.0f, 7, 0, "a-7"},  // "day_start_ads" absent: the getter's 0, not the fallback
      {"/full", 20.5f, 3, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The instance is static and not tied to one Engine. A provider that finds another in place
    // destroys itself, so each case starts with the place empty.
    RemoteSettingProvider::_instance.reset();
    Engine local;
    RemoteConfigSettings s;
    s.url = server.url(c.path);
    auto& rc = local.emplaceSystem<RemoteConfig>(dir, s);
    RemoteSettingProvider* p = nullptr;
    local.loadSceneNow([&](Scene& sc) { p = &sc.createObject("R").addComponent<RemoteSettingProvider>(); });
    Log::Capture log;
    for (int i = 0; i < 2000 && rc.fetching(); ++i) {
      local.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.contains(LogLevel::Info, kRemoteLine));
    EXPECT_FLOAT_EQ(p->TimerAds, c.timerAds);
    EXPECT_EQ(p->RateUs, c.rateUs);
    EXPECT_EQ(p->DayStartAds, c.dayStartAds);
    EXPECT_EQ(p->assignmentId, c.assignment);
  }
}

TEST_F(RemoteSettingProviderTest, CachedOriginGivesTheFallbacksWhateverWasCached) {
  // The cached numbers all differ from the fallbacks 30, 10 and 2, so a cached value that got
  // through would show. The temporary stream closes at the end of the statement, so the file is
  // complete before the service is created.
  std::ofstream(dir / RemoteConfig::cacheFileName) << R"({"timer_ads": 99, "rate_us": 1, "day_start_ads": 9})";
  auto& rc = service("/fail");
  auto& p = startScene();
  Log::Capture log;
  runUntilAnswered(rc);
  EXPECT_TRUE(log.contains(LogLevel::Info, kCachedLine));
  EXPECT_FLOAT_EQ(p.TimerAds, 30.0f);
  EXPECT_EQ(p.DayStartAds, 2);
  EXPECT_EQ(p.RateUs, 10);
  EXPECT_EQ(p.assignmentId, "");
}

TEST_F(RemoteSettingProviderTest, DefaultOriginGivesTheFallbacks) {
  for (const char* path : {"", "/fail"}) {  // no address set, or a failed fetch with nothing cached
    SCOPED_TRACE(path);
    RemoteSettingProvider::_instance.reset();
    Engine local;
    RemoteConfigSettings s;
    // The empty path skips this and leaves the address unset.
    if (*path) s.url = server.url(path);
    auto& rc = local.emplaceSystem<RemoteConfig>(dir, s);
    RemoteSettingProvider* p = nullptr;
    local.loadSceneNow([&](Scene& sc) { p = &sc.createObject("R").addComponent<RemoteSettingProvider>(); });
    // Set after the provider was created but before any frame, which works because the fallbacks
    // are read when the result is applied. The other two keep their defaults, 2 and 10.
    p->DefaultTimerAds = 25;  // designer-set fallbacks are the ones applied
    Log::Capture log;
    // Without an address fetching() may be false from the start; the forced first frame lets the
    // default result arrive.
    for (int i = 0; i < 2000 && (i == 0 || rc.fetching()); ++i) {
      local.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.contains(LogLevel::Info, kDefaultLine));
    EXPECT_FLOAT_EQ(p->TimerAds, 25.0f);
    EXPECT_EQ(p->DayStartAds, 2);
    EXPECT_EQ(p->RateUs, 10);
  }
}

TEST_F(RemoteSettingProviderTest, ASecondProviderInALaterSceneDestroysItself) {
  auto& rc = service("/example");
  auto& first = startScene();
  runUntilAnswered(rc);
  ASSERT_FLOAT_EQ(first.TimerAds, 45.0f);

  // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where a plain
  // pointer would dangle.
  Ref<RemoteSettingProvider> second;
  engine.loadSceneNow([&](Scene& s) { second = &s.createObject("RemoteSettings").addComponent<RemoteSettingProvider>(); });
  engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(second);  // gone at the end of the frame
  EXPECT_EQ(RemoteSettingProvider::Instance(), &first);
  EXPECT_FALSE(rc.fetching());  // the second one started no fetch
  EXPECT_FLOAT_EQ(first.TimerAds, 45.0f);
  EXPECT_EQ(first.RateUs, 7);
  // Counts over the engine: the first provider outlived the scene change and the second is gone.
  EXPECT_EQ(engine.findObjectsOfType<RemoteSettingProvider>().size(), 1u);
}

TEST_F(RemoteSettingProviderTest, ALaterEventOverwritesTheValues) {
  auto& rc = service("/example");
  auto& p = startScene();
  runUntilAnswered(rc);
  ASSERT_EQ(p.RateUs, 7);
  // Calls the handler directly in place of a second fetch. The cached origin replaces the remote 7
  // with the fallback 10, and 45 with 30.
  p.ApplyRemoteSettings({ConfigOrigin::Cached, ConfigRequestStatus::Failed});
  EXPECT_EQ(p.RateUs, 10);
  EXPECT_FLOAT_EQ(p.TimerAds, 30.0f);
}

}  // namespace
}  // namespace um
