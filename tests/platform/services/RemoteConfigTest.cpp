/*
 * Exercises the remote configuration service against a local HTTP server, from the request to the
 * cached answer on disk. Each test gets an empty directory that holds the cache and, where needed,
 * the settings file, and the server offers good, malformed, failing and silent routes. A fetch is
 * started once and then engine frames run until its completion event arrives, which is how the
 * tests see that answers come through frames. A good answer replaces the values and is cached for
 * the next launch; a bad one leaves the cached or default values in force.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/LocalServer.h"
#include "platform/services/RemoteConfig.h"
#include "TestPaths.h"

namespace um {
namespace {

namespace fs = std::filesystem;
using test::LocalServer;

// Binary mode keeps line endings untouched, so cache and settings files can be compared byte for
// byte.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Naming the directory after the running test keeps one test's cache from being read by
    // another.
    dir = fs::path(UM_BINARY_DIR) / "test-data" / ("remote-config-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    server.route("/good", {200, R"({"timer_ads": 45, "rate_us": 7})"});
    server.route("/wrapped", {200, R"({"assignmentId": "exp-12", "configs": {"timer_ads": 12.5, "rate_us": 3}})"});
    server.route("/garbage", {200, "<html>not json", "text/html"});
    server.route("/array", {200, "[1, 2, 3]"});
    // The body is valid JSON on purpose: if the status were ignored, timer_ads would become 99 and
    // the checks would notice. The silent route carries the same value.
    server.route("/fail", {500, R"({"timer_ads": 99})"});
    server.route("/hang", {200, R"({"timer_ads": 99})", "application/json", true});
    // Well inside the size limit, nested far beyond any reader's depth.
    server.route("/deep_arrays", {200, "{\"timer_ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}"});
    std::string objects;
    // Builds 40000 nested objects, {"a":{"a":...1}}, about 240 KB of well-formed text whose only
    // trouble is its depth.
    for (int i = 0; i < 40000; ++i) objects += "{\"a\":";
    server.route("/deep_objects", {200, objects + "1" + std::string(40000, '}')});
  }
  void TearDown() override { fs::remove_all(dir); }

  RemoteConfigSettings settingsFor(const std::string& path, float timeout = 5.0f) {
    RemoteConfigSettings s;
    s.url = server.url(path);
    s.timeoutSeconds = timeout;
    return s;
  }

  // Runs frames (as the game does) until the fetch has been delivered; counts them.
  struct Run {
    std::vector<ConfigResponse> events;
    int frames = 0;
  };
  // Subscribes, starts one fetch and runs frames until an event comes or 2000 frames have passed.
  // A fetch that never completes thus returns with no events, which is why callers assert the
  // event count before reading events[0].
  Run fetch(RemoteConfig& rc, Engine& engine) {
    Run run;
    int id = rc.subscribeFetchCompleted([&](const ConfigResponse& r) { run.events.push_back(r); });
    rc.fetchConfigs({}, {});
    while (run.events.empty() && run.frames < 2000) {
      engine.frame(1.0f / 60.0f);
      ++run.frames;
      // The short sleep gives the server real time to answer, since simulated frames would
      // otherwise race through the limit.
      if (run.events.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The handler refers to the local run, so it must be gone before this function returns.
    rc.unsubscribeFetchCompleted(id);
    return run;
  }

  LocalServer server;
  fs::path dir;
};

TEST_F(RemoteConfigTest, GoodAnswerBecomesTheConfigurationAndIsKept) {
  {
    // The inner scope destroys the engine, and the service with it, before a second RemoteConfig
    // opens the same directory.
    Engine engine;
    auto& rc = engine.emplaceSystem<RemoteConfig>(dir, settingsFor("/good"));
    // The directory is still empty, so before the fetch there are only defaults.
    EXPECT_EQ(rc.origin(), ConfigOrigin::Default);
    Run run = fetch(rc, engine);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(run.events[0].status, ConfigRequestStatus::Success);
    EXPECT_GE(run.frames, 1);  // delivered by a frame, never inside fetchConfigs
    // Delivered once the cache is on disk, written compactly.
    EXPECT_FALSE(rc.fetching());
    // The server sent a bare object, yet the cache holds the wrapped form, with an empty
    // assignmentId and the keys in sorted order.
    EXPECT_EQ(readAll(dir / RemoteConfig::cacheFileName), R"({"assignmentId":"","configs":{"rate_us":7,"timer_ads":45}})");
    EXPECT_FLOAT_EQ(rc.getFloat("timer_ads"), 45.0f);
    EXPECT_EQ(rc.getInt("rate_us"), 7);
    EXPECT_EQ(rc.getInt("day_start_ads", 0), 0);
    EXPECT_FALSE(rc.hasKey("day_start_ads"));
    EXPECT_EQ(rc.assignmentId(), "");
  }  // the end of the launch finishes keeping the answer

  // The next launch without a server starts from the kept answer.
  RemoteConfig later(dir, RemoteConfigSettings{});
  // The origin is already Cached after construction, with no fetch: the file is read when the
  // service is made.
  EXPECT_EQ(later.origin(), ConfigOrigin::Cached);
  EXPECT_EQ(later.getInt("rate_us"), 7);
}

TEST_F(RemoteConfigTest, WrappedAnswerCarriesTheAssignmentIdentifier) {
  {
    Engine engine;
    auto& rc = engine.emplaceSystem<RemoteConfig>(dir, settingsFor("/wrapped"));
    Run run = fetch(rc, engine);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(rc.assignmentId(), "exp-12");
    EXPECT_FLOAT_EQ(rc.getFloat("timer_ads"), 12.5f);
    EXPECT_EQ(rc.getInt("timer_ads", -1), -1);  // 12.5 is not an int
    EXPECT_EQ(rc.getInt("rate_us"), 3);
  }
  // Empty settings give no address, so the identifier can only have come from the cache file.
  RemoteConfig later(dir, RemoteConfigSettings{});
  EXPECT_EQ(later.assignmentId(), "exp-12");
}

// Runs each bad route twice, without and with an earlier cache, to show that the fallback is the
// defaults in one case and the cached values in the other.
TEST_F(RemoteConfigTest, BadAnswersChangeNothingAndAreLogged) {
  struct Case {
    const char* path;
    // A fragment the error log must contain, so a case cannot pass by failing for some other
    // reason.
    const char* logged;
  };
  const Case cases[] = {
      {"/garbage", "not JSON"}, {"/array", "not a JSON object"}, {"/fail", "HTTP status 500"},
      {"/hang", "timed out"},   {"/missing", "HTTP status 404"},
      {"/deep_arrays", "nested deeper"}, {"/deep_objects", "nested deeper"},
  };
  for (bool withCache : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (withCache ? " with a cache" : " without a cache"));
      // SetUp runs once per test and not once per case, so the directory is emptied here to keep a
      // cache from leaking into the next round.
      fs::remove_all(dir);
      fs::create_directories(dir);
      const std::string cached = R"({"assignmentId": "old", "configs": {"timer_ads": 20, "rate_us": 4}})";
      // Must be written before the service is created, because the cache is read at construction.
      if (withCache) writeAll(dir / RemoteConfig::cacheFileName, cached);
      Engine engine;
      // Only the silent server waits out its short time-out; the others answer in full, however busy
      // the machine is.
      auto& rc = engine.emplaceSystem<RemoteConfig>(dir, settingsFor(c.path, std::string(c.path) == "/hang" ? 0.3f : 5.0f));
      // Starts after the service exists, so what it catches comes from the fetch and not from
      // loading.
      Log::Capture log;
      Run run = fetch(rc, engine);
      ASSERT_EQ(run.events.size(), 1u);
      EXPECT_EQ(run.events[0].requestOrigin, withCache ? ConfigOrigin::Cached : ConfigOrigin::Default);
      EXPECT_EQ(run.events[0].status, ConfigRequestStatus::Failed);
      EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
      // 20 is the cached value and 0 the default; 99 would mean the body of a failed answer had
      // been used.
      EXPECT_EQ(rc.getInt("timer_ads"), withCache ? 20 : 0);
      EXPECT_EQ(rc.assignmentId(), withCache ? "old" : "");
      if (withCache) {
        // The cached text has spaces after its colons while the service writes compactly, so even
        // a rewrite with equal values would be noticed.
        EXPECT_EQ(readAll(dir / RemoteConfig::cacheFileName), cached);
      } else {
        EXPECT_FALSE(fs::exists(dir / RemoteConfig::cacheFileName));
      }
    }
  }
}

// A service that waited for the server inside a frame would use up the 0.3 second time-out in one
// or two frames; here many frames must pass before the failure is reported.
TEST_F(RemoteConfigTest, SilentServerNeverHoldsAFrame) {
  Engine engine;
  auto& rc = engine.emplaceSystem<RemoteConfig>(dir, settingsFor("/hang", 0.3f));
  Run run = fetch(rc, engine);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].requestOrigin, ConfigOrigin::Default);
  // Frames kept running while the server said nothing: each frame only looked at the request.
  EXPECT_GT(run.frames, 10);
  EXPECT_FALSE(rc.fetching());
}

TEST_F(RemoteConfigTest, WithoutAnAddressNothingIsFetchedAndTheOriginIsDefault) {
  writeAll(dir / RemoteConfig::cacheFileName, R"({"rate_us": 4})");
  Engine engine;
  auto& rc = engine.emplaceSystem<RemoteConfig>(dir);  // no services.json
  Run run = fetch(rc, engine);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].requestOrigin, ConfigOrigin::Default);
  // With nothing to request the completion event still comes, on the first frame and not inside
  // fetchConfigs, so listeners need no special case.
  EXPECT_EQ(run.frames, 1);
  EXPECT_EQ(server.hits("/good"), 0);
}

// Each case writes a settings file, or none, and lets the service find it in its directory. The
// fetch that follows shows whether the address was really taken up.
TEST_F(RemoteConfigTest, SettingsFileGivesTheAddress) {
  struct Case {
    const char* text;  // nullptr: no file
    bool fetches;
    bool logsError;
  };
  // Built at run time because the address comes from the running server. The string must outlive
  // the cases, which keep a bare pointer into it.
  const std::string good =
      R"({"remote_config_url": ")" + server.url("/good") + R"(", "remote_config_timeout_seconds": 2})";
  const Case cases[] = {
      {good.c_str(), true, false},
      {nullptr, false, false},
      {"{not json", false, true},
      {R"({"remote_config_url": "file:///etc/passwd"})", false, true},
      {R"({"remote_config_url": 42})", false, true},
      {R"({"other": 1})", false, false},
      {R"({"remote_config_timeout_seconds": 1e300})", false, true},
      {R"({"remote_config_timeout_seconds": -1})", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / RemoteConfig::settingsFileName;
    if (c.text) writeAll(file, c.text);
    // Opened before the service is created, since the settings are read, and their errors logged,
    // during construction.
    Log::Capture log;
    Engine engine;
    auto& rc = engine.emplaceSystem<RemoteConfig>(dir);
    EXPECT_EQ(!rc.settings().url.empty(), c.fetches);
    // A missing file or a file without the address is normal and stays quiet; broken JSON, a
    // refused address, a wrong type or an impossible time-out is logged.
    EXPECT_EQ(log.count(LogLevel::Error) > 0, c.logsError);
    Run run = fetch(rc, engine);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].requestOrigin, c.fetches ? ConfigOrigin::Remote : ConfigOrigin::Default);
    if (c.text) {
      EXPECT_EQ(readAll(file), c.text);  // a settings file is never rewritten
    }
  }
  // Loading from a path that does not exist gives the defaults, here a time-out of 10 seconds.
  EXPECT_FLOAT_EQ(RemoteConfigSettings::load(fs::path("/nonexistent/services.json")).timeoutSeconds, 10.0f);
}

// A cache that cannot be parsed counts as no cache: the service starts from defaults, logs the
// error and leaves the file's bytes alone.
TEST_F(RemoteConfigTest, BadCacheIsLoggedAndLeftOnDisk) {
  fs::path cache = dir / RemoteConfig::cacheFileName;
  writeAll(cache, "{broken");
  Log::Capture log;
  RemoteConfig rc(dir, RemoteConfigSettings{});
  EXPECT_EQ(rc.origin(), ConfigOrigin::Default);
  EXPECT_TRUE(log.contains(LogLevel::Error, "cached settings"));
  EXPECT_EQ(readAll(cache), "{broken");
}

TEST_F(RemoteConfigTest, UnsubscribedHandlersHearNothing) {
  Engine engine;
  auto& rc = engine.emplaceSystem<RemoteConfig>(dir, settingsFor("/good"));
  int heard = 0;
  int id = rc.subscribeFetchCompleted([&](const ConfigResponse&) { ++heard; });
  // A handler that removes another one while the event is delivered.
  rc.subscribeFetchCompleted([&](const ConfigResponse&) { rc.unsubscribeFetchCompleted(id); });
  // The counting handler is already gone when the event arrives, so the call made by the second
  // handler passes an id that is no longer subscribed. That must neither fail nor disturb delivery
  // to the handler that fetch() adds.
  rc.unsubscribeFetchCompleted(id);
  Run run = fetch(rc, engine);
  EXPECT_EQ(run.events.size(), 1u);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(rc.fetching());
}

}  // namespace
}  // namespace um
