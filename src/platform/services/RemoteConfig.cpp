/*
 * Keeps a table of remote settings that starts from a cache file and is replaced by a fetched
 * answer. The constructor reads the cache, fetchConfigs() starts a request, and poll(), which has
 * to be called repeatedly, carries it through: accept() parses the answer and starts a thread that
 * writes the cache, and a later poll tells the subscribers. The cache and the answers go through
 * one parser, so both obey the same limits. The getters read the table in memory and fall back to
 * the caller's default when a key is missing or has the wrong type.
 */
#include "platform/services/RemoteConfig.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace um {

using nlohmann::json;

// The table is a JSON object on each path that sets it, empty until a cache or an answer is taken,
// so a lookup by key needs no type check first.
struct RemoteConfig::Configs {
  json values = json::object();
};

namespace {

// Settings are a flat table; a little nesting is allowed for what a real service may add.
constexpr int kMaxDepth = 16;
// 64 times 1024, that is 65536 bytes.
constexpr size_t kMaxSettingsFileBytes = 64u << 10;

// Splits a document into its values and assignment identifier; false when it is not one of ours.
bool parseDocument(const std::string& text, size_t maxBytes, json& values, std::string& assignment,
                   std::string& whyNot) {
  Result<Json> parsed = parseJson(text, {maxBytes, kMaxDepth});
  if (!parsed) {
    whyNot = "the answer is not JSON (" + parsed.error() + ")";
    return false;
  }
  json doc = std::move(*parsed);
  if (!doc.is_object()) {
    whyNot = "the answer is not a JSON object";
    return false;
  }
  auto configs = doc.find("configs");
  // Two shapes are taken. {"configs": {"speed": 2}, "assignmentId": "a"} gives speed and the
  // identifier "a"; a bare {"speed": 2} is itself the table and has no identifier. A "configs"
  // that is not an object counts as an ordinary setting of the second shape.
  if (configs != doc.end() && configs->is_object()) {
    values = *configs;
    auto id = doc.find("assignmentId");
    assignment = id != doc.end() && id->is_string() ? id->get<std::string>() : std::string();
  } else {
    values = std::move(doc);
    assignment.clear();
  }
  return true;
}

// The JSON library's name for the type, such as "number" or "string", for the warnings of the
// getters.
const char* kindOf(const json& v) { return v.type_name(); }

}  // namespace

// Trouble never stops the caller: what cannot be read keeps its default. The two settings are
// checked apart, so a bad timeout does not lose a good address.
RemoteConfigSettings RemoteConfigSettings::load(const std::filesystem::path& file) {
  RemoteConfigSettings s;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::info("RemoteConfig: no ", file.string(), "; remote settings are not fetched");
    return s;
  }
  Result<Json> parsed = readJsonFile(file, {kMaxSettingsFileBytes, kMaxDepth});  // logs its own failure
  if (!parsed) return s;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    Log::error("RemoteConfig: ", file.string(), " is not a JSON object; remote settings are not fetched");
    return s;
  }
  if (auto it = doc.find("remote_config_url"); it != doc.end()) {
    if (it->is_string() && isWebUrl(it->get<std::string>()))
      s.url = it->get<std::string>();
    else
      Log::error("RemoteConfig: remote_config_url in ", file.string(), " is not an http or https address");
  }
  if (auto it = doc.find("remote_config_timeout_seconds"); it != doc.end()) {
    // Zero is refused and 600 is still accepted.
    if (it->is_number() && it->get<double>() > 0 && it->get<double>() <= 600)
      s.timeoutSeconds = static_cast<float>(it->get<double>());
    else
      Log::error("RemoteConfig: remote_config_timeout_seconds in ", file.string(),
                 " is not a number of seconds from 0 to 600");
  }
  return s;
}

// The folder is copied here, not moved: the order in which the two arguments are evaluated is not
// fixed, so a move could empty the path before load() reads it.
RemoteConfig::RemoteConfig(std::filesystem::path dataFolder)
    : RemoteConfig(dataFolder, RemoteConfigSettings::load(dataFolder / settingsFileName)) {}

