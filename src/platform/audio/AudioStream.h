#pragma once
// AudioStream: reads a clip's samples a chunk at a time, from a sound cache file (ClipCache) or from
// samples in memory, for a voice that plays through queued buffers.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace um {

class AudioStream {
 public:
  // A cache file of `frames` frames of `channels` channels (its header already checked).
  static std::unique_ptr<AudioStream> open(const std::filesystem::path& file, int channels, int frames);
  AudioStream(std::shared_ptr<const std::vector<int16_t>> samples, int channels);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Up to `frames` frames from the position on into `out` (frames * channels samples); fewer at the
  // end (0 there), or on a read error, which is logged once and ends the stream.
  int read(int16_t* out, int frames);
  void seek(int frame);
  int position() const { return pos_; }
  bool failed() const { return failed_; }
  int frames() const { return frames_; }

 private:
  AudioStream() = default;
  std::FILE* file_ = nullptr;
  std::shared_ptr<const std::vector<int16_t>> samples_;
  std::vector<uint8_t> bytes_;
  int channels_ = 1;
  int frames_ = 0;
  int pos_ = 0;
  bool seekNeeded_ = true;
  bool failed_ = false;
};

}  // namespace um
