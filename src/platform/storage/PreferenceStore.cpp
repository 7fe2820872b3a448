#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace um {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
    "value NOT NULL)";

// Why opening failed: a file that is not a store is moved aside; any other failure (no such folder,
// no permission, a locked file) leaves the file alone.
enum class OpenFailure { None, NotAStore, Other };

struct OpenError {
  OpenFailure failure = OpenFailure::None;
  std::string message;
};

bool isNotAStoreCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a prepared statement when a call is done with it, whatever path it leaves by.
struct StatementUse {
  sqlite3_stmt* statement;
  explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
};

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string lowerWithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

const char* prefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "?";
}

struct PreferenceStore::Impl {
  std::filesystem::path path;
  std::filesystem::path movedAside;
  sqlite3* db = nullptr;
  bool persistent = false;
  int batchDepth = 0;
  // Set when SQLite rolled back an open batch by itself (a full disk, an I/O error): the batch's
  // later writes are refused, so they cannot land one by one and leave half of it.
  bool batchBroken = false;

  sqlite3_stmt* getStmt = nullptr;
  sqlite3_stmt* setStmt = nullptr;
  sqlite3_stmt* deleteStmt = nullptr;
  sqlite3_stmt* deleteAllStmt = nullptr;
  sqlite3_stmt* allStmt = nullptr;
  sqlite3_stmt* beginStmt = nullptr;
  sqlite3_stmt* commitStmt = nullptr;
  sqlite3_stmt* rollbackStmt = nullptr;

  ~Impl() { close(); }

  void close() {
    for (sqlite3_stmt** s : {&getStmt, &setStmt, &deleteStmt, &deleteAllStmt, &allStmt, &beginStmt, &commitStmt,
                             &rollbackStmt}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string lastError() const { return db ? sqlite3_errmsg(db) : "no database"; }

  // Runs a statement that returns at most one text row (pragmas); the row's text goes to out.
  int queryText(const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      if (out) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        *out = t ? reinterpret_cast<const char*>(t) : "";
      }
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
  }

  OpenError fail(int rc, const std::string& what) {
    OpenError e;
    e.failure = isNotAStoreCode(rc) ? OpenFailure::NotAStore : OpenFailure::Other;
    e.message = what + ": " + lastError();
    return e;
  }

  // The table must be ours: the three columns with their constraints. Other tables beside it
  // are tolerated; a database without prefs but with other tables is somebody else's file.
  OpenError checkSchema(bool* needsTable) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
    bool hasPrefs = false, hasOthers = false;
    std::string prefsSql;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      const unsigned char* sql = sqlite3_column_text(s, 1);
      if (name == "prefs") {
        hasPrefs = true;
        prefsSql = sql ? reinterpret_cast<const char*>(sql) : "";
      } else {
        hasOthers = true;
      }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the schema");

    if (!hasPrefs) {
      if (hasOthers) return {OpenFailure::NotAStore, "the database has no prefs table"};
      *needsTable = true;
      return {};
    }
    if (lowerWithoutSpaces(prefsSql) != lowerWithoutSpaces(kCreateTable))
      return {OpenFailure::NotAStore, "the prefs table has another layout: " + prefsSql};
    return {};
  }

