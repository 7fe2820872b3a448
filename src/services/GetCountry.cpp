/*
 * Decides whether the consent question must be shown, and deactivates its own object through
 * NextScene when it need not be. start leaves at once if an answer is stored, the network is
 * unreachable or no lookup address is set. Otherwise it starts one request and the lookup
 * coroutine, which waits for the answer and compares the country with `Codes`.
 */
#include "services/GetCountry.h"

#include <algorithm>
#include <cctype>

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/OpenUrl.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/PreferenceStore.h"
#include "services/Stats.h"

namespace um {

namespace {
std::string upper(std::string s) {
  // The character is taken as unsigned because toupper is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

void GetCountry::start() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  if ((store && StoreKeys::has(*store, StoreKeys::consentValue)) || reachability() == NetworkReachability::NotReachable) {
    NextScene();
    return;
  }
  if (linq.empty()) {
    Log::info("GetCountry: no country lookup is set; nobody is asked");
    NextScene();
    return;
  }
  WebRequestOptions o;
  o.timeoutSeconds = timeoutSeconds;
  o.connectTimeoutSeconds = timeoutSeconds;
  // Caps the answer at 16384 bytes.
  o.maxBytes = kMaxAnswerBytes;
  o.headers.push_back("Accept: application/json");
  request_ = WebRequest::get(linq, o);
  startSequence(lookup());
}

Task GetCountry::lookup() {
  // This copy keeps the request alive after `request_` is reset below, since `r` still refers to
  // its response. The reset is what makes lookingUp() false.
  std::shared_ptr<WebRequest> req = request_;
  auto done = [req] { return req->isDone(); };
  co_await WaitUntil{done};
  request_.reset();
  const WebResponse& r = req->response();
  // An error status, an answer that is no JSON object or one without a country is a failed lookup:
  // nothing is stored, so the next launch asks again.
  if (!r.ok() || r.body.empty()) {
    Log::warning("GetCountry: the country lookup failed (", r.ok() ? "empty answer" : r.error, "); asked again next launch");
    co_return;
  }
  std::optional<Stats> stats = Stats::parse(r.text());
  if (!stats) {
    Log::warning("GetCountry: the country lookup gave no country; asked again next launch");
    co_return;
  }
  _return = stats->country;
  // Both sides are put in upper case, so "de" in the list matches "DE" in the answer.
  const std::string country = upper(_return);
  for (const std::string& code : Codes) {
    if (upper(code) == country) {
      Log::info(code);
      OpenQ();
      co_return;
    }
  }
  // The stored 0 counts as an answer, so later launches skip the lookup.
  ChangeConsentValue(0);
  NextScene();
}

void GetCountry::ChangeConsentValue(int _int) {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::consentValue, _int);
}

void GetCountry::OpenQ() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  // Checked again because an answer may have been stored since start.
  if (store && StoreKeys::has(*store, StoreKeys::consentValue)) {
    NextScene();
    return;
  }
  if (PanelQ) PanelQ->setActive(true);
}

void GetCountry::OpenY() {
  if (PanelY) PanelY->setActive(true);
}

void GetCountry::OpenN() {
  if (PanelN) PanelN->setActive(true);
}

void GetCountry::LearnMore(const std::string& _url) {
  if (openAddress)
    openAddress(_url);
  else
    openUrl(_url);
}

void GetCountry::NextScene() { gameObject().setActive(false); }

}  // namespace um
