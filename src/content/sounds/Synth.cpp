/*
 * Holds the helpers that need more than a line: a reverb that keeps its delay lines between calls,
 * and passes over whole interleaved buffers. The reverb takes one stereo frame per call, so frames
 * must come in playing order. dcBlock and normalize work in place, while loopCrossfade returns a
 * new buffer.
 */
#include "content/sounds/Synth.h"

#include <algorithm>

namespace um::sounds {

Reverb::Reverb(int rate, float roomSize, float damping) : feedback_(roomSize), damp_(damping) {
  static constexpr int kComb[4] = {1116, 1188, 1277, 1356};
  static constexpr int kPass[2] = {556, 441};
  // Line lengths are given for 44100 Hz and scaled to keep the same delay times: at 32000 Hz, 1116
  // becomes 809.
  float k = static_cast<float>(rate) / 44100.0f;
  for (int side = 0; side < 2; ++side) {
    int spread = side * 23;
    for (int c = 0; c < 4; ++c) combs_[side][c].buf.assign(static_cast<size_t>((kComb[c] + spread) * k), 0.0f);
    for (int p = 0; p < 2; ++p) passes_[side][p].buf.assign(static_cast<size_t>((kPass[p] + spread) * k), 0.0f);
  }
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  float in[2] = {inL, inR};
  float out[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    float x = in[side] * 0.25f, acc = 0;
    for (Comb& c : combs_[side]) {
      float y = c.buf[c.i];
      // Low-passing inside the feedback path makes high tones die faster with each round trip.
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buf[c.i] = x + c.store * feedback_;
      if (++c.i >= c.buf.size()) c.i = 0;
      acc += y;
    }
    for (AllPass& p : passes_[side]) {
      float b = p.buf[p.i];
      float y = b - acc;
      p.buf[p.i] = acc + b * 0.5f;
      if (++p.i >= p.buf.size()) p.i = 0;
      acc = y;
    }
    out[side] = acc;
  }
  outL = out[0];
  outR = out[1];
}

void dcBlock(std::vector<float>& s, int channels, float rate, float cutoff) {
  size_t ch = static_cast<size_t>(channels);
  for (size_t c = 0; c < ch; ++c) {
    OnePole hp;
    hp.set(cutoff, rate);
    for (size_t i = c; i < s.size(); i += ch) s[i] = hp.highpass(s[i]);
  }
}

void normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 1e-9f) return;
  float g = peak / m;
  for (float& v : s) v *= g;
}

std::vector<float> loopCrossfade(const std::vector<float>& x, size_t length, int channels) {
  size_t ch = static_cast<size_t>(channels);
  size_t frames = x.size() / ch;
  if (frames <= length) return x;
  size_t fade = std::min(frames - length, length);
  std::vector<float> out(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(length * ch));
  // At i = 0 the weight w is 0, so the loop opens with frame x[length], the one that follows its
  // last, x[length - 1]; that makes the seam smooth.
  for (size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    for (size_t c = 0; c < ch; ++c) out[i * ch + c] = x[i * ch + c] * w + x[(length + i) * ch + c] * (1 - w);
  }
  return out;
}

}  // namespace um::sounds
