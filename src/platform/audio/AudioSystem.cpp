#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace um {
namespace {
constexpr int kMaxSources = 64;

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(std::move(options)) {
  using Mode = AudioOptions::Mode;
  if (options_.mode == Mode::Off) {
    Log::info("Audio: off, playing silently");
    return;
  }
  ALCdevice* d = nullptr;
  if (options_.mode == Mode::Loopback) {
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
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
             ALC_FREQUENCY, options_.sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
  }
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

AudioSystem::~AudioSystem() {
  if (maker_.joinable()) {
    {
      std::lock_guard lock(makeMutex_);
      stopMaking_ = true;
    }
    makeWake_.notify_all();
    maker_.join();
  }
  if (!context_) return;
  bind();
  for (Voice& v : voices_)
    if (v.source) alSourceStop(v.source);
  for (Voice& v : voices_)
    if (v.source) alSourcei(v.source, AL_BUFFER, 0);
  for (Voice& v : voices_)
    if (v.source) freeSources_.push_back(v.source);
  voices_.clear();
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(context_));
  alcCloseDevice(dev(device_));
}

void AudioSystem::bind() const {
  if (context_ && alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

unsigned AudioSystem::bufferFor(const AudioClipRef& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    alDeleteBuffers(1, &it->second.id);  // an old clip at the same address
    buffers_.erase(it);
  }
  if (clip->pcm().empty()) return 0;
  ALuint id = 0;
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
  float gain = s->mute ? 0 : std::max(0.0f, s->volume) * v.volumeScale * mixer_.groupGain(s->outputGroup);
  alSourcef(v.source, AL_GAIN, gain);
  alSourcef(v.source, AL_PITCH, std::clamp(s->pitch, 0.01f, 10.0f));
  if (!v.oneShot) alSourcei(v.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::start(AudioSource& src, AudioClipRef clip, float volumeScale, bool oneShot) {
  if (!clip || clip->samples() == 0) return;
  Voice v;
  v.owner = &src;
  v.ownerId = &src;
  v.clip = clip;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.oneShot = oneShot;
  if (context_) {
    if (loopback_) clip->pcm();  // rendered by hand: no hurry, and tests hear it at once
    if (clip->isReady()) {
      attachSource(v);
    } else {
      v.waiting = true;
      requestMake(clip);
    }
  }
  voices_.push_back(std::move(v));
}

void AudioSystem::attachSource(Voice& v) {
  v.waiting = false;
  bind();
  unsigned buf = bufferFor(v.clip);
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
  if (id && buf) {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(id, AL_LOOPING, AL_FALSE);
    v.source = id;
    applyTo(v);
    // A voice that waited for its samples joins where the silent time has got to.
    if (v.silentTime > 0) {
      double len = v.clip->length();
      double at = len > 0 ? std::fmod(v.silentTime, len) : 0;
      alSourcef(id, AL_SEC_OFFSET, static_cast<ALfloat>(at));
    }
    alSourcePlay(id);
  } else if (id) {
    freeSources_.push_back(id);
  }
}

void AudioSystem::requestMake(const AudioClipRef& clip) {
  std::lock_guard lock(makeMutex_);
  for (const AudioClipRef& c : toMake_)
    if (c == clip) return;
  toMake_.push_back(clip);
  if (!maker_.joinable()) maker_ = std::thread([this] { makeClips(); });
  makeWake_.notify_one();
}

void AudioSystem::makeClips() {
  std::unique_lock lock(makeMutex_);
  for (;;) {
    makeWake_.wait(lock, [this] { return stopMaking_ || !toMake_.empty(); });
    if (stopMaking_) return;
    AudioClipRef clip = toMake_.front();
    lock.unlock();
    clip->pcm();
    lock.lock();
    toMake_.pop_front();
  }
}

void AudioSystem::release(Voice& v) {
  if (v.source) {
    bind();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
    v.source = 0;
  }
  v.done = true;
}

void AudioSystem::stop(const AudioSource& src, bool oneShotsToo) {
  for (Voice& v : voices_)
    if (v.ownerId == &src && (oneShotsToo || !v.oneShot)) release(v);
  reap();
}

bool AudioSystem::voicePlaying(const Voice& v) const {
  if (v.done) return false;
  if (!v.source || v.waiting) {
    const AudioSource* s = v.owner.get();
    bool loop = !v.oneShot && s && s->loop;
    return loop || v.silentTime < v.clip->length();
  }
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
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
    if (v.ownerId != &src || v.oneShot || v.done) continue;
    if (!v.source || v.waiting) {
      float len = v.clip->length();
      return len > 0 ? static_cast<float>(std::fmod(v.silentTime, static_cast<double>(len))) : 0;
    }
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
    if (!v.source) v.silentTime += static_cast<double>(dt) * std::clamp(s->pitch, 0.01f, 10.0f);
    if (!voicePlaying(v)) {
      release(v);
      continue;
    }
    if (v.waiting && v.clip->isReady()) attachSource(v);
    applyTo(v);
  }
  reap();
}

void AudioSystem::afterFrame(Engine& engine) { update(engine.time().unscaledDeltaTime()); }

std::vector<float> AudioSystem::renderLoopback(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  if (!loopback_ || !context_ || frames <= 0) return out;
  update(0);
  bind();
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
  // In device-sized periods: OpenAL Soft fades a changed gain over one rendering call.
  constexpr int kPeriod = 256;
  for (int done = 0; done < frames; done += kPeriod)
    render(dev(device_), out.data() + static_cast<size_t>(done) * 2, std::min(kPeriod, frames - done));
  return out;
}

}  // namespace um
