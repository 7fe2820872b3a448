#pragma once
// ClipCache: made samples of streamed clips kept in files in a folder (the data folder's sounds/),
// so a long track is synthesised once, not on every launch, and can be read a chunk at a time.
//
// A file is the clip's samples, 16-bit little-endian, after a header that names what they are:
// channels, rate, frames, the maker's version and a checksum of the samples. A file whose header
// names other samples is stale; one that is cut short, too long or whose samples fail the checksum
// is corrupt. Either is made again (with a logged warning or error), never trusted: nothing from
// the file decides how much is read or allocated.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace um {

class AudioClip;

class ClipCache {
 public:
  enum class State { Valid, Missing, Stale, Corrupt };
  static constexpr size_t kHeaderBytes = 40;

  explicit ClipCache(std::filesystem::path folder);

  // The clip's file; empty for a name that is not a plain file name.
  std::filesystem::path pathFor(const AudioClip& clip) const;
  State check(const AudioClip& clip) const;

  // Where the clip's samples can be streamed from: a valid cache file (made now when missing, stale
  // or corrupt), or, when no file can be written, the samples themselves.
  struct Source {
    std::filesystem::path file;
    std::shared_ptr<const std::vector<int16_t>> samples;
  };
  Source ensure(const AudioClip& clip) const;

  // The header a file of this clip starts with (checksum of `samples`).
  static std::vector<uint8_t> header(const AudioClip& clip, const std::vector<int16_t>& samples);

 private:
  std::filesystem::path folder_;
};

}  // namespace um
