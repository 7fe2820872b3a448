#pragma once
// RemoteConfig: our stand-in for a remote configuration service. It fetches one JSON document over
// http(s) from the address in the data folder's services.json ({"remote_config_url": "..."}) and
// keeps the last good answer in the data folder, so a launch without network still knows it.
//
// The document is an object of keys and values, either plain ({"timer_ads": 45}) or wrapped with an
// assignment identifier ({"assignmentId": "a1", "configs": {"timer_ads": 45}}).
//
// fetchConfigs() returns at once; the answer is delivered to the subscribers on the main thread in
// a later frame (beginFrame polls), with its origin:
//   Remote  a new document arrived and is now the configuration;
//   Cached  the fetch failed, a document from an earlier launch is kept;
//   Default the fetch failed (or no address is set) and there is nothing cached.
// A bad answer (no answer, an error status, not a JSON object, too large or too deeply nested)
// changes nothing and is logged.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"

namespace um {

class WebRequest;

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Failed, Success, Pending };

struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
  ConfigRequestStatus status = ConfigRequestStatus::None;
};

// Records the game passes with a fetch; a real service would target settings by them.
struct ConfigUserAttributes {
  bool expansionFlag = false;
};
struct ConfigAppAttributes {
  int level = 0;
  int score = 0;
  std::string appVersion;
};

struct RemoteConfigSettings {
  std::string url;              // empty: never fetch
  float timeoutSeconds = 10.0f;
  size_t maxBytes = 256u << 10;
  // Reads services.json: "remote_config_url" (string), "remote_config_timeout_seconds" (a number of
  // seconds, at most 600).
  // A missing file gives no address; a bad one is logged and left on disk as it is.
  static RemoteConfigSettings load(const std::filesystem::path& file);
};

class RemoteConfig : public EngineSystem {
 public:
  static constexpr const char* settingsFileName = "services.json";
  static constexpr const char* cacheFileName = "remote_config.json";

  // Settings from dataFolder/services.json.
  explicit RemoteConfig(std::filesystem::path dataFolder);
  RemoteConfig(std::filesystem::path dataFolder, RemoteConfigSettings settings);
  ~RemoteConfig() override;

  using FetchCompleted = std::function<void(const ConfigResponse&)>;
  int subscribeFetchCompleted(FetchCompleted handler);  // returns an id for unsubscribing
  void unsubscribeFetchCompleted(int id);

  void setCustomUserId(std::string id) { customUserId_ = std::move(id); }
  const std::string& customUserId() const { return customUserId_; }

  // Starts a fetch; ignored (with a warning) while one is running.
  void fetchConfigs(const ConfigUserAttributes& user, const ConfigAppAttributes& app);
  // True until the answer has been delivered; a good answer counts as delivered only once its cache
  // file is written.
  bool fetching() const;
  // Delivers a finished fetch to the subscribers. Never waits.
  void poll();
  void beginFrame(Engine&) override { poll(); }

  // The application configuration: the last good document (from this launch or the cache).
  // A missing key or a value of another type gives the default.
  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0.0f) const;
  bool getBool(const std::string& key, bool defaultValue = false) const;
  std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
  const std::string& assignmentId() const { return assignmentId_; }
  // Where the current configuration came from.
  ConfigOrigin origin() const { return origin_; }

  const RemoteConfigSettings& settings() const { return settings_; }
  std::filesystem::path cacheFile() const { return dataFolder_ / cacheFileName; }

 private:
  void loadCache();
  bool accept(const std::string& body, std::string& whyNot);
  void deliver(const ConfigResponse& r);
  struct Configs;  // the parsed document, kept out of this header

  std::filesystem::path dataFolder_;
  RemoteConfigSettings settings_;
  std::string customUserId_;
  std::unique_ptr<Configs> configs_;
  std::string assignmentId_;
  ConfigOrigin origin_ = ConfigOrigin::Default;
  bool haveCache_ = false;
  std::shared_ptr<WebRequest> request_;
  std::thread writer_;  // keeps the cache file
  std::shared_ptr<std::atomic<bool>> writeDone_;
  bool pending_ = false;  // a result without a request (no address) waits for the next poll
  struct Subscriber {
    int id;
    FetchCompleted handler;
  };
  std::vector<Subscriber> subscribers_;
  int nextId_ = 1;
};

}  // namespace um
