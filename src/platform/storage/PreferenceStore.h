#pragma once
// The persistent key-value store of 32-bit ints, 32-bit floats and strings, kept in an SQLite file
// (prefs.db in the data folder) in WAL mode. Every set is durable by itself; a Batch groups the
// writes of one moment into one transaction. Getting an absent key yields 0, 0.0 or "". A key keeps
// one kind: a get of another kind behaves as absent and logs a warning.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace um {

enum class PrefKind { Int, Float, String };

struct PrefValue {
  PrefKind kind = PrefKind::Int;
  std::variant<int32_t, float, std::string> value;
};

class PreferenceStore {
 public:
  // Opens (or creates) the store at path; ":memory:" gives a store that lives in memory only.
  // A file that is not a valid store is renamed aside with a time stamp and a fresh one started.
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool ok() const;
  bool hasKey(const std::string& key) const;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setInt(const std::string& key, int32_t v);
  void setFloat(const std::string& key, float v);
  void setString(const std::string& key, const std::string& v);
  void deleteKey(const std::string& key);
  void deleteAll();
  std::optional<PrefValue> get(const std::string& key) const;
  std::vector<std::pair<std::string, PrefValue>> all() const;  // sorted by key

  // Groups writes into one transaction; commits when it goes out of scope (or on commit()).
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    void commit();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore* store_;
    bool open_ = false;
  };

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace um