RemoteConfig::RemoteConfig(std::filesystem::path dataFolder, RemoteConfigSettings settings)
    : dataFolder_(std::move(dataFolder)), settings_(std::move(settings)), configs_(std::make_unique<Configs>()) {
  // Checked here too, because settings passed in directly have not been through load(). An empty
  // address means that nothing is fetched.
  if (!settings_.url.empty() && !isWebUrl(settings_.url)) {
    Log::error("RemoteConfig: refused address '", settings_.url, "'; remote settings are not fetched");
    settings_.url.clear();
  }
  loadCache();
}

RemoteConfig::~RemoteConfig() {
  // Destroying a thread that is still joinable ends the program, so this waits for a cache write
  // under way.
  if (writer_.joinable()) writer_.join();
}

// A fetch is in one of three stages: an answer owed without a request, a request under way, or a
// cache write. A finished write still counts until poll() joins its thread.
bool RemoteConfig::fetching() const { return pending_ || request_ != nullptr || writer_.joinable(); }

void RemoteConfig::loadCache() {
  std::filesystem::path file = cacheFile();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = readTextFile(file, settings_.maxBytes);
  std::string why;
  json values;
  std::string assignment;
  // Parsed into locals first, so a bad file leaves the table, the identifier and the origin as
  // they were.
  if (!text.ok() || !parseDocument(*text, settings_.maxBytes, values, assignment, why)) {
    // Left on disk as it is; the next good answer replaces it.
    Log::error("RemoteConfig: ignoring the cached settings in ", file.string(), ": ", text.ok() ? why : text.error());
    return;
  }
  configs_->values = std::move(values);
  assignmentId_ = std::move(assignment);
  origin_ = ConfigOrigin::Cached;
  haveCache_ = true;
}

int RemoteConfig::subscribeFetchCompleted(FetchCompleted handler) {
  subscribers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void RemoteConfig::unsubscribeFetchCompleted(int id) {
  for (auto& s : subscribers_)
    if (s.id == id) s.handler = nullptr;  // removed after delivery; safe inside a handler
}

void RemoteConfig::fetchConfigs(const ConfigUserAttributes&, const ConfigAppAttributes&) {
  if (fetching()) {
    Log::warning("RemoteConfig: a fetch is already running");
    return;
  }
  if (settings_.url.empty()) {
    pending_ = true;  // answered on the next poll, like any other fetch
    return;
  }
  WebRequestOptions o;
  o.timeoutSeconds = settings_.timeoutSeconds;
  o.connectTimeoutSeconds = settings_.timeoutSeconds;
  o.maxBytes = settings_.maxBytes;
  o.headers.push_back("Accept: application/json");
  request_ = WebRequest::get(settings_.url, o);
}

// Returns false, with nothing changed, when the body cannot be parsed; the caller then reports the
// failure.
bool RemoteConfig::accept(const std::string& body, std::string& whyNot) {
  json values;
  std::string assignment;
  if (!parseDocument(body, settings_.maxBytes, values, assignment, whyNot)) return false;
  // Stored in the wrapped shape whichever shape came in: {"speed": 2} is cached under "configs"
  // with an empty identifier, and loadCache() reads both parts back.
  json cached = {{"assignmentId", assignment}, {"configs", values}};
  // The write waits for the disk, so it runs beside the frames; a failed one is logged by it. The
  // answer is delivered once the write has finished (see poll), so nothing that reacts to it finds
  // the data folder still being written. Compact: the cache is read by this class only.
  writeDone_ = std::make_shared<std::atomic<bool>>(false);
  // The thread owns its path, text and a share of the flag, and touches nothing else of this
  // object. The text is made before the values are moved into the table below.
  writer_ = std::thread([path = cacheFile(), text = toJsonText(cached, false), done = writeDone_] {
    (void)writeFileAtomic(path, text);
    done->store(true, std::memory_order_release);
  });
  configs_->values = std::move(values);
  assignmentId_ = std::move(assignment);
  origin_ = ConfigOrigin::Remote;
  haveCache_ = true;
  return true;
}

// Handles one stage a call and never waits for the network or the disk. Each stage is cleared
// before its handlers run, so a handler may start the next fetch.
void RemoteConfig::poll() {
  if (writer_.joinable()) {
    // The acquire pairs with the thread's release. Once the flag is set the thread has nothing
    // left to do, so the join returns almost at once.
    if (!writeDone_->load(std::memory_order_acquire)) return;
    writer_.join();
    deliver({ConfigOrigin::Remote, ConfigRequestStatus::Success});
    return;
  }
  if (pending_) {
    pending_ = false;
    deliver({ConfigOrigin::Default, ConfigRequestStatus::None});
    return;
  }
  if (!request_ || !request_->isDone()) return;
  // Moving the request out ends that stage, while the local pointer keeps the response alive to
  // the end of this call.
  std::shared_ptr<WebRequest> req = std::move(request_);
  const WebResponse& r = req->response();
  std::string why;
  if (r.ok() && accept(r.text(), why)) return;  // delivered when the cache is written
  Log::error("RemoteConfig: fetch from ", settings_.url, " failed: ", r.ok() ? why : r.error.substr(0, 160),
             "; the settings stay as they were");
  // A failed fetch reports where the settings still in use came from: Cached also covers an answer
  // taken earlier in this run.
  deliver({haveCache_ ? ConfigOrigin::Cached : ConfigOrigin::Default, ConfigRequestStatus::Failed});
}

// Handlers run from a copy of the list. One added meanwhile waits for the next response, one
// removed meanwhile is skipped, and emptied entries are dropped at the end.
void RemoteConfig::deliver(const ConfigResponse& response) {
  // A handler may subscribe or unsubscribe while it runs.
  std::vector<Subscriber> now = subscribers_;
  for (auto& s : now)
    if (s.handler) {
      bool stillThere = false;
      for (auto& cur : subscribers_) stillThere |= cur.id == s.id && cur.handler;
      if (stillThere) s.handler(response);
    }
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.handler; });
}

