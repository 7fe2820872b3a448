// The JSON and XML helpers under hostile input: every reader built on them inherits these limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Xml.h"

namespace um {
namespace {

using test::TempDir;

// n must not be negative: the cast to size_t would turn it into a huge reservation.
std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One input with its expected outcome. error is read through its first character, so it must point
// to a string, never be null.
struct Hostile {
  const char* name;
  std::string text;
  const char* error;  // empty: accepted
};

TEST(HostileJson, DeepHugeAndOddDocumentsAreRefusedWithAShortError) {
  // The token is 100000 characters long, so an error that quoted it would break the 300-character
  // bound checked below.
  const std::string longToken = "[\"" + std::string(100000, 'x');  // unterminated: the parser stops in it
  // 64 levels pass and 65 fail, which pins the limit exactly. The string cases hold far more than
  // 64 brackets, so they pass only if the depth count skips strings and understands an escaped
  // quote. The 70 unclosed brackets must be reported as nesting, which shows that depth is judged
  // before the missing ends are. 9u << 20 is 9437184 bytes, above the default size limit.
  const Hostile cases[] = {
      {"deep arrays", repeat("[", 100000) + repeat("]", 100000), "nested deeper than 64 levels"},
      {"deep objects", repeat("{\"a\":", 40000) + "1" + repeat("}", 40000), "nested deeper than 64 levels"},
      {"just past the limit", repeat("[", 65) + repeat("]", 65), "nested deeper than 64 levels"},
      {"at the limit", repeat("[", 64) + repeat("]", 64), ""},
      {"brackets in strings do not count", "[\"" + repeat("[{", 1000) + "\"]", ""},
      {"an escaped quote keeps the string open", "[\"\\\"" + repeat("[", 100) + "\"]", ""},
      {"too large", "[" + std::string(9u << 20, ' ') + "]", "larger than"},
      {"a long bad token", longToken, "parse error"},
      {"number overflow", "[1e400]", "number overflow"},
      {"unclosed deep", repeat("[", 70), "nested deeper"},
  };
  for (const Hostile& c : cases) {
    auto r = parseJson(c.text);
    if (!*c.error) {
      EXPECT_TRUE(r) << c.name << ": " << r.error();
      continue;
    }
    ASSERT_FALSE(r) << c.name;
    // The message is cut to 200 characters here so that a failing test does not print a huge
    // document.
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error().substr(0, 200);
    EXPECT_LT(r.error().size(), 300u) << c.name << ": the error quotes the text back";
  }
}

TEST(HostileXml, DeepAndHugeDocumentsAreRefused) {
  // Depth counts open elements, not their number: 20000 siblings of 22 bytes each sit at level two
  // and pass. Text inside the 64th element adds no level. The entity case asks only that the
  // document is accepted.
  const Hostile cases[] = {
      {"deep elements", repeat("<a>", 100000) + repeat("</a>", 100000), "nested deeper than 64 levels"},
      {"just past the limit", repeat("<a>", 65) + repeat("</a>", 65), "nested deeper than 64 levels"},
      {"at the limit, with text inside", repeat("<a>", 64) + "word" + repeat("</a>", 64), ""},
      {"wide is fine", "<Data>" + repeat("<EN Key=\"k\" Word=\"w\"/>", 20000) + "</Data>", ""},
      {"too large", "<Data>" + std::string(9u << 20, ' ') + "</Data>", "larger than"},
      {"an entity that is not defined", "<!DOCTYPE d [<!ENTITY a \"aaaa\">]><d>&a;&a;</d>", ""},
  };
  for (const Hostile& c : cases) {
    auto r = parseXml(c.text);
    if (!*c.error) {
      EXPECT_TRUE(r) << c.name << ": " << r.error();
      continue;
    }
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
  }
}

// A file in the way that is not a file: refused at once (a pipe nobody writes to would block a
// plain read for ever), logged in one line, and left where it is.
TEST(HostileFiles, FoldersPipesAndOversizedFilesAreRefusedWithoutBlocking) {
  TempDir dir;
  // Nothing ever opens this pipe for writing, so a reader that simply opened it would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.xml");
  // One bracket, 2000 spaces and one bracket make 2002 bytes, the size used in the checks below.
  test::spit(dir / "big.json", "[" + std::string(2000, ' ') + "]");
  Log::Capture log;
  auto pipe = readJsonFile(dir / "pipe.json");
  ASSERT_FALSE(pipe);
  EXPECT_NE(pipe.error().find("not a regular file"), std::string::npos) << pipe.error();
  auto folder = readXmlFile(dir / "folder.xml");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("folder"), std::string::npos) << folder.error();
  // A caller can pass a tighter limit than the default; the error then names that limit, here 1000
  // bytes.
  auto big = readJsonFile(dir / "big.json", {1000, 64});
  ASSERT_FALSE(big);
  EXPECT_NE(big.error().find("larger than 1000 bytes"), std::string::npos) << big.error();
  // Each of the three refusals logs exactly one error. The count comes before the readBinaryFile
  // calls, so these cannot affect it.
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.json"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.xml"));
  EXPECT_EQ(std::filesystem::file_size(dir / "big.json"), 2002u);
  // The limit is inclusive: a file of 2002 bytes passes with a limit of 2002 and fails with 2001.
  EXPECT_TRUE(readBinaryFile(dir / "big.json", 2002));
  EXPECT_FALSE(readBinaryFile(dir / "big.json", 2001));
}

}  // namespace
}  // namespace um
