/*
 * Holds 16-bit samples that are either given at construction or made later by a maker function. A
 * clip with a maker states its frame count up front, so length() works before any sample exists.
 * pcm() runs the maker once and keeps the result, while makeSamples() returns a separate copy and
 * stores nothing. Both constructors replace bad channel counts and rates, so later divisions never
 * meet a zero.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace um {

namespace {
// One pointer per thread, so a scope opened on one thread does not affect makers running on
// another. Null means nothing can abandon the work.
thread_local const std::atomic<bool>* tAbandoned = nullptr;
}  // namespace

bool AudioClip::makingWanted() { return !tAbandoned || !tAbandoned->load(std::memory_order_relaxed); }

AudioClip::AbandonScope::AbandonScope(const std::atomic<bool>& abandoned) : previous_(tAbandoned) {
  tAbandoned = &abandoned;
}
// Restoring the previous flag lets scopes nest. The flag itself is only pointed to, so it must
// outlive the scope.
AudioClip::AbandonScope::~AbandonScope() { tAbandoned = previous_; }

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
  // Drops a trailing partial frame: 5 stereo samples become 4, which is 2 frames. The channel
  // count must be corrected before this, as it is the divisor.
  pcm_.resize(pcm_.size() - pcm_.size() % static_cast<size_t>(channels_));
  frames_ = static_cast<int>(pcm_.size() / static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frames, PcmMaker make)
    : name_(std::move(name)), channels_(channels), rate_(sampleRate), frames_(std::max(0, frames)),
      maker_(std::move(make)) {
  if (channels_ != 1 && channels_ != 2) {
    Log::error("AudioClip ", name_, ": ", channels_, " channels are not supported; the clip is silent");
    channels_ = 1;
    frames_ = 0;
  }
  if (rate_ <= 0) {
    Log::error("AudioClip ", name_, ": bad sample rate ", rate_);
    rate_ = 44100;
    frames_ = 0;
  }
  if (!maker_) frames_ = 0;
  // A clip with no frames counts as ready from the start, so its maker is never called.
  ready_.store(frames_ == 0, std::memory_order_release);
}

std::vector<int16_t> AudioClip::toPcm16(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = samples[i];
    // A NaN would pass through the clamp, and lround has no defined result for it, so it becomes
    // silence.
    if (!std::isfinite(v)) v = 0;
    // Full scale is 32767 both ways: 0.5 becomes 16384 and -1 becomes -32767.
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, std::span<const float> samples, int channels,
                                                int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), toPcm16(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int channels, int sampleRate, int frames,
                                               PcmMaker make) {
  return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames, std::move(make));
}

std::shared_ptr<AudioClip> AudioClip::streamed(std::string name, int channels, int sampleRate, int frames,
                                               PcmMaker make, uint64_t version) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames, std::move(make));
  clip->streamed_ = true;
  clip->version_ = version;
  return clip;
}

// Until the clip is ready, each call runs the maker again.
std::vector<int16_t> AudioClip::makeSamples() const {
  if (!maker_ || isReady()) return pcm_;
  std::vector<int16_t> pcm = maker_();
  size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
  if (pcm.size() != want) {
    Log::error("AudioClip ", name_, ": made ", pcm.size(), " samples where ", want, " were promised");
    // Cut or padded with silence, so the buffer always matches frames_, which was announced before
    // the samples were made.
    pcm.resize(want, 0);
  }
  return pcm;
}

void AudioClip::make() const {
  pcm_ = makeSamples();
  // The flag is raised after pcm_ is filled; the release order lets a thread that reads it with
  // acquire see the finished samples.
  ready_.store(true, std::memory_order_release);
}

const std::vector<int16_t>& AudioClip::pcm() const {
  // Threads that arrive together wait here while one of them makes the samples.
  if (!isReady()) std::call_once(made_, [this] { make(); });
  return pcm_;
}

float AudioClip::length() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }

}  // namespace um