namespace {
// The pointer leads into the table itself and holds only until the table is replaced.
const json* findIn(const json& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}
}  // namespace

// True for a value of any type, null included, so a getter may still return its default for a key
// that exists.
bool RemoteConfig::hasKey(const std::string& key) const { return findIn(configs_->values, key) != nullptr; }

int RemoteConfig::getInt(const std::string& key, int defaultValue) const {
  const json* v = findIn(configs_->values, key);
  if (!v) return defaultValue;
  if (v->is_number()) {
    double d = v->get<double>();
    // Whole numbers count however they are written: 3.0 gives 3, while 3.5 or 3000000000 gives the
    // default. The range test comes before the cast, which is undefined for a value that does not
    // fit.
    if (d == std::floor(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  Log::warning("RemoteConfig: '", key, "' is ", kindOf(*v), ", not an int; using ", defaultValue);
  return defaultValue;
}

float RemoteConfig::getFloat(const std::string& key, float defaultValue) const {
  const json* v = findIn(configs_->values, key);
  if (!v) return defaultValue;
  if (v->is_number()) {
    double d = v->get<double>();
    // Integers are taken too. A value beyond the range of float, such as 1e300, gives the default.
    if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
  }
  Log::warning("RemoteConfig: '", key, "' is ", kindOf(*v), ", not a number; using ", defaultValue);
  return defaultValue;
}

bool RemoteConfig::getBool(const std::string& key, bool defaultValue) const {
  const json* v = findIn(configs_->values, key);
  if (!v) return defaultValue;
  // Only true and false count: 1 or "true" gives the default with a warning.
  if (v->is_boolean()) return v->get<bool>();
  Log::warning("RemoteConfig: '", key, "' is ", kindOf(*v), ", not a bool; using ", defaultValue);
  return defaultValue;
}

std::string RemoteConfig::getString(const std::string& key, const std::string& defaultValue) const {
  const json* v = findIn(configs_->values, key);
  if (!v) return defaultValue;
  // Numbers and booleans are not turned into text; they give the default.
  if (v->is_string()) return v->get<std::string>();
  Log::warning("RemoteConfig: '", key, "' is ", kindOf(*v), ", not a string; using the default");
  return defaultValue;
}

}  // namespace um
