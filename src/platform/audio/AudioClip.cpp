#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace um {

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), rate_(sampleRate) {
  if (channels_ != 1 && channels_ != 2) {
    Log::error("AudioClip ", name_, ": ", channels_, " channels are not supported; the clip is silent");
    channels_ = 1;
    pcm_.clear();
  }
  if (rate_ <= 0) {
    Log::error("AudioClip ", name_, ": bad sample rate ", rate_);
    rate_ = 44100;
    pcm_.clear();
  }
  pcm_.resize(pcm_.size() - pcm_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, std::span<const float> samples, int channels,
                                                int sampleRate) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = samples[i];
    if (!std::isfinite(v)) v = 0;
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

int AudioClip::samples() const { return static_cast<int>(pcm_.size() / static_cast<size_t>(channels_)); }
float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(rate_); }

}  // namespace um
