#pragma once
// What the harnesses share: the fuzzer's bytes as text, a scratch folder for readers of files, and a
// log that keeps quiet (a refused input logs one line; at thousands of inputs a second that is noise).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace um::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One folder per harness process, made on first use and removed at exit; in memory where the
// system has such a folder, since rewriting a file on a disk waits for the disk at every input.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    std::string pattern = (base / "um-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const std::filesystem::path& scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

// A plain write: the game's atomic write waits for the disk, which would make every input slow.
inline std::filesystem::path writeScratch(const std::string& name, std::string_view bytes) {
  std::filesystem::path p = scratch() / name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
  return p;
}

// Refused inputs log a line each; thousands a second would bury the fuzzer's own report.
inline void quiet() {
  static const bool once = [] {
    Log::setEcho(false);
    return true;
  }();
  (void)once;
}

// A refusal says what is wrong in a few words; it never carries the input back.
inline void checkShortError(const std::string& error) {
  if (error.size() > 400) std::abort();
}

}  // namespace um::fuzz
