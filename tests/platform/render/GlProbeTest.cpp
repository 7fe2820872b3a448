// The window's renderer decided outside the game: the probe's answer is read only in its own shape,
// a stored verdict counts only for the setup it was found on, and a probe that fails, hangs or says
// too much leaves OpenGL (nothing stored, so the next launch asks again).
#include "platform/render/GlProbe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/TempDir.h"

namespace um::glprobe {
namespace {

using namespace std::chrono_literals;
using std::nullopt;

using test::spit;
using test::TempDir;

// A probe that runs the given shell text (fixed here, in the test).
std::vector<std::string> shell(const std::string& script) { return {"sh", "-c", script}; }

TEST(GlProbe, ReadsOnlyTheProbesOwnLine) {
  const struct {
    std::string output;
    std::optional<Verdict> want;
  } cases[] = {
      {"renderer: llvmpipe (LLVM 15.0.6, 256 bits)\n", Verdict::Software},
      {"renderer: softpipe\n", Verdict::Software},
      {"renderer: Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)\n", Verdict::Hardware},
      {"renderer: NVIDIA GeForce RTX 3060/PCIe/SSE2\n", Verdict::Hardware},
      {"", nullopt},
      {"renderer: \n", nullopt},
      {"renderer: llvmpipe", nullopt},                      // cut short: no end of line
      {"llvmpipe\n", nullopt},                              // not the probe's shape
      {"renderer: llvmpipe\nrenderer: iris\n", nullopt},    // more than one line
      {"renderer: llvm\x01pipe\n", nullopt},                // control bytes
      {"renderer: " + std::string(300, 'x') + "\n", nullopt},
      {"renderer: " + std::string(kMaxAnswer, 'x') + "llvmpipe\n", nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output.substr(0, 60));
    EXPECT_EQ(classify(c.output), c.want);
  }
}

TEST(GlProbe, AStoredVerdictCountsOnlyWhenWellFormedAndForThisSetup) {
  TempDir dir;
  const auto file = dir / "renderer.txt";
  const std::string key = setupKey();
  EXPECT_EQ(readStored(file, key), nullopt) << "no file yet";
  store(file, key, Verdict::Software);
  EXPECT_EQ(readStored(file, key), Verdict::Software);
  store(file, key, Verdict::Hardware);
  EXPECT_EQ(readStored(file, key), Verdict::Hardware);
  EXPECT_EQ(readStored(file, key + "-another-display"), nullopt) << "found on another setup";

  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"empty", ""},
      {"another setup's", "key=display=:99;dri=card0,\nverdict=software\n"},
      {"unknown verdict", "key=" + key + "\nverdict=fast\n"},
      {"trailing text", "key=" + key + "\nverdict=software\nextra\n"},
      {"no end of line", "key=" + key + "\nverdict=software"},
      {"too large", "key=" + key + "\nverdict=software\n" + std::string(8192, '#')},
      {"binary", std::string("\0\xff\x13key=", 7) + key},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    spit(file, c.text);
    EXPECT_EQ(readStored(file, key), nullopt);
  }
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(readStored(file, key), nullopt) << "a folder in its place";
}

TEST(GlProbe, AValidStoredVerdictIsUsedAndAStaleOneIsProbedAgain) {
  TempDir dir;
  const auto file = dir / "renderer.txt";
  const auto saysSoftware = shell("printf 'renderer: llvmpipe (LLVM 15.0.6, 256 bits)\\n'");
  store(file, setupKey(), Verdict::Hardware);
  EXPECT_EQ(decide(file, "/bin/sh", saysSoftware), Verdict::Hardware) << "the stored verdict, without a probe";

  // Stored on another setup (a driver since updated, another display), or spoilt: the probe decides,
  // and its verdict is what the next launch finds.
  for (const std::string& stale : {std::string("key=display=:7;dri=\nverdict=hardware\n"), std::string("garbage")}) {
    SCOPED_TRACE(stale);
    spit(file, stale);
    EXPECT_EQ(decide(file, "/bin/sh", saysSoftware), Verdict::Software);
    EXPECT_EQ(readStored(file, setupKey()), Verdict::Software);
  }
}

TEST(GlProbe, AProbeThatFailsHangsOrSaysTooMuchGivesNoVerdictAndStoresNothing) {
  const struct {
    const char* what;
    std::string exe;
    std::vector<std::string> args;
  } cases[] = {
      {"exits with an error", "/bin/sh", shell("printf 'renderer: llvmpipe\\n'; exit 1")},
      {"is killed", "/bin/sh", shell("printf 'renderer: llvmpipe\\n'; kill -9 $$")},
      {"hangs", "/bin/sh", shell("printf 'renderer: llvmpipe\\n'; exec sleep 60")},
      {"hangs silent", "/bin/sh", shell("exec sleep 60")},
      {"says too much", "/bin/sh", shell("exec yes 'renderer: llvmpipe'")},
      {"says something else", "/bin/sh", shell("printf 'Segmentation fault\\n'")},
      {"says nothing", "/bin/true", {"true"}},
      {"cannot be started", "/nonexistent/undead-miles", {"undead-miles", kProbeFlag}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir / "renderer.txt";
    EXPECT_EQ(decide(file, c.exe, c.args, 500ms), nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST(GlProbe, RunReturnsWhatTheProbePrinted) {
  EXPECT_EQ(run("/bin/sh", shell("printf 'renderer: iris\\n'"), 5s), "renderer: iris\n");
  EXPECT_EQ(run("/bin/sh", shell("printf 'renderer: iris\\n'; exit 3"), 5s), nullopt);
}

}  // namespace
}  // namespace um::glprobe
