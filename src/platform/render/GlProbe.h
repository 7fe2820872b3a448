#pragma once
// Which renderer a window should use, asked without loading OpenGL into the game. Mesa's software
// OpenGL (llvmpipe, softpipe) is slower than drawing in software ourselves, but telling it apart
// needs a GL context, and a context maps the whole driver (for llvmpipe, all of LLVM) into the
// process for good. So the game runs itself as a short-lived probe (the fixed flag kProbeFlag, no
// other argument) that opens a hidden GL window, prints the renderer's name and exits; the game reads
// that answer through a pipe, bounded in size and time. The verdict is kept in the data folder with
// what it was found on (the display, the GPU devices, the GL library), so later launches on the same
// setup decide at once and a changed setup is probed again.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace um::glprobe {

inline constexpr const char* kProbeFlag = "--gl-probe";
inline constexpr std::chrono::milliseconds kTimeout{3000};
inline constexpr size_t kMaxAnswer = 512;  // a probe's whole output

enum class Verdict { Hardware, Software };

// The verdict in a probe's output ("renderer: NAME" on one line of printable text), or none for
// anything else: empty, too long, other lines, control bytes.
std::optional<Verdict> classify(std::string_view output);

// Runs exe with args (args[0] included) and returns what it printed, or none when it could not be
// started, printed more than kMaxAnswer, did not exit with 0 within the timeout (it is then killed).
std::optional<std::string> run(const std::string& exe, const std::vector<std::string>& args,
                               std::chrono::milliseconds timeout);

// What a stored verdict holds for: the display, the GPU device nodes, and the GL library's identity.
std::string setupKey();

// The stored verdict when the file is well formed and its key is this one; none otherwise.
std::optional<Verdict> readStored(const std::filesystem::path& file, std::string_view key);
void store(const std::filesystem::path& file, std::string_view key, Verdict verdict);

// The window's renderer for this setup: the stored verdict, or else the probe's (then stored), or
// none when the probe failed or hung (the caller keeps OpenGL). probeExe/probeArgs run the probe.
std::optional<Verdict> decide(const std::filesystem::path& file, const std::string& probeExe,
                              const std::vector<std::string>& probeArgs,
                              std::chrono::milliseconds timeout = kTimeout);

// The probe itself, run in the child: prints the renderer's name, returns the exit status.
int probeMain();

}  // namespace um::glprobe
