#pragma once
// The persistent key-value store of 32-bit ints, 32-bit floats and strings, kept in an SQLite file
// (prefs.db in the data folder) in WAL mode. Every set is durable by itself; a Batch groups the
// writes of one moment into one transaction. Getting an absent key yields the fallback (0, 0.0 or
// ""). A key keeps one kind: a get of another kind behaves as absent and logs a warning naming the
// key. Keys and values are always bound as parameters, so any text is stored literally.
// Used from the main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace um {

enum class PrefKind { Int, Float, String };

const char* prefKindName(PrefKind kind);  // "int", "float", "string"

struct PrefValue {
  PrefKind kind = PrefKind::Int;
  std::variant<int32_t, float, std::string> value;

  static PrefValue ofInt(int32_t v) { return {PrefKind::Int, v}; }
  static PrefValue ofFloat(float v) { return {PrefKind::Float, v}; }
  static PrefValue ofString(std::string v) { return {PrefKind::String, std::move(v)}; }
  int32_t asInt() const { return std::get<int32_t>(value); }
  float asFloat() const { return std::get<float>(value); }
  const std::string& asString() const { return std::get<std::string>(value); }
};

class PreferenceStore {
 public:
  // Opens (or creates) the store at path; ":memory:" gives a store that lives in memory only.
  // A file that is not a valid store (not SQLite, damaged, another schema) is logged, renamed
  // aside to "<name>.bad-<UTC time stamp>" (never deleted) and a fresh store is started. When the
  // file cannot be opened at all, the store logs an error and lives in memory for this launch.
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool ok() const;          // usable (always, unless even a memory store failed)
  bool persistent() const;  // backed by the file given to the constructor
  const std::filesystem::path& path() const;
  // Where an invalid file was moved to when this store was opened; empty when nothing was.
  const std::filesystem::path& movedAside() const;

  bool hasKey(const std::string& key) const;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  // Sets return false (and log) when the write failed; the key then keeps its old value.
  bool setInt(const std::string& key, int32_t v);
  bool setFloat(const std::string& key, float v);  // NaN is refused
  bool setString(const std::string& key, const std::string& v);
  bool set(const std::string& key, const PrefValue& v);
  bool deleteKey(const std::string& key);
  bool deleteAll();
  std::optional<PrefValue> get(const std::string& key) const;  // nullopt when absent or unreadable
  std::vector<std::pair<std::string, PrefValue>> all() const;  // sorted by key

  // Groups writes into one transaction, committed when the batch goes out of scope (or on
  // commit()). A batch opened while another is open folds into the outer one, so only the
  // outermost commit writes. A batch must not outlive its store.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    bool commit();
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
