/*
 * Turns play requests into voices and carries each one to its end, audibly through an OpenAL
 * source or silently by counting time. start() adds a voice; update() then advances, attaches,
 * refills or releases it, and reap() erases the released ones. Clips that still need their samples
 * go through toMake_ to the worker, which answers through the clip's ready flag or prepared_.
 * makeMutex_ guards that exchange, while voices_ and the source pool have no lock and belong to
 * the thread that calls update().
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"

namespace um {
namespace {
// A voice that finds no source left stays silent and keeps time; a streamed one asks again on
// later updates.
constexpr int kMaxSources = 64;

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

// What a streamed voice needs while it sounds. Each buffer is either in `free` or on the source's
// queue, and `queued` holds just the lengths, which is enough because OpenAL hands buffers back in
// the order they were queued. `startFrame` plus `played` is the frame at the head of the queue,
// from which streamFrame() works out the position.
struct AudioSystem::StreamState {
  std::unique_ptr<AudioStream> reader;
  std::vector<unsigned> buffers;   // all of the voice's buffers
  std::vector<unsigned> free;      // those not queued
  std::deque<int> queued;          // frames in each queued buffer, oldest first
  std::vector<int16_t> chunk;
  int64_t startFrame = 0;          // where the voice started reading
  int64_t played = 0;              // frames of the buffers played and taken back since
  bool ended = false;              // the reader has given its last frame
};

// Each way out before the end leaves context_ null, which is what the other methods test to decide
// whether voices can sound.
AudioSystem::AudioSystem(AudioOptions options) : options_(std::move(options)) {
  using Mode = AudioOptions::Mode;
  if (options_.mode == Mode::Off) {
    Log::info("Audio: off, playing silently");
    return;
  }
  ALCdevice* d = nullptr;
  if (options_.mode == Mode::Loopback) {
    // Loopback is an OpenAL Soft extension, so its functions are looked up by name; without both
    // of them there is no device.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderFn_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    d = open && renderFn_ ? open(nullptr) : nullptr;
    loopback_ = d != nullptr;
  } else {
    d = alcOpenDevice(options_.deviceName.empty() ? nullptr : options_.deviceName.c_str());
  }
  if (!d) {
    Log::warning("Audio: no sound device", options_.deviceName.empty() ? "" : " \"", options_.deviceName,
                 options_.deviceName.empty() ? "" : "\"", "; the game runs silent");
    return;
  }
  std::vector<ALCint> attrs;
  if (loopback_) {
    // A loopback context must be told its output format. HRTF and the limiter are off so that
    // neither alters the rendered samples.
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
             ALC_FREQUENCY, options_.sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
  }
  // No effect sends: the game uses none, and each of OpenAL's voices keeps buffers for them.
  attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
  // The list of name and value pairs ends with a zero.
  attrs.push_back(0);
  ALCcontext* c = alcCreateContext(d, attrs.data());
  if (!c || !alcMakeContextCurrent(c)) {
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    loopback_ = false;
    Log::warning("Audio: the sound device would not start; the game runs silent");
    return;
  }
  device_ = d;
  context_ = c;
  // Sounds are not placed in the world: everything plays at the listener, unattenuated.
  alDistanceModel(AL_NONE);
}

// The worker is joined first, since it uses members of this object. Then sources let go of their
// buffers before the buffers are deleted, because OpenAL refuses to delete one still attached, and
// the context goes before its device.
AudioSystem::~AudioSystem() {
  if (maker_.joinable()) {
    {
      // Set under the lock, so the worker cannot check the flag, miss the change and then sleep
      // through the notification.
      std::lock_guard lock(makeMutex_);
      stopMaking_ = true;
      abandonMaking_ = true;
    }
    makeWake_.notify_all();
    maker_.join();
  }
  if (!context_) return;
  bind();
  for (Voice& v : voices_) freeSource(v);
  voices_.clear();
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(context_));
  alcCloseDevice(dev(device_));
}

// The current OpenAL context is shared by the whole process, so another AudioSystem may have put
// its own in place since the last call.
void AudioSystem::bind() const {
  if (context_ && alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

// Gives voices of the same clip one shared buffer, loaded on first use; 0 means the clip has no
// samples or the load failed. The weak pointer tells a living clip from a new one that reuses a
// dead clip's address. pcm() would make missing samples right here, so callers see to it that the
// clip is ready first.
unsigned AudioSystem::bufferFor(const AudioClipRef& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    alDeleteBuffers(1, &it->second.id);  // an old clip at the same address
    buffers_.erase(it);
  }
  if (clip->pcm().empty()) return 0;
  ALuint id = 0;
  // Clears any older error, so the check below speaks only for these calls.
  alGetError();
  alGenBuffers(1, &id);
  ALenum fmt = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(id, fmt, clip->pcm().data(), static_cast<ALsizei>(clip->pcm().size() * sizeof(int16_t)),
               clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::error("Audio: cannot load clip ", clip->name());
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = {clip, id};
  return id;
}

void AudioSystem::applyTo(Voice& v) {
  AudioSource* s = v.owner.get();
  if (!s || !v.source) return;
  // For example volume 0.5, scale 0.8 and a group gain of 0.1 give 0.04. gainOf() uses the same
  // formula and must stay in step with it.
  float gain = s->mute ? 0 : std::max(0.0f, s->volume) * v.volumeScale * mixer_.groupGain(s->outputGroup);
  alSourcef(v.source, AL_GAIN, gain);
  // OpenAL needs a pitch above zero. update() clamps the same way, so silent and sounding voices
  // run at one speed.
  alSourcef(v.source, AL_PITCH, std::clamp(s->pitch, 0.01f, 10.0f));
  // A stream loops by reading on from its start, never by looping its queue.
  if (!v.oneShot && !v.stream) alSourcei(v.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::start(AudioSource& src, AudioClipRef clip, float volumeScale, bool oneShot) {
  if (!clip || clip->samples() == 0) return;
  Voice v;
  v.owner = &src;
  // Used only to compare identities and never dereferenced; `owner` is the reference that is
  // checked for null before use.
  v.ownerId = &src;
  v.clip = clip;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.oneShot = oneShot;
  if (context_ && clip->isStreamed()) {
    // Only what can be heard is read: a silent voice keeps time until it can be.
    if (gainOf(v) > 0) beginStream(v);
  } else if (context_) {
    if (loopback_) clip->pcm();  // rendered by hand: no hurry, and tests hear it at once
    if (clip->isReady()) {
      attachSource(v);
    } else {
      v.waiting = true;
      requestMake(clip);
    }
  }
  // Kept even without a source: this is how a voice without a device, waiting or out of sources
  // still ends on time.
  voices_.push_back(std::move(v));
}

void AudioSystem::attachSource(Voice& v) {
  v.waiting = false;
  bind();
  unsigned buf = bufferFor(v.clip);
  unsigned id = takeSource();
  if (id && buf) {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buf));
    // A reused source may still be set to loop, and applyTo() leaves this alone for one-shots.
    alSourcei(id, AL_LOOPING, AL_FALSE);
    v.source = id;
    // Before playback starts, so the first samples already have the right gain and pitch.
    applyTo(v);
    // A voice that waited for its samples joins where the silent time has got to.
    if (v.silentTime > 0) {
      double len = v.clip->length();
      // A looping 2 s clip that waited 5 s joins at 1 s.
      double at = len > 0 ? std::fmod(v.silentTime, len) : 0;
      alSourcef(id, AL_SEC_OFFSET, static_cast<ALfloat>(at));
    }
    alSourcePlay(id);
  } else if (id) {
    freeSources_.push_back(id);
  }
}

// Returns a source from the pool, or a new one while fewer than kMaxSources exist, or 0.
// sourceCount_ counts sources ever made and does not fall when one goes back to the pool.
unsigned AudioSystem::takeSource() {
  unsigned id = 0;
  if (!freeSources_.empty()) {
    id = freeSources_.back();
    freeSources_.pop_back();
  } else if (sourceCount_ < kMaxSources) {
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) id = 0;
    else ++sourceCount_;
  }
  return id;
}

void AudioSystem::requestMake(const AudioClipRef& clip) {
  std::lock_guard lock(makeMutex_);
  // The clip being made is still at the front of the queue, so asking for it again adds nothing.
  for (const AudioClipRef& c : toMake_)
    if (c == clip) return;
  toMake_.push_back(clip);
  if (!firstFrameOver_) return;  // the worker starts once the first frame is over
  if (!maker_.joinable()) maker_ = std::thread([this] { makeClips(); });
  makeWake_.notify_one();
}

// The worker's loop. It drops the lock while it makes a clip, so the main thread can queue more
// without waiting for the synthesis.
void AudioSystem::makeClips() {
  AudioClip::AbandonScope scope(abandonMaking_);
  std::unique_lock lock(makeMutex_);
  for (;;) {
    makeWake_.wait(lock, [this] { return stopMaking_ || !toMake_.empty(); });
    if (stopMaking_) return;
    // A copy, so the clip lives through the work even if its voices are gone.
    AudioClipRef clip = toMake_.front();
    lock.unlock();
    if (clip->isStreamed()) prepareStream(clip);
    else if (!abandonMaking_) clip->pcm();
    lock.lock();
    // Others only add at the back, so the front is still the clip just made.
    toMake_.pop_front();
  }
}

// Returns the source to the pool and leaves the voice silent but alive. The source is stopped and
// emptied first, because OpenAL neither changes the buffer of a playing source nor deletes buffers
// in use. Only a stream's own buffers are deleted; those in buffers_ may serve other voices.
void AudioSystem::freeSource(Voice& v) {
  if (v.source) {
    bind();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
    v.source = 0;
  }
  if (v.stream) {
    bind();
    alDeleteBuffers(static_cast<ALsizei>(v.stream->buffers.size()), v.stream->buffers.data());
    v.stream.reset();
  }
}

// Only marks the voice, because callers are looping over voices_; they call reap() afterwards.
void AudioSystem::release(Voice& v) {
  freeSource(v);
  v.done = true;
}

float AudioSystem::gainOf(const Voice& v) const {
  const AudioSource* s = v.owner.get();
  if (!s || s->mute) return 0;
  return std::max(0.0f, s->volume) * v.volumeScale * mixer_.groupGain(s->outputGroup);
}

int AudioSystem::streamingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stream != nullptr; }));
}

bool AudioSystem::streamReady(const AudioClipRef& clip) {
  std::lock_guard lock(makeMutex_);
  auto it = prepared_.find(clip.get());
  return it != prepared_.end() && !it->second.clip.expired();
}

void AudioSystem::prepareStream(const AudioClipRef& clip) {
  // The slow part runs before the lock is taken, so the main thread can go on using the queue.
  ClipCache::Source src = ClipCache(options_.cacheDir).ensure(*clip);
  if (src.file.empty() && !src.samples) return;  // abandoned
  std::lock_guard lock(makeMutex_);
  prepared_[clip.get()] = {clip, std::move(src.file), std::move(src.samples)};
}

// Attaches the stream if its samples can be read, otherwise leaves the voice waiting for the
// worker. A voice that failed once is not tried again.
void AudioSystem::beginStream(Voice& v) {
  if (v.streamFailed) return;
  if (!streamReady(v.clip)) {
    if (!loopback_) {
      v.waiting = true;
      requestMake(v.clip);
      return;
    }
    prepareStream(v.clip);  // rendered by hand: tests hear it at once
  }
  attachStream(v);
}

void AudioSystem::attachStream(Voice& v) {
  v.waiting = false;
  Prepared p;
  {
    // Copies the entry, so the file is opened without holding up the worker.
    std::lock_guard lock(makeMutex_);
    auto it = prepared_.find(v.clip.get());
    if (it != prepared_.end()) p = it->second;
  }
  const AudioClip& clip = *v.clip;
  std::unique_ptr<AudioStream> reader;
  if (p.samples) reader = std::make_unique<AudioStream>(p.samples, clip.channels());
  else if (!p.file.empty()) reader = AudioStream::open(p.file, clip.channels(), clip.samples());
  if (!reader) {
    v.streamFailed = true;  // stays silent, keeping time
    return;
  }
  bind();
  unsigned id = takeSource();
  // Neither waiting nor failed, so updateStream() tries again on the next update.
  if (!id) return;
  auto st = std::make_shared<StreamState>();
  // Four full buffers of 16384 frames hold 65536, about 1.5 s at 44100 Hz and normal pitch: the
  // longest stall a full queue can cover.
  st->buffers.resize(kStreamBuffers);
  alGetError();
  alGenBuffers(kStreamBuffers, st->buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    Log::error("Audio: no buffers to stream ", clip.name());
    freeSources_.push_back(id);
    v.streamFailed = true;
    return;
  }
  st->free = st->buffers;
  // A voice that was silent or waited for its samples starts where its time has got to.
  const AudioSource* s = v.owner.get();
  bool loop = !v.oneShot && s && s->loop;
  double len = clip.length();
  // A loop wraps and anything else stops at the end: after 130 s, a looping 60 s track at 44100 Hz
  // starts at 10 s, frame 441000.
  double at = loop && len > 0 ? std::fmod(v.silentTime, len) : std::min(v.silentTime, len);
  st->startFrame = std::clamp<int64_t>(static_cast<int64_t>(at * clip.frequency()), 0, clip.samples());
  reader->seek(static_cast<int>(st->startFrame));
  st->reader = std::move(reader);
  v.stream = std::move(st);
  v.source = id;
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSourcei(id, AL_BUFFER, 0);
  alSourcei(id, AL_LOOPING, AL_FALSE);
  applyTo(v);
  fillStream(v);
}

// Takes back the buffers that have played, refills the free ones from the reader and queues them
// again. Needs both a source and a stream, and must run often enough that the queue does not run
// dry.
void AudioSystem::fillStream(Voice& v) {
  StreamState& st = *v.stream;
  const AudioClip& clip = *v.clip;
  const int ch = clip.channels();
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !st.queued.empty(); --processed) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    st.played += st.queued.front();
    st.queued.pop_front();
    st.free.push_back(b);
  }
  const AudioSource* s = v.owner.get();
  bool loop = !v.oneShot && s && s->loop;
  while (!st.free.empty() && !st.ended) {
    st.chunk.resize(static_cast<size_t>(kStreamChunkFrames) * static_cast<size_t>(ch));
    int n = 0;
    // Fills a chunk across the loop's seam instead of queueing a short one. With a looping
    // 20000-frame track the second chunk takes the last 3616 frames, seeks to 0 and takes 12768
    // more. A read that gives nothing leaves the reader at its end, so this cannot spin.
    while (n < kStreamChunkFrames) {
      n += st.reader->read(st.chunk.data() + static_cast<size_t>(n) * static_cast<size_t>(ch), kStreamChunkFrames - n);
      if (st.reader->position() < st.reader->frames()) continue;
      if (loop && !st.reader->failed() && st.reader->frames() > 0) {
        st.reader->seek(0);
      } else {
        st.ended = true;
        break;
      }
    }
    // The end fell exactly on a chunk border, so there is nothing to queue and the buffer stays
    // free.
    if (n == 0) break;
    ALuint b = st.free.back();
    st.free.pop_back();
    alBufferData(b, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, st.chunk.data(),
                 static_cast<ALsizei>(static_cast<size_t>(n) * static_cast<size_t>(ch) * sizeof(int16_t)), clip.frequency());
    alSourceQueueBuffers(v.source, 1, &b);
    st.queued.push_back(n);
  }
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  // The first start, or a stall that let the queue run dry: play what is queued now.
  if (state != AL_PLAYING && !st.queued.empty()) alSourcePlay(v.source);
}

// The offset counts from the oldest buffer still queued, and `played` grows only when fillStream()
// takes buffers back, so no frame counts twice. Start 10000, played 16384 and offset 500 give
// 26884, which in a looping 20000-frame clip is frame 6884.
int64_t AudioSystem::streamFrame(const Voice& v) const {
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  int64_t at = v.stream->startFrame + v.stream->played + offset;
  int64_t len = v.clip->samples();
  return len > 0 ? at % len : 0;
}

void AudioSystem::updateStream(Voice& v) {
  if (gainOf(v) <= 0) {
    // A silent mixer streams nothing: the voice goes on keeping time without its queue.
    if (v.stream) {
      // Saved before freeSource() drops the stream; attachStream() resumes from this time.
      v.silentTime = static_cast<double>(streamFrame(v)) / v.clip->frequency();
      freeSource(v);
    }
    return;
  }
  if (!v.source) {
    if (v.waiting && streamReady(v.clip)) attachStream(v);
    else if (!v.waiting) beginStream(v);
    if (!v.source) return;
  }
  applyTo(v);
  fillStream(v);
}

void AudioSystem::stop(const AudioSource& src, bool oneShotsToo) {
  for (Voice& v : voices_)
    if (v.ownerId == &src && (oneShotsToo || !v.oneShot)) release(v);
  reap();
}

// A voice without a source is judged by its counted time, one with a source by OpenAL's state.
bool AudioSystem::voicePlaying(const Voice& v) const {
  if (v.done) return false;
  if (!v.source || v.waiting) {
    const AudioSource* s = v.owner.get();
    bool loop = !v.oneShot && s && s->loop;
    return loop || v.silentTime < v.clip->length();
  }
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  // A stream that ran dry plays on once refilled; it ends when its last frame has played.
  if (v.stream) return !(v.stream->ended && state == AL_STOPPED);
  // A source that has not been started yet counts as playing.
  return state == AL_PLAYING || state == AL_INITIAL;
}

bool AudioSystem::isPlaying(const AudioSource& src) const {
  bind();
  for (const Voice& v : voices_)
    if (v.ownerId == &src && voicePlaying(v)) return true;
  return false;
}

float AudioSystem::playTime(const AudioSource& src) const {
  bind();
  for (const Voice& v : voices_) {
    // One-shots are passed over: the time asked for is that of the clip started by play().
    if (v.ownerId != &src || v.oneShot || v.done) continue;
    if (!v.source || v.waiting) {
      float len = v.clip->length();
      return len > 0 ? static_cast<float>(std::fmod(v.silentTime, static_cast<double>(len))) : 0;
    }
    if (v.stream) return static_cast<float>(streamFrame(v)) / static_cast<float>(v.clip->frequency());
    ALfloat t = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &t);
    return t;
  }
  return 0;
}

void AudioSystem::reap() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

void AudioSystem::update(float dt) {
  bind();
  for (Voice& v : voices_) {
    AudioSource* s = v.owner.get();
    if (!s) {
      release(v);
      continue;
    }
    // Counted before the check below, so a silent voice ends in the same update in which its time
    // reaches the clip's length.
    if (!v.source) v.silentTime += static_cast<double>(dt) * std::clamp(s->pitch, 0.01f, 10.0f);
    if (!voicePlaying(v)) {
      release(v);
      continue;
    }
    if (context_ && v.clip->isStreamed()) {
      updateStream(v);
      continue;
    }
    if (v.waiting && v.clip->isReady()) attachSource(v);
    applyTo(v);
  }
  reap();
}

void AudioSystem::afterFrame(Engine& engine) {
  // Unscaled time, so a slowed or paused game does not hold back silent voices while sounding ones
  // play on.
  update(engine.time().unscaledDeltaTime());
  if (firstFrameOver_) return;
  std::lock_guard lock(makeMutex_);
  firstFrameOver_ = true;
  // Starts the worker for clips requested during the first frame, when requestMake() only queued
  // them.
  if (!toMake_.empty() && !maker_.joinable()) maker_ = std::thread([this] { makeClips(); });
}

std::vector<float> AudioSystem::renderLoopback(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  if (!loopback_ || !context_ || frames <= 0) return out;
  // Applies gains and attaches voices that are ready, with a step of 0 so that silent time stands
  // still.
  update(0);
  bind();
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
  // In device-sized periods: OpenAL Soft fades a changed gain over one rendering call.
  constexpr int kPeriod = 256;
  for (int done = 0; done < frames; done += kPeriod) {
    // Refilled before each period, so a long render does not outrun the queue. 600 frames are
    // rendered as 256, 256 and 88.
    for (Voice& v : voices_)
      if (v.stream) fillStream(v);
    render(dev(device_), out.data() + static_cast<size_t>(done) * 2, std::min(kPeriod, frames - done));
  }
  return out;
}

}  // namespace um
