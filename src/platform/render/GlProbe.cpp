/*
 * Decides between hardware and software rendering by asking a child process for the OpenGL
 * renderer's name. decide() describes the setup as a key, takes the stored verdict if its key
 * matches, and otherwise runs the probe, classifies its answer and stores the result. probeMain()
 * is the child's side: it prints the one line that classify() accepts, and both share the prefix
 * and the name limit. A failed probe stores nothing, so the next call asks again.
 */
#include "platform/render/GlProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

// Passed on to the child, so that it sees the same display and Mesa switches as setupKey() does.
extern char** environ;

namespace um::glprobe {

namespace {

// probeMain() cuts the name to this and classify() refuses a longer one. Prefix, name and newline
// make at most 10 + 256 + 1 = 267 bytes, within kMaxAnswer.
constexpr size_t kMaxName = 256;
constexpr size_t kMaxKey = 1024;
constexpr size_t kMaxStored = 4096;
constexpr std::string_view kPrefix = "renderer: ";

// A newline fails the test too, so an answer of several lines is refused.
bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Bounded and on one line, whatever the environment held.
std::string clean(std::string_view s, size_t max) {
  std::string out(s.substr(0, max));
  for (char& c : out)
    if (c < 0x20 || c > 0x7e) c = '?';
  return out;
}

}  // namespace

std::optional<Verdict> classify(std::string_view output) {
  // The closing newline shows that the line arrived whole; an answer cut short has none.
  if (output.size() > kMaxAnswer || !output.ends_with('\n')) return std::nullopt;
  output.remove_suffix(1);
  if (!output.starts_with(kPrefix)) return std::nullopt;
  std::string_view name = output.substr(kPrefix.size());
  if (name.empty() || name.size() > kMaxName || !printable(name)) return std::nullopt;
  // A part of the name is enough, so "llvmpipe (LLVM, 256 bits)" is Software. A name with none of
  // these counts as Hardware.
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (name.find(cpu) != std::string_view::npos) return Verdict::Software;
  return Verdict::Hardware;
}

std::optional<std::string> run(const std::string& exe, const std::vector<std::string>& args,
                               std::chrono::milliseconds timeout) {
  int fds[2];
  // Both ends close themselves when the child starts its program; the copy made on its standard
  // output does not, and is the one it writes to.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  // The pointers lead into args, which must stay unchanged until the spawn has returned.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's writing end has to go, or read() would never report the end of the output.
  close(fds[1]);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    close(fds[0]);
    Log::warning("render: cannot start the OpenGL probe: ", std::strerror(spawned));
    return std::nullopt;
  }
  std::string out;
  bool overflow = false, timedOut = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Measured again on each turn, so neither signals nor an answer in small pieces extend the
    // deadline. Less than a millisecond left rounds to 0 and counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      // Zero means the time ran out; a negative result is an error of poll() and gets no timeout
      // warning.
      timedOut = ready == 0;
      break;
    }
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the probe closed its output: it is exiting
    out.append(buf, static_cast<size_t>(n));
    // Checked after each piece of up to 256 bytes, so the string holds at most 768.
    if (out.size() > kMaxAnswer) {
      overflow = true;
      break;
    }
  }
  close(fds[0]);
  // A probe that overran its time or its size is not waited for any longer.
  if (timedOut || overflow) kill(pid, SIGKILL);
  int status = 0;
  // Collects the child's status, also after a kill, so that no zombie remains; a signal only
  // repeats the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) Log::warning("render: the OpenGL probe did not answer in ", timeout.count(), " ms");
  if (overflow) Log::warning("render: the OpenGL probe said more than ", kMaxAnswer, " bytes");
  // Output counts only with exit status 0, which probeMain() returns once the name is printed and
  // flushed.
  if (timedOut || overflow || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Gives one printable line such as "display=:0;dri=card0,renderD128,;" followed by each library
// found as path=size@time. Staying on one line matters, since readStored() expects the verdict on
// the next.
std::string setupKey() {
  std::string key = "display=";
  if (const char* d = std::getenv("DISPLAY")) key += clean(d, 128);
  // Mesa's own switches change which driver draws.
  for (const char* var : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE"})
    if (const char* v = std::getenv(var)) key += std::string(";") + var + "=" + clean(v, 64);
  // A GPU added or taken away shows as its device nodes; a driver updated as its library.
  std::vector<std::string> nodes;
  // With the error code a missing /dev/dri does not throw; it just leaves the list empty.
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end && nodes.size() < 16; it.increment(ec))
    nodes.push_back(clean(it->path().filename().string(), 32));
  // Directory order is not fixed, so without sorting the same devices could give different keys.
  std::sort(nodes.begin(), nodes.end());
  key += ";dri=";
  for (const std::string& n : nodes) key += n + ",";
  for (const char* lib : {"/usr/lib/x86_64-linux-gnu/libGL.so.1", "/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0",
                          "/usr/lib/aarch64-linux-gnu/libGL.so.1", "/usr/lib/libGL.so.1", "/usr/lib64/libGL.so.1"}) {
    struct stat st {};
    if (stat(lib, &st) == 0)
      key += ";" + std::string(lib) + "=" + std::to_string(st.st_size) + "@" + std::to_string(st.st_mtime);
  }
  return clean(key, kMaxKey);
}

std::optional<Verdict> readStored(const std::filesystem::path& file, std::string_view key) {
  auto text = readTextFile(file, kMaxStored);
  if (!text) return std::nullopt;
  const std::string& t = text.value();
  // Including the line break and "verdict=" makes the whole key match, not just its beginning.
  const std::string expected = "key=" + std::string(key) + "\nverdict=";
  // Another key is the normal sign of a changed setup and passes without a warning.
  if (!t.starts_with(expected)) return std::nullopt;
  const std::string_view verdict = std::string_view(t).substr(expected.size());
  if (verdict == "software\n") return Verdict::Software;
  if (verdict == "hardware\n") return Verdict::Hardware;
  Log::warning("render: ", file.string(), " holds no verdict; asking OpenGL again");
  return std::nullopt;
}

void store(const std::filesystem::path& file, std::string_view key, Verdict verdict) {
  const std::string text = "key=" + std::string(key) + "\nverdict=" +
                           (verdict == Verdict::Software ? "software" : "hardware") + "\n";
  (void)writeFileAtomic(file, text);  // logged there; the next launch probes again
}

std::optional<Verdict> decide(const std::filesystem::path& file, const std::string& probeExe,
                              const std::vector<std::string>& probeArgs, std::chrono::milliseconds timeout) {
  const std::string key = setupKey();
  if (auto stored = readStored(file, key)) return stored;
  auto answer = run(probeExe, probeArgs, timeout);
  auto verdict = answer ? classify(*answer) : std::nullopt;
  if (answer && !verdict) Log::warning("render: the OpenGL probe's answer is not one it gives; keeping OpenGL");
  // Only a definite verdict is stored; a timeout must not settle the matter for later launches.
  if (verdict) store(file, key, *verdict);
  return verdict;
}

int probeMain() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Stays 1 through each failure below, which makes run() discard the output.
  int status = 1;
  if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext gl = SDL_GL_CreateContext(w)) {
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const char* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
      if (name && *name) {
        // clean() replaces odd bytes with '?' and cuts the length, so the name passes the checks
        // in classify().
        std::printf("%.*s%s\n", static_cast<int>(kPrefix.size()), kPrefix.data(), clean(name, kMaxName).c_str());
        // Flushed here so that a failed write shows in the exit status.
        status = std::fflush(stdout) == 0 ? 0 : 1;
      }
      SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(w);
  }
  SDL_Quit();
  return status;
}

}  // namespace um::glprobe
