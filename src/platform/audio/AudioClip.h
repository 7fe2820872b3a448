#pragma once
// AudioClip: sound in memory, 16-bit PCM, mono or stereo (interleaved), at a sample rate. Clips are
// shared (std::shared_ptr) between the sources that play them.
//
// A deferred clip knows its length up front and makes its samples on first use: synthesis is slow,
// and a silent run, which keeps time by the length alone, never needs them.
//
// A streamed clip is a deferred clip too long to keep whole (a music track): the audio system plays
// it a chunk at a time through queued buffers, from a checked cache file of its samples (made once by
// its maker) where it has a cache folder. `version` names the maker's output: a cache file of another
// version is stale and made again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace um {

class AudioClip {
 public:
  using PcmMaker = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate);
  // Deferred: `frames` frames (one sample per channel) that `make` returns when first asked for.
  AudioClip(std::string name, int channels, int sampleRate, int frames, PcmMaker make);
  // From float samples in [-1, 1] (clipped), interleaved.
  static std::shared_ptr<AudioClip> fromFloat(std::string name, std::span<const float> samples, int channels,
                                              int sampleRate);
  static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                              int sampleRate);
  static std::shared_ptr<AudioClip> deferred(std::string name, int channels, int sampleRate, int frames,
                                             PcmMaker make);
  static std::shared_ptr<AudioClip> streamed(std::string name, int channels, int sampleRate, int frames,
                                             PcmMaker make, uint64_t version);
  static std::vector<int16_t> toPcm16(std::span<const float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  int samples() const { return frames_; }  // frames (one sample per channel)
  float length() const; // seconds
  // True once the samples are made (always for a clip built from samples). Safe from any thread.
  bool isReady() const { return ready_.load(std::memory_order_acquire); }
  // The samples; a deferred clip makes them now, on the calling thread, if no one has yet. A maker
  // that returns another length is logged and its result cut or padded with silence to the length
  // promised, so playing and silent voices keep the same time.
  const std::vector<int16_t>& pcm() const;
  // Runs the maker now and returns its samples fitted to the length, keeping none of them (a streamed
  // clip is made this way for its cache); the samples already made when there is no maker.
  std::vector<int16_t> makeSamples() const;
  bool isStreamed() const { return streamed_; }

  // Whether the samples being made on this thread are still wanted: a long maker asks now and then
  // and may stop early once they are not (the audio system is closing); what it returns then is
  // thrown away. Always true outside an AbandonScope.
  static bool makingWanted();
  // While it lives, makingWanted() on this thread is false once `abandoned` is set.
  class AbandonScope {
   public:
    explicit AbandonScope(const std::atomic<bool>& abandoned);
    ~AbandonScope();
    AbandonScope(const AbandonScope&) = delete;
    AbandonScope& operator=(const AbandonScope&) = delete;

   private:
    const std::atomic<bool>* previous_;
  };
  uint64_t version() const { return version_; }

 private:
  void make() const;

  std::string name_;
  mutable std::vector<int16_t> pcm_;
  int channels_;
  int rate_;
  int frames_ = 0;
  PcmMaker maker_;
  bool streamed_ = false;
  uint64_t version_ = 0;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{true};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace um
