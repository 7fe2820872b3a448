/*
 * Serves 16-bit frames from one of two backings, a file or a shared sample array, through a single
 * frame position that seek() sets and read() moves on.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>

#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"

namespace um {

std::unique_ptr<AudioStream> AudioStream::open(const std::filesystem::path& file, int channels, int frames) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    Log::error("sound stream: cannot open ", file.string());
    return nullptr;
  }
  std::unique_ptr<AudioStream> s(new AudioStream());
  s->file_ = f;
  s->channels_ = std::max(1, channels);
  s->frames_ = std::max(0, frames);
  return s;
}

AudioStream::AudioStream(std::shared_ptr<const std::vector<int16_t>> samples, int channels)
    : samples_(std::move(samples)), channels_(std::max(1, channels)) {
  // Counts whole frames only: 5 stereo samples make 2 frames.
  frames_ = samples_ ? static_cast<int>(samples_->size() / static_cast<size_t>(channels_)) : 0;
}

AudioStream::~AudioStream() {
  if (file_) std::fclose(file_);
}

void AudioStream::seek(int frame) {
  pos_ = std::clamp(frame, 0, frames_);
  // The file itself is moved by the next read(); the flag starts out true, so a first read skips
  // the header too.
  seekNeeded_ = true;
}

int AudioStream::read(int16_t* out, int frames) {
  int n = std::clamp(frames, 0, frames_ - pos_);
  if (n == 0) return 0;
  const size_t count = static_cast<size_t>(n) * static_cast<size_t>(channels_);
  if (samples_) {
    std::copy_n(samples_->data() + static_cast<size_t>(pos_) * static_cast<size_t>(channels_), count, out);
  } else {
    // A sample takes two bytes: stereo frame 100 lies 400 bytes past the header.
    long at = static_cast<long>(ClipCache::kHeaderBytes) + static_cast<long>(pos_) * channels_ * 2;
    if (seekNeeded_ && std::fseek(file_, at, SEEK_SET) != 0) n = 0;
    seekNeeded_ = false;
    bytes_.resize(count * 2);
    if (n > 0 && std::fread(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) n = 0;
    if (n == 0) {
      Log::error("sound stream: a read failed; the track ends here");
      // From the end position later reads return 0, so a caller that reads until the end stops.
      pos_ = frames_;
      failed_ = true;
      return 0;
    }
    // The low byte comes first in the file, so bytes 0x34 0x12 give 0x1234 whatever the host's
    // byte order.
    for (size_t i = 0; i < count; ++i)
      out[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8)));
  }
  pos_ += n;
  return n;
}

}  // namespace um
