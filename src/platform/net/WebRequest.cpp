#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/net/Url.h"

namespace um {

namespace {
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long millis(float seconds) { return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0f); }
}  // namespace

struct WebRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  std::vector<uint8_t> body;
  size_t maxBytes = 0;
  bool tooLarge = false;

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }
};

std::shared_ptr<WebRequest> WebRequest::get(const std::string& url, WebRequestOptions options) {
  options.method = "GET";
  return send(url, std::move(options));
}

std::shared_ptr<WebRequest> WebRequest::send(const std::string& url, WebRequestOptions options) {
  return std::shared_ptr<WebRequest>(new WebRequest(url, std::move(options)));
}

WebRequest::WebRequest(std::string url, WebRequestOptions options) : url_(std::move(url)), options_(std::move(options)) {
  if (!isWebUrl(url_)) {
    Log::error("WebRequest: refused address '", url_, "': only http and https are fetched");
    finish({0, {}, "refused address: only http and https are fetched"});
    return;
  }
  if (options_.method != "GET" && options_.method != "POST") {
    Log::error("WebRequest: unsupported method '", options_.method, "' for ", url_);
    finish({0, {}, "unsupported method " + options_.method});
    return;
  }
  initCurlOnce();
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.maxBytes = options_.maxBytes;
  t.multi = curl_multi_init();
  t.easy = curl_easy_init();
  if (!t.multi || !t.easy) {
    finish({0, {}, "could not set up the transfer"});
    return;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  // Redirects stay on http(s) as well.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Lets a cancelled request leave a slow name look-up behind instead of waiting for it.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(options_.timeoutSeconds));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(options_.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "UndeadMiles/" UM_VERSION);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  for (const auto& h : options_.headers) t.headers = curl_slist_append(t.headers, h.c_str());
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  if (options_.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, options_.body.c_str());
  }
  curl_multi_add_handle(t.multi, e);
  worker_ = std::thread([this] { run(); });
}

WebRequest::~WebRequest() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

const WebResponse& WebRequest::response() const {
  static const WebResponse pending{0, {}, "not finished"};
  return isDone() ? response_ : pending;
}

void WebRequest::cancel() {
  if (isDone()) return;
  cancelled_.store(true, std::memory_order_release);
  if (transfer_ && transfer_->multi) curl_multi_wakeup(transfer_->multi);
}

void WebRequest::run() {
  Transfer& t = *transfer_;
  int running = 1;
  while (!cancelled_.load(std::memory_order_acquire)) {
    if (curl_multi_perform(t.multi, &running) != CURLM_OK || running == 0) break;
    // Sleeps until there is network activity, a curl timer is due or cancel() wakes it.
    curl_multi_poll(t.multi, nullptr, 0, 1000, nullptr);
  }
  WebResponse r;
  if (cancelled_.load(std::memory_order_acquire)) {
    r.error = "cancelled";
    finish(std::move(r));
    return;
  }
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(t.multi, &left))
    if (m->msg == CURLMSG_DONE) code = m->data.result;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (code == CURLE_OK) {
    r.body = std::move(t.body);
    if (status < 200 || status > 299) r.error = "HTTP status " + std::to_string(status);
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "answer larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    std::ostringstream s;
    s << "timed out after " << options_.timeoutSeconds << " s";
    r.error = s.str();
  } else {
    r.error = t.errbuf[0] ? t.errbuf : curl_easy_strerror(code);
  }
  finish(std::move(r));
}

void WebRequest::finish(WebResponse r) {
  response_ = std::move(r);
  done_.store(true, std::memory_order_release);
}

}  // namespace um
