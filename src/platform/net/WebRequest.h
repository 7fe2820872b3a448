#pragma once
// WebRequest: one http(s) request on a worker thread. The main thread never waits for the network;
// it polls isDone(), for example from a sequence:
//   auto req = WebRequest::get(url);
//   auto done = [req] { return req->isDone(); };
//   co_await WaitUntil{done};
// (Name the lambda: GCC 12 destroys a capturing lambda written inside the co_await twice.)
//   if (req->response().ok()) use(req->response().text());
// Addresses other than http and https fail at once with an error. Every request has a time-out and a
// size limit, so a slow, dead or chatty server ends as an error instead of a hang.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace um {

struct WebRequestOptions {
  float timeoutSeconds = 10.0f;         // the whole request, connection included
  float connectTimeoutSeconds = 5.0f;
  size_t maxBytes = 4u << 20;           // a larger answer fails
  std::string method = "GET";           // "GET" or "POST"
  std::string body;                     // sent with POST
  std::vector<std::string> headers;     // "Name: value"
};

struct WebResponse {
  int status = 0;              // HTTP status; 0 when no answer arrived
  std::vector<uint8_t> body;
  std::string error;           // empty when the request succeeded with a 2xx status
  bool ok() const { return error.empty(); }
  std::string text() const { return std::string(body.begin(), body.end()); }
};

class WebRequest {
 public:
  static std::shared_ptr<WebRequest> get(const std::string& url, WebRequestOptions options = {});
  static std::shared_ptr<WebRequest> send(const std::string& url, WebRequestOptions options);
  // Cancels a request still running; returns without waiting for the network.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // The result; valid once isDone() is true (empty before).
  const WebResponse& response() const;
  // Ends the request early with the error "cancelled".
  void cancel();

 private:
  struct Transfer;
  WebRequest(std::string url, WebRequestOptions options);
  void run();
  void finish(WebResponse r);

  std::string url_;
  WebRequestOptions options_;
  WebResponse response_;
  std::unique_ptr<Transfer> transfer_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::thread worker_;
};

}  // namespace um
