/*
 * Fetches one address per object with libcurl, which is loaded at run time. The constructor checks
 * the request, sets up a Transfer and starts a thread in run(); a request that fails before that
 * is finished on the spot, without a thread. run() drives the transfer until it ends or is
 * cancelled, then passes the result to finish(). The two threads share the atomic flags done_ and
 * cancelled_: response_ is written before done_ is set and is left alone afterwards, so callers
 * read it without a lock.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <sstream>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/net/Url.h"

namespace um {

namespace {

// libcurl is opened at the first request, not at launch: it brings some thirty libraries (TLS,
// Kerberos, LDAP and the rest) that a game which asks nothing of the network never needs, and
// loading them is a good part of a launch.
struct Curl {
  // Each type must match libcurl's own declaration: the addresses are cast from void*, so the
  // compiler cannot catch a mismatch.
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// The library, ready for use; null (logged once) where it cannot be opened.
const Curl* curl() {
  // The static runs this once, even when several threads arrive together. A failure is remembered
  // too, so later requests fail without another attempt to load.
  static const Curl* loaded = [] () -> const Curl* {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::error("WebRequest: libcurl cannot be opened (", dlerror(), "); nothing is fetched");
      return nullptr;
    }
    // Static because the returned pointer is used long after the lambda ends.
    static Curl c;
    bool ok = true;
    auto bind = [&](auto& fn, const char* name) {
      void* sym = dlsym(lib, name);
      if (!sym) ok = false;
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(sym);
    };
    bind(c.global_init, "curl_global_init");
    bind(c.easy_init, "curl_easy_init");
    bind(c.easy_setopt, "curl_easy_setopt");
    bind(c.easy_getinfo, "curl_easy_getinfo");
    bind(c.easy_cleanup, "curl_easy_cleanup");
    bind(c.easy_strerror, "curl_easy_strerror");
    bind(c.multi_init, "curl_multi_init");
    bind(c.multi_add_handle, "curl_multi_add_handle");
    bind(c.multi_remove_handle, "curl_multi_remove_handle");
    bind(c.multi_perform, "curl_multi_perform");
    bind(c.multi_poll, "curl_multi_poll");
    bind(c.multi_wakeup, "curl_multi_wakeup");
    bind(c.multi_info_read, "curl_multi_info_read");
    bind(c.multi_cleanup, "curl_multi_cleanup");
    bind(c.slist_append, "curl_slist_append");
    bind(c.slist_free_all, "curl_slist_free_all");
    // The order matters: global_init is called only when every symbol was found, so never through
    // a null pointer.
    if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::error("WebRequest: libcurl is not usable; nothing is fetched");
      return nullptr;
    }
    return &c;
  }();
  return loaded;
}

// 2.5 seconds become 2500. Zero or less becomes 1 ms because curl takes 0 as "no limit" for the
// whole request and as its own default for connecting.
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

  // Also cleans up a half-built transfer, hence the null checks. The easy handle leaves the multi
  // handle before either is destroyed, and the header list goes last because curl uses it without
  // copying it.
  ~Transfer() {
    const Curl* c = curl();
    if (!c) return;
    if (multi && easy) c->multi_remove_handle(multi, easy);
    if (easy) c->easy_cleanup(easy);
    if (multi) c->multi_cleanup(multi);
    if (headers) c->slist_free_all(headers);
  }

  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // An answer of exactly maxBytes still passes: with a limit of 100 and 90 held, 10 more bytes
    // fit and 20 stop the transfer. This also covers servers that announce no length.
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
  const Curl* c = curl();
  if (!c) {
    finish({0, {}, "libcurl is not available"});
    return;
  }
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.maxBytes = options_.maxBytes;
  t.multi = c->multi_init();
  t.easy = c->easy_init();
  if (!t.multi || !t.easy) {
    finish({0, {}, "could not set up the transfer"});
    return;
  }
  CURL* e = t.easy;
  c->easy_setopt(e, CURLOPT_URL, url_.c_str());
  // Redirects stay on http(s) as well.
  c->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  c->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  c->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for time-outs, which is not safe with several threads.
  c->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Lets a cancelled request leave a slow name look-up behind instead of waiting for it.
  c->easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  c->easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(options_.timeoutSeconds));
  c->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(options_.connectTimeoutSeconds));
  // Ends the request early when the announced length is over the limit; Transfer::write counts
  // what really arrives.
  c->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  c->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  // curl keeps this pointer and the one to errbuf, so the Transfer must stay at its address until
  // the handle is cleaned up.
  c->easy_setopt(e, CURLOPT_WRITEDATA, &t);
  c->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
  c->easy_setopt(e, CURLOPT_USERAGENT, "UndeadMiles/" UM_VERSION);
  c->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  for (const auto& h : options_.headers) t.headers = c->slist_append(t.headers, h.c_str());
  if (t.headers) c->easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  if (options_.method == "POST") {
    // The size has to be set before the body: curl copies that many bytes at the next call, and
    // without it would stop at the first zero byte.
    c->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body.size()));
    c->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, options_.body.c_str());
  }
  c->multi_add_handle(t.multi, e);
  // Started last, since run() uses the handles without a lock from here on.
  worker_ = std::thread([this] { run(); });
}

WebRequest::~WebRequest() {
  // Wakes the worker so that the join is short. The join must come before the members go, because
  // run() still uses them.
  cancel();
  if (worker_.joinable()) worker_.join();
}

const WebResponse& WebRequest::response() const {
  static const WebResponse pending{0, {}, "not finished"};
  return isDone() ? response_ : pending;
}

void WebRequest::cancel() {
  if (isDone()) return;
  // The flag is set before the wake-up so that the woken worker sees it. multi_wakeup is the one
  // multi call that curl allows from another thread during a poll.
  cancelled_.store(true, std::memory_order_release);
  if (transfer_ && transfer_->multi) curl()->multi_wakeup(transfer_->multi);
}

void WebRequest::run() {
  Transfer& t = *transfer_;
  const Curl* c = curl();
  int running = 1;
  while (!cancelled_.load(std::memory_order_acquire)) {
    // running is the number of unfinished transfers; with a single handle, 0 means this one has
    // ended, well or badly.
    if (c->multi_perform(t.multi, &running) != CURLM_OK || running == 0) break;
    // Sleeps until there is network activity, a curl timer is due or cancel() wakes it.
    c->multi_poll(t.multi, nullptr, 0, 1000, nullptr);
  }
  WebResponse r;
  // Checked again because the loop has two ways out. A cancel that arrives before this point wins
  // even over a complete answer.
  if (cancelled_.load(std::memory_order_acquire)) {
    r.error = "cancelled";
    finish(std::move(r));
    return;
  }
  // Stays a failure when the loop broke on a multi error and no result was queued.
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* m = c->multi_info_read(t.multi, &left))
    if (m->msg == CURLMSG_DONE) code = m->data.result;
  long status = 0;
  c->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (code == CURLE_OK) {
    r.body = std::move(t.body);
    // A 404 is a finished transfer to curl: its body and status are kept, but the error text makes
    // ok() false.
    if (status < 200 || status > 299) r.error = "HTTP status " + std::to_string(status);
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // Tested before the general case, since a stop by Transfer::write reaches here as a plain
    // write error.
    r.error = "answer larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    std::ostringstream s;
    s << "timed out after " << options_.timeoutSeconds << " s";
    r.error = s.str();
  } else {
    // errbuf holds the more detailed text, but curl does not fill it for every error.
    r.error = t.errbuf[0] ? t.errbuf : c->easy_strerror(code);
  }
  finish(std::move(r));
}

void WebRequest::finish(WebResponse r) {
  response_ = std::move(r);
  // The release pairs with the acquire in isDone(): whoever sees true also sees the whole
  // response. Setting it earlier would expose a half-written one.
  done_.store(true, std::memory_order_release);
}

}  // namespace um
