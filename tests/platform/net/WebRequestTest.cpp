/*
 * Runs web requests against a small local server and checks how each kind of ending is reported:
 * an answer, an HTTP error, a refusal, a time-out, a cancel or a failed connection. A request is
 * started with get, which hands back an object to poll; the tests sleep until isDone and only then
 * read the response. The last test instead polls from a component's sequence while engine frames
 * run, as game code would.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/net/LocalServer.h"

namespace um {
namespace {

using test::LocalServer;

// Waits for a request the way the game must not: only tests may block on the network.
void waitFor(const WebRequest& r) {
  // Gives up after 1000 waits of 10 ms, about ten seconds, so that a request that never ends fails
  // the test instead of hanging it.
  for (int i = 0; i < 1000 && !r.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(r.isDone());
}

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    server.route("/ok", {200, R"({"a":1})"});
    server.route("/fail", {500, "internal error"});
    // The server keeps this connection open for up to 20 seconds, longer than waitFor is willing
    // to wait, so a test that uses it has to end the request by time-out or cancel.
    server.route("/hang", {200, "late", "text/plain", true});
    server.route("/big", {200, std::string(64 * 1024, 'x'), "text/plain"});
    server.route("/to-file", {302, "", "text/plain", false, "file:///etc/passwd"});
    server.route("/to-ok", {302, "", "text/plain", false, "/ok"});
  }
  // A new server for each test, since the fixture is built anew. Requests local to a test body are
  // gone before it is torn down.
  LocalServer server;
};

TEST_F(WebRequestTest, AnswersCarryStatusBodyAndError) {
  struct Case {
    const char* path;
    int status;
    bool ok;
    const char* body;
    const char* error;
  };
  // "/missing" has no route, so the server answers 404 with an empty body. "/to-ok" reports the
  // 200 of the page it leads to, not the 302 on the way. An HTTP error still carries the body the
  // server sent.
  const Case cases[] = {
      {"/ok", 200, true, R"({"a":1})", ""},
      {"/fail", 500, false, "internal error", "HTTP status 500"},
      {"/missing", 404, false, "", "HTTP status 404"},
      {"/to-ok", 200, true, R"({"a":1})", ""},
  };
  for (const auto& c : cases) {
    auto req = WebRequest::get(server.url(c.path));
    waitFor(*req);
    const WebResponse& r = req->response();
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.ok(), c.ok) << c.path;
    EXPECT_EQ(r.text(), c.body) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
  }
}

TEST_F(WebRequestTest, RefusedAddressesFailAtOnceWithoutAThread) {
  Log::Capture log;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "not a url"}) {
    auto req = WebRequest::get(url);
    // Asked right after get, with no wait: a refused address is already done when it is handed
    // back.
    EXPECT_TRUE(req->isDone()) << url;
    EXPECT_FALSE(req->response().ok()) << url;
    EXPECT_NE(req->response().error.find("only http and https"), std::string::npos) << url;
  }
  EXPECT_EQ(log.count(LogLevel::Error), 4);
}

TEST_F(WebRequestTest, RedirectToAnotherSchemeIsNotFollowed) {
  auto req = WebRequest::get(server.url("/to-file"));
  waitFor(*req);
  EXPECT_FALSE(req->response().ok());
  EXPECT_TRUE(req->response().body.empty());
}

TEST_F(WebRequestTest, AnswerOverTheSizeLimitFails) {
  WebRequestOptions o;
  // The body is 64 * 1024 = 65536 bytes, far over this limit. The request then fails with an empty
  // body, not with the first 1024 bytes.
  o.maxBytes = 1024;
  auto req = WebRequest::get(server.url("/big"), o);
  waitFor(*req);
  EXPECT_FALSE(req->response().ok());
  EXPECT_TRUE(req->response().body.empty());
  EXPECT_NE(req->response().error.find("larger than 1024 bytes"), std::string::npos) << req->response().error;

  o.maxBytes = 64 * 1024;  // exactly the size is still fine
  auto fits = WebRequest::get(server.url("/big"), o);
  waitFor(*fits);
  EXPECT_TRUE(fits->response().ok()) << fits->response().error;
  EXPECT_EQ(fits->response().body.size(), 64u * 1024u);
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
  WebRequestOptions o;
  o.timeoutSeconds = 0.3f;
  auto req = WebRequest::get(server.url("/hang"), o);
  // The server is silent, so the request must still be running here; this shows that get returns
  // without waiting for the answer.
  EXPECT_FALSE(req->isDone());
  waitFor(*req);
  EXPECT_FALSE(req->response().ok());
  // No answer arrived, so there is no HTTP status to report and it stays 0.
  EXPECT_EQ(req->response().status, 0);
  EXPECT_NE(req->response().error.find("timed out"), std::string::npos) << req->response().error;
}

TEST_F(WebRequestTest, CancelAndDestroyEndARunningRequest) {
  auto req = WebRequest::get(server.url("/hang"));
  req->cancel();
  waitFor(*req);
  EXPECT_EQ(req->response().error, "cancelled");
  // Dropping a request that is still waiting for its answer must not wait for the server.
  auto other = WebRequest::get(server.url("/hang"));
  other.reset();
  SUCCEED();
}

TEST_F(WebRequestTest, ConnectionRefusedIsAnError) {
  // A port nobody listens on: bind one, learn its number, close it again.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname then tells which it was.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  int port = ntohs(addr.sin_port);
  close(fd);
  auto req = WebRequest::get("http://127.0.0.1:" + std::to_string(port) + "/x");
  waitFor(*req);
  EXPECT_FALSE(req->response().ok());
  EXPECT_FALSE(req->response().error.empty());
}

// A sequence waits for the request with WaitUntil while the frames go on.
struct Fetcher : Component {
  std::string url;
  std::shared_ptr<WebRequest> req;
  int framesWhileWaiting = 0;
  bool finished = false;
  std::string text;
  void start() override { startSequence(fetch()); }
  void update() override {
    // The request is null until the sequence has started it, and update may run before that.
    if (req && !req->isDone()) ++framesWhileWaiting;
  }
  Task fetch() {
    WebRequestOptions o;
    o.timeoutSeconds = 0.3f;
    req = WebRequest::get(url, o);
    // The lambda holds its own shared pointer, so the request outlives any change to req while the
    // sequence waits.
    auto done = [r = req] { return r->isDone(); };
    co_await WaitUntil{done};
    // No wait lies between this line and the next, so the text is filled in by the time the test's
    // loop sees finished.
    finished = true;
    text = req->response().ok() ? req->response().text() : req->response().error;
  }
};

TEST_F(WebRequestTest, SequenceWaitsForTheRequestWithoutHoldingTheFrame) {
  for (const char* path : {"/ok", "/hang"}) {
    Engine engine;
    Fetcher* f = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      f = &s.createObject("fetcher").addComponent<Fetcher>();
      // Set while the scene is being built, because the sequence started from start() reads it.
      f->url = server.url(path);
    });
    int frames = 0;
    // At most 1000 frames with 5 ms of sleep each, so at least five seconds: ample for the 0.3
    // second time-out, but with an end if the sequence never finishes.
    while (!f->finished && frames < 1000) {
      engine.frame(1.0f / 60.0f);
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(f->finished) << path;
    if (std::string(path) == "/hang") {
      // The frames kept coming while the server said nothing.
      EXPECT_GT(f->framesWhileWaiting, 5);
      // The time-out takes 0.3 seconds and a frame a little over 5 ms, so some dozens of frames
      // are usual and the bound of 5 leaves room for a slow machine.
      EXPECT_NE(f->text.find("timed out"), std::string::npos);
    } else {
      EXPECT_EQ(f->text, R"({"a":1})");
    }
  }
}

}  // namespace
}  // namespace um
