#pragma once
// Small DSP pieces the game's sounds are made of: a seeded noise source, envelopes, band-limited
// oscillators, state-variable and one-pole filters, a soft clipper and a light stereo reverb.
// Everything is deterministic: the same seed gives the same sound, sample for sample.
#include <cmath>
#include <cstdint>
#include <vector>

namespace um::sounds {

constexpr float kTau = 6.28318530717958647692f;

// xorshift noise: uniform in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float white() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  float uniform(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t s_;
};

// Chamberlin state-variable filter (stable for cutoffs up to about a sixth of the rate).
class Svf {
 public:
  void set(float cutoff, float q, float rate) {
    float fc = std::fmin(cutoff, rate * 0.16f);
    f_ = 2.0f * std::sin(kTau * 0.5f * fc / rate);
    damp_ = 1.0f / std::fmax(q, 0.5f);
  }
  // Returns low-pass; band and high are kept for the asking.
  float process(float x) {
    low_ += f_ * band_;
    high_ = x - low_ - damp_ * band_;
    band_ += f_ * high_;
    return low_;
  }
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float f_ = 0.1f, damp_ = 1, low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
 public:
  void set(float cutoff, float rate) { a_ = 1.0f - std::exp(-kTau * cutoff / rate); }
  float lowpass(float x) { return y_ += a_ * (x - y_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 0.1f, y_ = 0;
};

// Exponential decay to 1/1000 over `time` seconds.
inline float decay(float t, float time) { return t < 0 ? 0 : std::exp(-6.9078f * t / time); }
// Attack-decay: linear rise over `attack`, exponential fall afterwards.
inline float ad(float t, float attack, float release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return decay(t - attack, release);
}
// Attack-hold-release gate for notes of a given length.
inline float ahr(float t, float length, float attack, float release) {
  if (t < 0) return 0;
  float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
  if (t > length) a *= decay(t - length, release);
  return a;
}

inline float softClip(float x) { return std::tanh(x); }

// PolyBLEP step correction for band-limited saw and square.
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0;
}

class Osc {
 public:
  explicit Osc(float phase = 0) : p_(phase) {}
  float saw(float freq, float rate) {
    float dt = freq / rate;
    float v = 2.0f * p_ - 1.0f - polyBlep(p_, dt);
    advance(dt);
    return v;
  }
  float square(float freq, float rate, float width = 0.5f) {
    float dt = freq / rate;
    float v = p_ < width ? 1.0f : -1.0f;
    v += polyBlep(p_, dt);
    float q = p_ - width + (p_ < width ? 1.0f : 0.0f);
    v -= polyBlep(q, dt);
    advance(dt);
    return v;
  }
  float sine(float freq, float rate) {
    float v = std::sin(kTau * p_);
    advance(freq / rate);
    return v;
  }
  float triangle(float freq, float rate) {
    float v = 4.0f * std::fabs(p_ - 0.5f) - 1.0f;
    advance(freq / rate);
    return v;
  }
  float phase() const { return p_; }

 private:
  void advance(float dt) {
    p_ += dt;
    p_ -= std::floor(p_);
  }
  float p_;
};

inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A light stereo reverb: four combs and two all-passes per side (Schroeder), for tails and rooms.
class Reverb {
 public:
  Reverb(int rate, float roomSize, float damping);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t i = 0;
  };
  Comb combs_[2][4];
  AllPass passes_[2][2];
  float feedback_, damp_;
};

// Removes any offset and rumble below `cutoff` Hz (channels interleaved).
void dcBlock(std::vector<float>& s, int channels, float rate, float cutoff = 20.0f);
// Peak-normalises to `peak` (does nothing to silence).
void normalize(std::vector<float>& s, float peak);
// Makes a loop of `length` samples from a rendering longer by a crossfade: the extra part fades
// into the beginning, so the end runs on into the start without a click.
std::vector<float> loopCrossfade(const std::vector<float>& rendered, size_t length, int channels);

}  // namespace um::sounds
