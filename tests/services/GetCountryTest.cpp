/*
 * Plays whole launches of GetCountry against a local HTTP server and checks what is left: whether
 * its object is active, whether the question panel shows and whether a consent value is stored.
 * launch() builds a fresh Engine each time but hands in the fixture's one in-memory store, so a
 * test can run several launches in a row and see what one leaves for the next. The server counts
 * hits per path, which shows whether a lookup went out. The last test feeds Stats::parse directly,
 * with no engine or server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/net/LocalServer.h"
#include "platform/storage/PreferenceStore.h"
#include "services/GetCountry.h"
#include "services/Stats.h"

namespace um {
namespace {

using test::LocalServer;

struct ConsentLaunch : ::testing::Test {
  LocalServer server;
  PreferenceStore store{":memory:"};

  void SetUp() override {
    ASSERT_TRUE(server.ok());
    server.route("/de", {200, R"({"ip": "1.2.3.4", "city": "Berlin", "country": "DE"})"});
    server.route("/de-lower", {200, R"({"country": "de"})"});
    server.route("/us", {200, R"({"ip": "5.6.7.8", "country": "US", "loc": "1,2"})"});
    server.route("/garbage", {200, "<html>busy</html>", "text/html"});
    server.route("/nocountry", {200, R"({"ip": "1.2.3.4", "country": 49})"});
    // The body names an unlisted country, so a stored 0 in this case would mean the 503 status had
    // been ignored.
    server.route("/error", {503, R"({"country": "US"})"});
    // The body alone would store 0 as "/us" does; storing nothing shows that the timeout ended the
    // lookup.
    server.route("/stall", {200, R"({"country": "US"})", "application/json", true});
  }

  struct Launch {
    bool active;      // the GetCountry object after the lookup
    bool question;    // the question panel shown
    bool stored;      // "consentValue" exists
    // Holds -1 when nothing is stored, which keeps "no answer" apart from a stored 0.
    int value;
  };

  // One launch: a scene with the consent object, run until its lookup has ended.
  Launch launch(const std::string& path, float timeout = 5) {
    // The engine ends with this call and gc and panelQ with it, so the result is copied into a
    // Launch before returning.
    Engine engine;
    engine.provide<PreferenceStore>(&store);
    GetCountry* gc = nullptr;
    SceneObject* panelQ = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      auto& root = s.createObject("Consent");
      gc = &root.addComponent<GetCountry>();
      panelQ = &s.createObject("PanelQ", &root);
      // Hidden from the start, so a visible panel can only be the component's doing.
      panelQ->setActive(false);
      gc->PanelQ = panelQ;
      gc->linq = server.url(path);
      gc->Codes = {"FR", "DE"};
      gc->timeoutSeconds = timeout;
      // Replaces the real network check, so the result does not depend on the machine's
      // connection.
      gc->reachability = [] { return NetworkReachability::ViaLocalArea; };
    });
    // Real time, because the answer comes over a socket. Ten seconds is longer than the longest
    // timeout used here, 5, so a lookup that hangs ends in the failed check below and not in an
    // endless loop.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One frame goes first, so the loop asks lookingUp() of a component that has had its chance to
    // start.
    engine.frame(1.0f / 60.0f);
    while (gc->gameObject().activeSelf() && gc->lookingUp() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine.frame(1.0f / 60.0f);
    }
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(gc->lookingUp());
    bool stored = StoreKeys::has(store, StoreKeys::consentValue);
    // The panel is a child of the consent object, so activeInHierarchy() also reports it hidden
    // when only the parent was switched off.
    return {gc->gameObject().activeSelf(), panelQ->activeInHierarchy(), stored,
            stored ? StoreKeys::read(store, StoreKeys::consentValue) : -1};
  }
};

TEST_F(ConsentLaunch, EachKindOfAnswer) {
  struct Case {
    const char* path;
    float timeout;
    Launch expected;
  };
  const Case cases[] = {
      {"/de", 5, {true, true, false, -1}},        // listed: asked; only a button stores
      {"/de-lower", 5, {true, true, false, -1}},  // codes compare in upper case
      {"/us", 5, {false, false, true, 0}},        // not listed: 0 at once, nothing shown
      {"/garbage", 5, {true, false, false, -1}},  // failed lookups store nothing
      {"/nocountry", 5, {true, false, false, -1}},
      {"/error", 5, {true, false, false, -1}},
      {"/stall", 0.3f, {true, false, false, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The cases share one store. Without this, the 0 stored by "/us" would keep "/garbage" and the
    // cases after it from looking anything up.
    StoreKeys::remove(store, StoreKeys::consentValue);
    Launch got = launch(c.path, c.timeout);
    EXPECT_EQ(got.active, c.expected.active);
    EXPECT_EQ(got.question, c.expected.question);
    EXPECT_EQ(got.stored, c.expected.stored);
    EXPECT_EQ(got.value, c.expected.value);
  }
}

TEST_F(ConsentLaunch, AStoredAnswerMeansNoLookupAtAll) {
  StoreKeys::write(store, StoreKeys::consentValue, 1);
  Launch got = launch("/de");
  EXPECT_FALSE(got.active);
  EXPECT_FALSE(got.question);
  EXPECT_EQ(server.hits("/de"), 0);
}

TEST_F(ConsentLaunch, AFailedLookupIsTriedAgainAtTheNextLaunchAndAnAnswerEndsIt) {
  launch("/garbage");
  EXPECT_FALSE(StoreKeys::has(store, StoreKeys::consentValue));
  launch("/garbage");
  EXPECT_EQ(server.hits("/garbage"), 2);
  launch("/us");
  launch("/us");
  // The first "/us" launch stored 0, and the second found it and sent nothing.
  EXPECT_EQ(server.hits("/us"), 1) << "asked once";
}

TEST_F(ConsentLaunch, OfflineHidesItselfAndStoresNothing) {
  Engine engine;
  engine.provide<PreferenceStore>(&store);
  GetCountry* gc = nullptr;
  // Built by hand because launch() sets a reachable network.
  engine.loadSceneNow([&](Scene& s) {
    gc = &s.createObject("Consent").addComponent<GetCountry>();
    gc->linq = server.url("/de");
    gc->reachability = [] { return NetworkReachability::NotReachable; };
  });
  engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(gc->gameObject().activeSelf());
  EXPECT_FALSE(StoreKeys::has(store, StoreKeys::consentValue));
  // The route exists and the server is up, so zero hits come from the reachability answer alone.
  EXPECT_EQ(server.hits("/de"), 0);
}

TEST(StatsTest, ReadsTheLookupAnswer) {
  auto s = Stats::parse(R"({"ip": "1.2.3.4", "hostname": 7, "country": "FR", "org": "AS1 Net"})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->country, "FR");
  EXPECT_EQ(s->ip, "1.2.3.4");
  EXPECT_EQ(s->hostname, "") << "not a string";
  EXPECT_EQ(s->org, "AS1 Net");
  // A wrong type in hostname only empties that field, but without a non-empty country string the
  // whole parse fails. The last entry is cut off in the middle of a key.
  for (const char* bad : {"", "[]", "\"FR\"", "{\"country\": \"\"}", "{\"country\": null}", "{\"count"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Stats::parse(bad));
  }
}

}  // namespace
}  // namespace um