  OpenError prepareAll() {
    struct Item {
      sqlite3_stmt** stmt;
      const char* sql;
    } items[] = {
        {&getStmt, "SELECT kind, value FROM prefs WHERE key = ?1"},
        // REPLACE rather than an upsert: with the kind's CHECK an upsert costs SQLite about six
        // times as much per row (bench/store.cpp), and the table has nothing a delete could lose.
        {&setStmt, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)"},
        {&deleteStmt, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAllStmt, "DELETE FROM prefs"},
        {&allStmt, "SELECT key, kind, value FROM prefs ORDER BY key"},
        {&beginStmt, "BEGIN IMMEDIATE"},
        {&commitStmt, "COMMIT"},
        {&rollbackStmt, "ROLLBACK"},
    };
    for (auto& item : items) {
      int rc = sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr);
      if (rc != SQLITE_OK) return fail(rc, "cannot prepare the store's statements");
    }
    return {};
  }

  OpenError open(const std::string& name, bool inMemory) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Everything is checked before anything is written, so a file that turns out not to be a store
    // is moved aside exactly as it was found. The first read fails on a file that is not SQLite.
    std::string check;
    rc = queryText("PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "the integrity check failed");
    if (check != "ok") return {OpenFailure::NotAStore, "the integrity check found damage: " + check};
    bool needsTable = false;
    OpenError e = checkSchema(&needsTable);
    if (e.failure != OpenFailure::None) return e;

    std::string mode;
    rc = queryText("PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "cannot switch to WAL mode");
    if (!inMemory && mode != "wal") return {OpenFailure::Other, "the file refused WAL mode (" + mode + ")"};
    // In WAL mode FULL syncs the log on every commit, so a set that returned survives a crash of the
    // process and a loss of power alike. NORMAL would survive only the former.
    rc = queryText("PRAGMA synchronous = FULL", nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set synchronous mode");
    if (needsTable) {
      // Another launch may create the table between the check and here (two games started at once
      // on a new data folder): create it only if it is still missing, then check what is there.
      std::string create = kCreateTable;
      create.insert(std::string("CREATE TABLE ").size(), "IF NOT EXISTS ");
      rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc, "cannot create the prefs table");
      needsTable = false;
      e = checkSchema(&needsTable);
      if (e.failure != OpenFailure::None) return e;
      if (needsTable) return {OpenFailure::Other, "the prefs table could not be created"};
    }
    return prepareAll();
  }

  // Renames the file and its WAL companions to "<name>.bad-<stamp>[-wal|-shm]".
  bool moveAside() {
    std::error_code ec;
    std::filesystem::path target;
    std::string stamp = utcStamp();
    for (int n = 1; n < 1000; ++n) {
      std::string name = path.filename().string();
      name += ".bad-";
      name += stamp;
      if (n > 1) {
        name += '-';
        name += std::to_string(n);
      }
      target = path.parent_path() / name;
      if (!std::filesystem::exists(target, ec)) break;
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
      Log::error("store: cannot move ", path.string(), " aside: ", ec.message());
      return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path companion = path.string() + suffix;
      if (std::filesystem::exists(companion, ec))
        std::filesystem::rename(companion, target.string() + suffix, ec);
    }
    movedAside = target;
    return true;
  }

  // Reads the row of key. Returns nullopt when absent; bad is set when the row cannot be read
  // as its kind (a file changed by hand).
  std::optional<PrefValue> read(const std::string& key, bool* bad) const {
    *bad = false;
    if (!getStmt) return std::nullopt;
    StatementUse use(getStmt);
    bindText(getStmt, 1, key);
    int rc = sqlite3_step(getStmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      Log::error("store: cannot read \"", key, "\": ", lastError());
      return std::nullopt;
    }
    auto v = decode(getStmt, 0, 1);
    if (!v) *bad = true;
    return v;
  }

  static std::optional<PrefValue> decode(sqlite3_stmt* s, int kindColumn, int valueColumn) {
    const unsigned char* kindText = sqlite3_column_text(s, kindColumn);
    std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
    int type = sqlite3_column_type(s, valueColumn);
    if (kind == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, valueColumn);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
      return PrefValue::ofInt(static_cast<int32_t>(v));
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      double d = sqlite3_column_double(s, valueColumn);
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
      return PrefValue::ofFloat(static_cast<float>(d));
    }
    if (kind == "string" && type == SQLITE_TEXT) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, valueColumn));
      int n = sqlite3_column_bytes(s, valueColumn);
      return PrefValue::ofString(std::string(t, static_cast<size_t>(n)));
    }
    return std::nullopt;
  }

  bool refusedByBrokenBatch(const std::string& key) const {
    if (batchDepth == 0 || !batchBroken) return false;
    (void)key;  // the rollback was logged once; each refused write would only repeat it
    return true;
  }

  void noteWriteFailure() {
    if (batchDepth > 0 && !batchBroken && sqlite3_get_autocommit(db)) {
      batchBroken = true;
      Log::error("store: the open batch was rolled back; none of its writes are kept");
    }
  }

  bool runSimple(sqlite3_stmt* s) {
    if (!s) return false;
    StatementUse use(s);
    return sqlite3_step(s) == SQLITE_DONE;
  }
};

PreferenceStore::PreferenceStore(const std::filesystem::path& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  const bool inMemory = path == ":memory:";
  if (!inMemory) {
    OpenError e = impl_->open(path.string(), false);
    if (e.failure == OpenFailure::NotAStore) {
      impl_->close();
      Log::error("store: ", path.string(), " is not a valid store (", e.message, ")");
      if (impl_->moveAside()) {
        Log::error("store: moved the invalid file to ", impl_->movedAside.string(), "; starting a fresh store");
        e = impl_->open(path.string(), false);
      }
    }
    if (e.failure == OpenFailure::None) {
      impl_->persistent = true;
      return;
    }
    impl_->close();
    Log::error("store: cannot use ", path.string(), " (", e.message, "); keeping values in memory for this launch");
  }
  OpenError e = impl_->open(":memory:", true);
  if (e.failure != OpenFailure::None) {
    Log::error("store: cannot open a memory store: ", e.message);
    impl_->close();
  }
}

PreferenceStore::~PreferenceStore() {
  if (impl_->batchDepth > 0) {
    Log::warning("store: closed inside a batch; committing it");
    impl_->batchDepth = 0;
    if (!impl_->batchBroken) impl_->runSimple(impl_->commitStmt);
  }
}

bool PreferenceStore::ok() const { return impl_->db != nullptr; }
bool PreferenceStore::persistent() const { return impl_->persistent; }
const std::filesystem::path& PreferenceStore::path() const { return impl_->path; }
const std::filesystem::path& PreferenceStore::movedAside() const { return impl_->movedAside; }

