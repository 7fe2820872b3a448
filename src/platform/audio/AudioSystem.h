#pragma once
// AudioSystem: OpenAL Soft behind the AudioSources. It opens the sound device (or a loopback
// device that tests render by hand, or nothing for a silent headless run) and owns the mixer.
// Without a device it logs one warning and plays silently: voices still keep time, so the game
// behaves the same. Each frame (afterFrame) it applies volumes, pitches and the mixer's group
// gains, and frees finished voices.
//
// A deferred clip that is not made yet when a voice starts is made on the system's one worker
// thread, one clip at a time; meanwhile the voice keeps time silently and joins in at its place
// once the samples are there. A loopback device makes clips at once, so tests hear them at once.
// Nothing is made before the first frame is over: the first picture comes first.
//
// A streamed clip (a music track) never sits whole in OpenAL: its voice plays through a few queued
// buffers that each frame refills from the clip's sound cache file (ClipCache, in `cacheDir`; made on
// the worker when missing, stale or corrupt). A streamed voice that cannot be heard (a mixer group at
// -80 dB, a muted or silent source) keeps time without a buffer and reads nothing.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace um {

class AudioSource;

struct AudioOptions {
  enum class Mode { Device, Loopback, Off };
  Mode mode = Mode::Device;
  std::string deviceName;  // empty: the default device
  int sampleRate = 44100;  // loopback rendering rate
  std::filesystem::path cacheDir;  // sound cache files of streamed clips; empty: kept in memory
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool hasDevice() const { return context_ != nullptr; }
  bool isLoopback() const { return loopback_; }
  AudioMixer& mixer() { return mixer_; }
  int sampleRate() const { return options_.sampleRate; }

  // Loopback only: renders `frames` stereo frames (interleaved floats), advancing every voice. A
  // volume changed while a voice plays fades in over the first 256 frames.
  std::vector<float> renderLoopback(int frames);

  // Applies volumes and gains, frees finished voices, advances silent ones by dt seconds.
  void update(float dt);
  void afterFrame(Engine& engine) override;

  // Used by AudioSource.
  void start(AudioSource& src, AudioClipRef clip, float volumeScale, bool oneShot);
  void stop(const AudioSource& src, bool oneShotsToo);
  bool isPlaying(const AudioSource& src) const;
  float playTime(const AudioSource& src) const;
  int activeVoices() const { return static_cast<int>(voices_.size()); }
  // Voices playing a streamed clip through their buffer queue now.
  int streamingVoices() const;

  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamChunkFrames = 16384;

 private:
  struct StreamState;
  struct Voice {
    Ref<AudioSource> owner;
    const AudioSource* ownerId = nullptr;
    AudioClipRef clip;
    unsigned source = 0;  // 0: silent voice
    float volumeScale = 1;
    bool oneShot = false;
    double silentTime = 0;
    bool done = false;
    bool waiting = false;  // for its clip's samples
    std::shared_ptr<StreamState> stream;  // a streamed clip's queue while it sounds
    bool streamFailed = false;
  };
  void bind() const;
  unsigned bufferFor(const AudioClipRef& clip);
  void applyTo(Voice& v);
  bool voicePlaying(const Voice& v) const;
  void release(Voice& v);
  void freeSource(Voice& v);
  float gainOf(const Voice& v) const;
  unsigned takeSource();
  bool streamReady(const AudioClipRef& clip);
  void prepareStream(const AudioClipRef& clip);
  void beginStream(Voice& v);
  void attachStream(Voice& v);
  void updateStream(Voice& v);
  void fillStream(Voice& v);
  int64_t streamFrame(const Voice& v) const;
  void reap();
  void attachSource(Voice& v);
  void requestMake(const AudioClipRef& clip);
  void makeClips();

  AudioOptions options_;
  AudioMixer mixer_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  void* renderFn_ = nullptr;
  std::vector<Voice> voices_;
  std::vector<unsigned> freeSources_;
  int sourceCount_ = 0;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;

  std::mutex makeMutex_;
  std::condition_variable makeWake_;
  std::deque<AudioClipRef> toMake_;  // the worker's queue, the clip in hand first
  bool stopMaking_ = false;
  std::atomic<bool> abandonMaking_{false};  // tells a long maker on the worker to stop early
  bool firstFrameOver_ = false;
  std::thread maker_;
  struct Prepared {
    std::weak_ptr<const AudioClip> clip;
    std::filesystem::path file;
    std::shared_ptr<const std::vector<int16_t>> samples;
  };
  std::unordered_map<const AudioClip*, Prepared> prepared_;  // streamed clips ready to read (makeMutex_)
};

}  // namespace um
