/*
 * Tests the file helpers and the data folder against a real temporary directory. Writes are
 * checked by reading back and by counting directory entries, which exposes leftover temporary
 * files. The failed write runs in a forked child, because the size limit it needs applies to a
 * whole process. The folder tests cover where the root is placed, which names may be used in it
 * and what is logged on refusal; those that change environment variables go through a fixture that
 * restores them.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace um {
namespace {

using test::TempDir;

// Counts direct entries only, folders included, without descending into them.
size_t countFiles(const std::filesystem::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(Files, AtomicWriteReplacesAndReadsBack) {
  TempDir dir;
  auto file = dir / "0PotionData.json";
  ASSERT_TRUE(writeFileAtomic(file, std::string_view("first")));
  ASSERT_TRUE(writeFileAtomic(file, std::string_view("second, longer")));
  auto text = readTextFile(file);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text, "second, longer");
  EXPECT_EQ(countFiles(dir.path()), 1u);  // no temporary file is left behind

  // Zero, line feed and carriage return are the bytes that string handling or newline translation
  // would alter.
  Bytes binary = {0, 255, 10, 13, 0, 1};
  ASSERT_TRUE(writeFileAtomic(dir / "b.bin", binary));
  auto back = readBinaryFile(dir / "b.bin");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, binary);
  // An empty file is a valid result and must not be confused with a failed read.
  ASSERT_TRUE(writeFileAtomic(dir / "empty", std::string_view()));
  EXPECT_EQ(readTextFile(dir / "empty").value(), "");
}

TEST(Files, ReadErrorsSayWhatAndWhere) {
  TempDir dir;
  auto missing = readTextFile(dir / "nope.txt");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("nope.txt"), std::string::npos) << missing.error();
  auto folder = readBinaryFile(dir.path());
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("folder"), std::string::npos) << folder.error();
}

TEST(Files, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  TempDir dir;
  Log::Capture log;
  // Missing parent folders are not created on the way; the count of 0 below confirms it.
  Status s = writeFileAtomic(dir / "no" / "such" / "file.txt", std::string_view("x"));
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.error().empty());
  EXPECT_TRUE(log.contains(LogLevel::Error, "file.txt"));
  EXPECT_EQ(countFiles(dir.path()), 0u);
}

// A write that fails halfway (here: the file size limit, as a full disk would) keeps the old file.
TEST(Files, FailedWriteKeepsTheOldFileWhole) {
  TempDir dir;
  auto file = dir / "Save.xml";
  // 3000 bytes fit under the 4096-byte limit set later, while the replacement of 100000 does not,
  // so the second write breaks off partway.
  const std::string old(3000, 'o');
  ASSERT_TRUE(writeFileAtomic(file, old));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::setEcho(false);
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the process
    // Both the soft and the hard limit drop. An ordinary process cannot raise its hard limit
    // again, one more reason to do this in the child.
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    Status s = writeFileAtomic(file, std::string(100000, 'n'));
    // _exit leaves without running destructors or exit handlers, so the child's copies of dir and
    // of the test framework do no cleanup that belongs to the parent. The code tells the parent
    // which check failed.
    _exit(s.ok() ? 1 : s.error().find("write") != std::string::npos ? 0 : 2);
  }
  int status = 0;
  // Waiting first guarantees that the child has finished with the folder before it is inspected.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success; 2: the error did not say write";
  EXPECT_TRUE(readTextFile(file).value() == old);
  EXPECT_EQ(countFiles(dir.path()), 1u);  // the temporary file was removed
}

TEST(DataFolder, UsesTheOverrideAndCreatesIt) {
  TempDir dir;
  auto folder = DataFolder::open(dir / "a" / "b");
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  EXPECT_EQ(folder->prefsPath(), folder->root() / "prefs.db");
}

// Environment variables are process-wide; this fixture puts them back.
class DataFolderEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // nullopt records that the variable was unset, which differs from set but empty; TearDown
      // needs the difference to choose between setenv and unsetenv.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  // Runs even when an ASSERT ends the test early, so changed variables do not leak into later
  // tests.
  void TearDown() override {
    for (auto& [name, v] : saved_) {
      if (v)
        setenv(name.c_str(), v->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderEnv, DefaultFollowsXdgThenHome) {
  TempDir dir;
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  setenv("HOME", (dir / "home").c_str(), 1);
  EXPECT_EQ(DataFolder::defaultRoot().value(), dir / "xdg" / "undead-miles");
  auto opened = DataFolder::open();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "undead-miles"));

  setenv("XDG_DATA_HOME", "relative/path", 1);  // invalid by the XDG rules: ignored
  EXPECT_EQ(DataFolder::defaultRoot().value(), dir / "home" / ".local" / "share" / "undead-miles");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::defaultRoot().value(), dir / "home" / ".local" / "share" / "undead-miles");
  unsetenv("HOME");
  // With neither variable set there is no place to derive a root from, and the result is an error,
  // not a guess.
  EXPECT_FALSE(DataFolder::defaultRoot());
}

TEST(DataFolder, FileNamesMustStayInsideTheFolder) {
  TempDir dir;
  auto folder = DataFolder::open(dir.path()).value();
  struct Case {
    std::string name;
    bool ok;
  };
  // The rule is stricter than the file system's: a backslash, and two dots anywhere, as in "x..y",
  // are refused too. The last name hides a zero byte, at which a C string would end.
  const std::vector<Case> cases = {
      {"0PotionData.json", true}, {"prefs.db", true},  {"Save.xml", true},     {".hidden", true},
      {"", false},                {".", false},        {"..", false},        {"../prefs.db", false},
      {"a/b", false},             {"/etc/passwd", false}, {"a\\b", false},   {"x..y", false},
      {std::string("a\0b", 3), false},
  };
  Log::Capture log;
  for (const auto& c : cases) {
    auto p = folder.file(c.name);
    EXPECT_EQ(p.ok(), c.ok) << c.name;
    if (p) {
      EXPECT_EQ(p->parent_path(), folder.root()) << c.name;
    }
  }
  // One error is logged for each refused name and none for an accepted one. The count is compared
  // before subfolder runs, so it covers the file calls alone.
  EXPECT_EQ(log.count(LogLevel::Error), std::count_if(cases.begin(), cases.end(), [](auto& c) { return !c.ok; }));
  auto data = folder.subfolder("Data");
  ASSERT_TRUE(data);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Data"));
  EXPECT_EQ(data->file("Save.xml").value(), folder.root() / "Data" / "Save.xml");
  EXPECT_FALSE(folder.subfolder(".."));
}

TEST(DataFolder, AFileInTheWayIsAnError) {
  TempDir dir;
  test::spit(dir / "taken", "x");
  Log::Capture log;
  EXPECT_FALSE(DataFolder::open(dir / "taken"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "taken"));
}

}  // namespace
}  // namespace um
