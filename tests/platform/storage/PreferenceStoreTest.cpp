/*
 * Tests the key-value store on top of SQLite, in memory and on disk. Most disk tests write through
 * one store, let its scope end and check through a second one, so they see what reached the file
 * and not what one object remembers. Others reach the file through a plain SQLite connection, as a
 * foreign program would. Crash and full-disk tests do their writing in a forked child and inspect
 * the file in the parent, where a batch must be found whole or not at all.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <vector>

#include <thread>

#include <atomic>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace um {
namespace {

using test::TempDir;

// Returns the raw bits of a float, since == treats 0.0f and -0.0f as equal and would miss a lost
// sign. memcpy is the well-defined way to reinterpret the bytes.
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Runs SQL on a file through a connection of its own, as another program would.
void execOn(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // An ASSERT leaves only this helper, not the test that called it; the caller goes on with the
  // failure recorded.
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // err stays null when the SQL succeeds, and sqlite3_free accepts null.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Lists the direct entries of dir whose names begin with prefix, in whatever order the file system
// gives them.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  return out;
}

const std::vector<int32_t> kInts = {0, 1, -1, 42, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()};
// These are values that a detour through decimal text or loose comparison could alter: signed
// zero, the smallest denormal, the infinities and thirds. 16777217 is one more than a float can
// hold exactly, so the constant is already 16777216. NaN is missing because the store refuses it,
// which has its own test.
const std::vector<float> kFloats = {0.0f,
                                    -0.0f,
                                    0.1f,
                                    -180.5f,
                                    1.0f / 3.0f,
                                    3.4028235e38f,
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    16777217.0f,
                                    0.2f + 0.1f};
// The string with a zero byte is given its length of 10; it comes back whole only if the store
// binds and reads text by length and not up to the first zero.
const std::vector<std::string> kStrings = {"",
                                           "EN",
                                           "Привет, мир",
                                           "ภาษาไทย",
                                           "Ñandú \xF0\x9F\xA7\x9F zombie",
                                           std::string("nul\0inside", 10),
                                           std::string(100000, 'x'),
                                           "line\nbreak\ttab"};

// Writes every case, then checks it through the same store and through a reopened one.
void writeCases(PreferenceStore& s) {
  // The letter in front of the index keeps the three kinds under separate keys; checkCases builds
  // the same names, so the two must change together.
  for (size_t i = 0; i < kInts.size(); ++i) ASSERT_TRUE(s.setInt("i" + std::to_string(i), kInts[i]));
  for (size_t i = 0; i < kFloats.size(); ++i) ASSERT_TRUE(s.setFloat("f" + std::to_string(i), kFloats[i]));
  for (size_t i = 0; i < kStrings.size(); ++i) ASSERT_TRUE(s.setString("s" + std::to_string(i), kStrings[i]));
}

void checkCases(const PreferenceStore& s) {
  for (size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i)), kInts[i]) << i;
  for (size_t i = 0; i < kFloats.size(); ++i)
    EXPECT_EQ(bitsOf(s.getFloat("f" + std::to_string(i))), bitsOf(kFloats[i])) << "float case " << i;
  for (size_t i = 0; i < kStrings.size(); ++i) EXPECT_EQ(s.getString("s" + std::to_string(i)), kStrings[i]) << i;
}

TEST(PreferenceStore, RoundTripsEveryKindInMemoryAndOnDisk) {
  {
    // A memory store counts as working but not as persistent, and callers can tell the two apart.
    PreferenceStore mem(":memory:");
    ASSERT_TRUE(mem.ok());
    EXPECT_FALSE(mem.persistent());
    writeCases(mem);
    checkCases(mem);
  }
  TempDir dir;
  {
    PreferenceStore disk(dir / "prefs.db");
    ASSERT_TRUE(disk.persistent());
    writeCases(disk);
    checkCases(disk);
  }
  // The block above has closed its store, so these values come from the file. An empty movedAside
  // shows that a file written by the store itself is recognised as valid.
  PreferenceStore reopened(dir / "prefs.db");
  checkCases(reopened);
  EXPECT_TRUE(reopened.movedAside().empty());
}

TEST(PreferenceStore, FileUsesWalAndTheAgreedTable) {
  TempDir dir;
  { PreferenceStore s(dir / "prefs.db"); s.setInt("days", 3); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  // The column kind is the store's own label and typeof is SQLite's view of the stored value; the
  // test fixes both, since they can differ.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, typeof(value), value FROM prefs WHERE key = 'days'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "integer");
  EXPECT_EQ(sqlite3_column_int(st, 2), 3);
  sqlite3_finalize(st);
  // The CHECK constraint is part of the table: another program cannot store a fourth kind.
  EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES ('x', 'bool', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(PreferenceStore, LaunchesOpeningANewFileAtOnceAllKeepTheFile) {
  // Several games started together on a new data folder race to create the table; none may lose
  // the race and fall back to a store in memory, whose values would be gone at exit.
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    constexpr int kLaunches = 6;
    std::vector<std::thread> launches;
    // The threads raise this counter at the same time, hence the atomic. A launch counts only if
    // its store is on disk and its write succeeded.
    std::atomic<int> persistent{0};
    for (int i = 0; i < kLaunches; ++i)
      launches.emplace_back([&, i] {
        PreferenceStore s(dir / "prefs.db");
        if (s.persistent() && s.setInt("launch" + std::to_string(i), i)) ++persistent;
      });
    // Joining also means that each thread's store has been destroyed before the file is checked.
    for (auto& t : launches) t.join();
    EXPECT_EQ(persistent.load(), kLaunches);
    // Finding the six keys in one file proves that the launches shared it and none replaced
    // another's file.
    PreferenceStore after(dir / "prefs.db");
    for (int i = 0; i < kLaunches; ++i) EXPECT_TRUE(after.hasKey("launch" + std::to_string(i))) << i;
    EXPECT_TRUE(after.movedAside().empty());
  }
}

TEST(PreferenceStore, AbsentKeysGiveZeroOrTheFallback) {
  PreferenceStore s(":memory:");
  EXPECT_FALSE(s.hasKey("total_score"));
  EXPECT_EQ(s.getInt("total_score"), 0);
  EXPECT_EQ(s.getFloat("size_editor0"), 0.0f);
  EXPECT_EQ(s.getString("SLanguageL"), "");
  // A fallback other than zero is returned as given, so a caller can tell an absent key from a
  // stored 0.
  EXPECT_EQ(s.getInt("amount_button", -1), -1);
  EXPECT_EQ(s.getFloat("size_editor0", 1.0f), 1.0f);
  EXPECT_FALSE(s.get("x").has_value());
  EXPECT_TRUE(s.all().empty());
}

TEST(PreferenceStore, KindMismatchBehavesAsAbsentAndWarnsWithTheKey) {
  PreferenceStore s(":memory:");
  s.setInt("open_cars", 5);
  s.setFloat("pos_market_save", -12.5f);
  s.setString("SLanguageL", "RU");
  // The capture starts after the writes, so the expected 4 warnings belong to the four mismatching
  // reads below, one for each.
  Log::Capture log;
  EXPECT_EQ(s.getFloat("open_cars"), 0.0f);
  EXPECT_EQ(s.getString("open_cars", "fb"), "fb");
  EXPECT_EQ(s.getInt("pos_market_save"), 0);
  EXPECT_EQ(s.getInt("SLanguageL", 7), 7);
  EXPECT_EQ(log.count(LogLevel::Warning), 4);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"open_cars\""));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"pos_market_save\""));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"SLanguageL\""));
  // The mismatching reads changed nothing.
  EXPECT_TRUE(s.hasKey("open_cars"));
  EXPECT_EQ(s.getInt("open_cars"), 5);
  log.clear();
  EXPECT_EQ(s.getInt("open_cars"), 5);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
  // A write of another kind replaces the key's kind.
  s.setString("open_cars", "six");
  EXPECT_EQ(s.get("open_cars")->kind, PrefKind::String);
}

TEST(PreferenceStore, RefusesNaNAndEmptyKeysWithoutTouchingTheOldValue) {
  PreferenceStore s(":memory:");
  s.setFloat("size_editor1", 2.0f);
  Log::Capture log;
  // The refusal must happen before anything is stored, so the earlier 2.0 stays readable.
  EXPECT_FALSE(s.setFloat("size_editor1", std::nanf("")));
  EXPECT_EQ(s.getFloat("size_editor1"), 2.0f);
  EXPECT_FALSE(s.setInt("", 1));
  EXPECT_FALSE(s.hasKey(""));
  // Two errors: one for NaN and one for writing the empty key. Asking hasKey about the empty key
  // logs none.
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllPersist) {
  TempDir dir;
  {
    PreferenceStore s(dir / "prefs.db");
    s.setInt("days", 4);
    s.setInt("race", 1);
    s.setFloat("pos_market_save", 10.0f);
    EXPECT_TRUE(s.deleteKey("pos_market_save"));
    // Deleting a key that does not exist counts as success, because the wanted state is already
    // reached.
    EXPECT_TRUE(s.deleteKey("never_there"));
    EXPECT_FALSE(s.hasKey("pos_market_save"));
  }
  {
    PreferenceStore s(dir / "prefs.db");
    // Three keys were written and one deleted; days and race remain after reopening.
    EXPECT_EQ(s.all().size(), 2u);
    EXPECT_FALSE(s.hasKey("pos_market_save"));
    EXPECT_TRUE(s.deleteAll());
    EXPECT_TRUE(s.all().empty());
    s.setInt("after", 1);  // the store still works after clearing
  }
  PreferenceStore s(dir / "prefs.db");
  ASSERT_EQ(s.all().size(), 1u);
  EXPECT_EQ(s.getInt("after"), 1);
  EXPECT_FALSE(s.hasKey("days"));
}

TEST(PreferenceStore, AllListsTypedValuesSortedByKey) {
  // Keys are written as b, c, a so that insertion order cannot pass for sorted order.
  PreferenceStore s(":memory:");
  s.setString("b", "x");
  s.setFloat("c", 1.5f);
  s.setInt("a", -3);
  auto all = s.all();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "a");
  EXPECT_EQ(all[0].second.kind, PrefKind::Int);
  EXPECT_EQ(all[0].second.asInt(), -3);
  EXPECT_EQ(all[1].first, "b");
  EXPECT_EQ(all[1].second.asString(), "x");
  EXPECT_EQ(all[2].first, "c");
  EXPECT_EQ(all[2].second.asFloat(), 1.5f);
}

TEST(PreferenceStore, SqlLookingKeysAndValuesAreStoredLiterally) {
  TempDir dir;
  // Quotes, comment marks, wildcards and a parameter marker do harm only if a key or value is
  // pasted into SQL text or matched as a pattern.
  const std::vector<std::string> texts = {"'; DROP TABLE prefs; --", "\" OR 1=1 --", "a' OR 'a'='a", "%", "_",
                                          "?1", "Robert'); DELETE FROM prefs;--", "x\\'y"};
  {
    PreferenceStore s(dir / "prefs.db");
    s.setInt("keep", 7);
    for (size_t i = 0; i < texts.size(); ++i) {
      // Each text serves as a key whose value is the next text, the last one wrapping round to the
      // first, so every string is tried as key and as value.
      s.setString(texts[i], texts[(i + 1) % texts.size()]);
      s.setString("v" + std::to_string(i), texts[i]);
    }
  }
  PreferenceStore s(dir / "prefs.db");
  EXPECT_EQ(s.getInt("keep"), 7);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(s.getString(texts[i]), texts[(i + 1) % texts.size()]) << texts[i];
    EXPECT_EQ(s.getString("v" + std::to_string(i)), texts[i]);
  }
  // One "keep" plus two rows for each of the 8 texts makes 17; deleting "%" below must leave 16.
  EXPECT_EQ(s.all().size(), 1 + 2 * texts.size());
  s.deleteKey("%");  // a pattern character deletes only its own key
  EXPECT_EQ(s.all().size(), 2 * texts.size());
}

// Files that are not a store: each is moved aside byte for byte and a fresh store starts.
TEST(PreferenceStore, InvalidFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [](const auto& p) { test::spit(p, std::string(5000, '\x5a') + "not sqlite at all"); }},
      {"text file", [](const auto& p) { test::spit(p, "{\"total_score\": 100}\n"); }},
      {"wrong schema", [](const auto& p) { execOn(p, "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('a','b');"); }},
      {"no prefs table", [](const auto& p) { execOn(p, "CREATE TABLE scores(x INTEGER);"); }},
      {"damaged pages",
       [](const auto& p) {
         {
           // The batch puts the 2000 writes into one transaction. Being declared after the store
           // it is destroyed first, so it commits while the store is still open.
           PreferenceStore s(p);
           PreferenceStore::Batch b(s);
           for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         // Recent writes may still sit in the WAL file; the checkpoint moves them into the main
         // file, which is the only one read and damaged below.
         execOn(p, "PRAGMA wal_checkpoint(TRUNCATE);");
         std::string bytes = test::slurp(p);
         ASSERT_GT(bytes.size(), 20000u);
         // The first 4096 bytes stay intact, so the file still begins with a proper SQLite header
         // and the store has to look deeper than that to notice the damage.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         test::spit(p, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto file = dir / "prefs.db";
    c.make(file);
    // Taken before the store opens the file, to compare with the moved copy later.
    std::string original = test::slurp(file);
    Log::Capture log;
    {
      PreferenceStore s(file);
      ASSERT_TRUE(s.persistent());
      EXPECT_TRUE(log.contains(LogLevel::Error, "not a valid store"));
      EXPECT_TRUE(log.contains(LogLevel::Error, "moved"));
      ASSERT_FALSE(s.movedAside().empty());
      EXPECT_EQ(s.movedAside().parent_path(), dir.path());
      EXPECT_EQ(s.movedAside().filename().string().rfind("prefs.db.bad-", 0), 0u) << s.movedAside();
      EXPECT_TRUE(test::slurp(s.movedAside()) == original) << "the moved file was changed";
      EXPECT_TRUE(s.all().empty());
      s.setInt("fresh", 1);
    }
    // Opening again must find the fresh store valid: the value is there, nothing more is moved and
    // there is still just one file set aside.
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("fresh"), 1);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(filesIn(dir.path(), "prefs.db.bad-").size(), 1u);
  }
}

TEST(PreferenceStore, EmptyFileIsAFreshStoreNotABadOne) {
  TempDir dir;
  // SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue and no
  // reason to move it.
  test::spit(dir / "prefs.db", "");
  PreferenceStore s(dir / "prefs.db");
  EXPECT_TRUE(s.persistent());
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_TRUE(filesIn(dir.path(), "prefs.db.bad-").empty());
}

TEST(PreferenceStore, TwoBadFilesInOneSecondGetTwoNames) {
  TempDir dir;
  // The two passes normally fall within the same second. If the names were built from the time
  // alone, the second bad file could overwrite the first; both must remain.
  for (int i = 0; i < 2; ++i) {
    test::spit(dir / "prefs.db", "garbage number " + std::to_string(i) + std::string(200, '!'));
    PreferenceStore s(dir / "prefs.db");
  }
  EXPECT_EQ(filesIn(dir.path(), "prefs.db.bad-").size(), 2u);
}

TEST(PreferenceStore, UnopenablePathFallsBackToMemoryAndCreatesNothing) {
  TempDir dir;
  Log::Capture log;
  // The folder is missing and is not created. The store still works for this run, with ok() true
  // and persistent() false, and the log says that values are kept in memory.
  PreferenceStore s(dir / "missing-folder" / "prefs.db");
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.contains(LogLevel::Error, "in memory"));
  EXPECT_TRUE(s.setInt("days", 2));
  EXPECT_EQ(s.getInt("days"), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing-folder"));
}

TEST(PreferenceStore, BatchCommitsAtScopeEndAndNestedBatchesFoldIntoTheOuter) {
  TempDir dir;
  PreferenceStore writer(dir / "prefs.db");
  PreferenceStore reader(dir / "prefs.db");  // a second connection sees only committed writes
  {
    // Only the outermost batch commits. The inner one ends first, yet the reader sees neither key
    // until the outer scope closes.
    PreferenceStore::Batch outer(writer);
    writer.setInt("total_score", 100);
    {
      PreferenceStore::Batch inner(writer);
      writer.setInt("days", 2);
    }
    EXPECT_EQ(writer.getInt("days"), 2);  // visible inside
    EXPECT_FALSE(reader.hasKey("days"));  // the inner end did not commit
    EXPECT_FALSE(reader.hasKey("total_score"));
  }
  EXPECT_EQ(reader.getInt("total_score"), 100);
  EXPECT_EQ(reader.getInt("days"), 2);

  // This batch is committed by hand before its scope ends. Afterwards it no longer holds a
  // transaction, so later writes reach the reader at once although the object still exists.
  PreferenceStore::Batch early(writer);
  writer.setInt("killed_zombies", 9);
  EXPECT_TRUE(early.commit());
  EXPECT_EQ(reader.getInt("killed_zombies"), 9);
  EXPECT_TRUE(early.commit());  // a second commit does nothing
  writer.setInt("after", 1);    // autocommit again
  EXPECT_EQ(reader.getInt("after"), 1);
}

[[noreturn]] void hang() {
  // pause returns whenever a signal handler has run, so it is called in a loop.
  for (;;) pause();
}

// Forks a writer, lets it reach a point, kills it with SIGKILL and returns. The child reports each
// step it has finished through a pipe.
void killChildAfter(const std::function<void(int reportFd)>& child, int stepsToWait) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    Log::setEcho(false);
    child(fds[1]);
    // Reached when the child function returns. The process then waits to be killed and never goes
    // on into the parent's test code.
    hang();
  }
  // The parent has to close its copy of the write end. Otherwise a dead child would not produce
  // end of file, and the read below would block for ever instead of returning 0 and failing the
  // test.
  close(fds[1]);
  for (int i = 0; i < stepsToWait; ++i) {
    char c;
    ASSERT_EQ(read(fds[0], &c, 1), 1) << "the writer died early";
  }
  // SIGKILL cannot be caught, so no destructor or cleanup runs in the child from here on.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Confirms that the kill ended the child, and not an exit of its own.
  EXPECT_TRUE(WIFSIGNALED(status));
  close(fds[0]);
}

void report(int fd) {
  char c = 'x';
  // If the step cannot be reported the child ends, which the parent notices as end of file.
  if (write(fd, &c, 1) != 1) _exit(3);
}

TEST(PreferenceStore, KilledInsideABatchLeavesNoneOfItAndKeepsEarlierSets) {
  TempDir dir;
  auto file = dir / "prefs.db";
  killChildAfter(
      [&](int fd) {
        PreferenceStore s(file);
        // These two writes are outside any batch and are committed one by one, before the first
        // report.
        s.setInt("total_score", 50);
        s.setInt("days", 1);
        report(fd);
        PreferenceStore::Batch batch(s);
        s.setInt("total_score", 999);
        for (int i = 0; i < 200; ++i) s.setInt("batch" + std::to_string(i), i);
        s.deleteKey("days");
        report(fd);  // the batch is written but not committed
        hang();      // inside the batch's scope, so its end never runs
      },
      2);
  PreferenceStore s(file);
  EXPECT_TRUE(s.movedAside().empty());
  // The batch had set 999 and deleted days; the old 50 and 1 show that overwriting and deleting
  // are undone as well as the 200 new keys.
  EXPECT_EQ(s.getInt("total_score"), 50);
  EXPECT_EQ(s.getInt("days"), 1);
  for (int i = 0; i < 200; ++i) ASSERT_FALSE(s.hasKey("batch" + std::to_string(i))) << i;
  EXPECT_EQ(s.all().size(), 2u);
}

TEST(PreferenceStore, KilledAfterABatchKeepsAllOfIt) {
  TempDir dir;
  auto file = dir / "prefs.db";
  killChildAfter(
      [&](int fd) {
        PreferenceStore s(file);
        {
          PreferenceStore::Batch batch(s);
          for (int i = 0; i < 200; ++i) s.setInt("batch" + std::to_string(i), i);
        }
        s.setFloat("pos_market_save", -7.25f);
        // Sent while the store is still in scope, so the kill may strike before it is closed.
        // Committed data must therefore not depend on an orderly close.
        report(fd);
      },
      1);
  PreferenceStore s(file);
  // The fallback of -1 is never a stored value, so a lost batch0 cannot pass for its real value 0.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(s.getInt("batch" + std::to_string(i), -1), i);
  EXPECT_EQ(s.getFloat("pos_market_save"), -7.25f);
}

TEST(PreferenceStore, HandEditedRowsThatCannotBeReadFallBack) {
  TempDir dir;
  { PreferenceStore s(dir / "prefs.db"); s.setInt("ok", 1); }
  // The table accepts these rows because their kinds are permitted, but the values do not fit:
  // 9999999999 exceeds the int32 maximum of 2147483647, 'abc' is no number, and 1e300 is beyond
  // the float range.
  execOn(dir / "prefs.db",
         "INSERT INTO prefs VALUES ('big', 'int', 9999999999); INSERT INTO prefs VALUES ('txt', 'int', 'abc');"
         "INSERT INTO prefs VALUES ('huge', 'float', 1e300);");
  PreferenceStore s(dir / "prefs.db");
  Log::Capture log;
  // An unreadable value acts like an absent key: the caller gets the fallback and the log gets a
  // warning, with no clamping or truncation.
  EXPECT_EQ(s.getInt("big", 3), 3);
  EXPECT_EQ(s.getInt("txt", 4), 4);
  EXPECT_EQ(s.getFloat("huge", 1.0f), 1.0f);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"big\""));
  auto all = s.all();
  ASSERT_EQ(all.size(), 1u);  // unreadable rows are left out of the listing
  EXPECT_EQ(all[0].first, "ok");
}

}  // namespace
}  // namespace um

namespace um {
namespace {

// A disk that fills up in the middle of a batch (here: the file size limit) must not leave part of
// the batch behind, whether SQLite rolls back one statement or the whole transaction.
TEST(PreferenceStore, BatchThatRunsOutOfDiskLeavesNoneOfIt) {
  TempDir dir;
  auto file = dir / "prefs.db";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // With the signal ignored, a write past the limit returns an error to SQLite instead of ending
    // the process.
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore s(file);
    // Committed before the limit is set, so it must survive whatever happens to the batch.
    s.setInt("before", 1);
    // The limit is 524288 bytes, while the batch tries to store 6000 strings of 1000 bytes, so it
    // must fail partway.
    rlimit limit{512 * 1024, 512 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool allWritten = true;
    bool committed;
    {
      PreferenceStore::Batch batch(s);
      // &= always evaluates its right side, so the loop keeps writing after the first failure, as
      // a caller that ignores results would.
      for (int i = 0; i < 6000; ++i) allWritten &= s.setString("big" + std::to_string(i), std::string(1000, 'b'));
      // If SQLite has already rolled back the whole transaction, this small write could succeed on
      // its own and leave a piece of the batch behind. The store has to prevent that, and the
      // parent checks for the key.
      allWritten &= s.setInt("after_failure", 1);
      committed = batch.commit();
    }
    // Code 1 means that the writes and the commit all claimed success. _exit also skips the
    // store's destructor, so the file stays as the failed batch left it.
    _exit(allWritten && committed ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the batch claimed success";
  PreferenceStore s(file);
  EXPECT_EQ(s.getInt("before"), 1);
  EXPECT_FALSE(s.hasKey("after_failure"));
  // The first and the last key of the batch are named for a clear message; the total of 1 below
  // rules out the keys between them.
  EXPECT_FALSE(s.hasKey("big0"));
  EXPECT_FALSE(s.hasKey("big5999"));
  EXPECT_EQ(s.all().size(), 1u);
}

}  // namespace
}  // namespace um