bool PreferenceStore::hasKey(const std::string& key) const {
  if (!impl_->getStmt) return false;
  StatementUse use(impl_->getStmt);
  bindText(impl_->getStmt, 1, key);
  return sqlite3_step(impl_->getStmt) == SQLITE_ROW;
}

std::optional<PrefValue> PreferenceStore::get(const std::string& key) const {
  bool bad = false;
  auto v = impl_->read(key, &bad);
  if (bad) Log::warning("store: the value of \"", key, "\" cannot be read; treating it as absent");
  return v;
}

namespace {
template <class T>
T typedGet(const PreferenceStore& store, const std::string& key, PrefKind kind, const T& fallback) {
  auto v = store.get(key);
  if (!v) return fallback;
  if (v->kind != kind) {
    Log::warning("store: \"", key, "\" holds a ", prefKindName(v->kind), ", read as ", prefKindName(kind),
                 "; using the fallback");
    return fallback;
  }
  return std::get<T>(v->value);
}
}  // namespace

int32_t PreferenceStore::getInt(const std::string& key, int32_t fallback) const {
  return typedGet<int32_t>(*this, key, PrefKind::Int, fallback);
}
float PreferenceStore::getFloat(const std::string& key, float fallback) const {
  return typedGet<float>(*this, key, PrefKind::Float, fallback);
}
std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  return typedGet<std::string>(*this, key, PrefKind::String, fallback);
}

bool PreferenceStore::set(const std::string& key, const PrefValue& v) {
  sqlite3_stmt* s = impl_->setStmt;
  if (!s) return false;
  if (key.empty()) {
    Log::error("store: refused a write with an empty key");
    return false;
  }
  if (v.kind == PrefKind::Float && std::isnan(v.asFloat())) {
    Log::error("store: refused to store NaN under \"", key, "\"");
    return false;
  }
  if (impl_->refusedByBrokenBatch(key)) return false;
  StatementUse use(s);
  bindText(s, 1, key);
  sqlite3_bind_text(s, 2, prefKindName(v.kind), -1, SQLITE_STATIC);
  switch (v.kind) {
    case PrefKind::Int: sqlite3_bind_int64(s, 3, v.asInt()); break;
    case PrefKind::Float: sqlite3_bind_double(s, 3, static_cast<double>(v.asFloat())); break;
    case PrefKind::String: bindText(s, 3, v.asString()); break;
  }
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log::error("store: cannot write \"", key, "\": ", impl_->lastError());
    impl_->noteWriteFailure();
    return false;
  }
  return true;
}

bool PreferenceStore::setInt(const std::string& key, int32_t v) { return set(key, PrefValue::ofInt(v)); }
bool PreferenceStore::setFloat(const std::string& key, float v) { return set(key, PrefValue::ofFloat(v)); }
bool PreferenceStore::setString(const std::string& key, const std::string& v) {
  return set(key, PrefValue::ofString(v));
}

bool PreferenceStore::deleteKey(const std::string& key) {
  sqlite3_stmt* s = impl_->deleteStmt;
  if (!s || impl_->refusedByBrokenBatch(key)) return false;
  StatementUse use(s);
  bindText(s, 1, key);
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log::error("store: cannot delete \"", key, "\": ", impl_->lastError());
    impl_->noteWriteFailure();
    return false;
  }
  return true;
}

bool PreferenceStore::deleteAll() {
  if (impl_->refusedByBrokenBatch("*")) return false;
  if (!impl_->runSimple(impl_->deleteAllStmt)) {
    Log::error("store: cannot delete all keys: ", impl_->lastError());
    impl_->noteWriteFailure();
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, PrefValue>> PreferenceStore::all() const {
  std::vector<std::pair<std::string, PrefValue>> out;
  sqlite3_stmt* s = impl_->allStmt;
  if (!s) return out;
  StatementUse use(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    if (auto v = Impl::decode(s, 1, 2))
      out.emplace_back(std::move(key), std::move(*v));
    else
      Log::warning("store: the value of \"", key, "\" cannot be read; left out");
  }
  if (rc != SQLITE_DONE) Log::error("store: cannot list the keys: ", impl_->lastError());
  return out;
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(&store) {
  Impl& impl = *store_->impl_;
  if (impl.batchDepth == 0 && !impl.runSimple(impl.beginStmt)) {
    Log::error("store: cannot begin a batch: ", impl.lastError(), "; writing key by key");
    return;
  }
  ++impl.batchDepth;
  open_ = true;
}

PreferenceStore::Batch::~Batch() { commit(); }

bool PreferenceStore::Batch::commit() {
  if (!open_) return true;
  open_ = false;
  Impl& impl = *store_->impl_;
  if (impl.batchDepth == 0) return true;  // the store already closed the transaction
  if (--impl.batchDepth > 0) return true;  // the outer batch commits
  if (impl.batchBroken) {
    impl.batchBroken = false;  // SQLite has already rolled it back
    return false;
  }
  if (impl.runSimple(impl.commitStmt)) return true;
  Log::error("store: cannot commit a batch: ", impl.lastError(), "; its writes are lost");
  impl.runSimple(impl.rollbackStmt);
  return false;
}

}  // namespace um
