#pragma once
// AudioClip: sound in memory, 16-bit PCM, mono or stereo (interleaved), at a sample rate. Clips are
// shared (std::shared_ptr) between the sources that play them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace um {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate);
  // From float samples in [-1, 1] (clipped), interleaved.
  static std::shared_ptr<AudioClip> fromFloat(std::string name, std::span<const float> samples, int channels,
                                              int sampleRate);
  static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                              int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  int samples() const;  // frames (one sample per channel)
  float length() const; // seconds
  const std::vector<int16_t>& pcm() const { return pcm_; }

 private:
  std::string name_;
  std::vector<int16_t> pcm_;
  int channels_;
  int rate_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace um
