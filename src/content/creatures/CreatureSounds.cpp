// The creatures' clips. Made here in code until the game's shared sound set provides them.
#include "content/creatures/CreatureSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace um::sounds {

namespace {

constexpr int kRate = 22050;

// A small deterministic noise source, so every launch makes the same clips.
struct Noise {
  uint32_t s = 0x12345678u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFF) / 32768.0f - 1.0f;
  }
};

AudioClipRef makeGun() {
  std::vector<float> out(static_cast<size_t>(kRate * 0.18f));
  Noise n;
  float lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    lp += (n.next() - lp) * 0.35f;
    float thump = std::sin(2 * kPi * 90 * t) * std::exp(-t * 40);
    out[i] = (lp * 0.8f + thump) * std::exp(-t * 22);
  }
  return AudioClip::fromFloat("gun", out, 1, kRate);
}

// A groan: a buzzing low voice sliding down, through a soft vowel filter.
AudioClipRef makeVoice(int k) {
  float len = 0.7f + 0.15f * static_cast<float>(k % 3);
  float f0 = 95.0f + 18.0f * static_cast<float>(k);
  std::vector<float> out(static_cast<size_t>(kRate * len));
  float phase = 0, lp1 = 0, lp2 = 0;
  Noise n;
  n.s += static_cast<uint32_t>(k) * 7919u;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f0 * (1.0f - 0.35f * t / len) * (1 + 0.03f * std::sin(2 * kPi * 5.5f * t));
    phase += f / kRate;
    phase -= std::floor(phase);
    float saw = 2 * phase - 1 + 0.15f * n.next();
    lp1 += (saw - lp1) * 0.12f;
    lp2 += (lp1 - lp2) * 0.2f;
    float env = std::min(1.0f, t * 12) * std::exp(-std::max(0.0f, t - len * 0.6f) * 8);
    out[i] = lp2 * env * 1.6f;
  }
  return AudioClip::fromFloat("zombie_voice_" + std::to_string(k), out, 1, kRate);
}

// A short loop of plucked notes over a drone: the menu track and two play tracks.
AudioClipRef makeTrack(int k) {
  static const float kRoots[] = {110.0f, 98.0f, 123.47f};
  static const int kSteps[][8] = {{0, 3, 7, 10, 7, 3, 0, -2}, {0, 0, 7, 5, 3, 3, 10, 7}, {0, 5, 3, 0, 7, 3, 5, -5}};
  float len = 16.0f;
  std::vector<float> out(static_cast<size_t>(kRate * len));
  float beat = k == 0 ? 0.5f : 0.25f;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    int b = static_cast<int>(t / beat);
    float tb = t - static_cast<float>(b) * beat;
    float note = kRoots[k] * std::pow(2.0f, static_cast<float>(kSteps[k][b % 8] + ((b / 8) % 2) * 12) / 12.0f);
    float pluck = std::sin(2 * kPi * note * t) * std::exp(-tb * 9);
    float drone = 0.3f * std::sin(2 * kPi * kRoots[k] * 0.5f * t) + 0.15f * std::sin(2 * kPi * kRoots[k] * 0.75f * t);
    float fade = std::min(1.0f, std::min(t, len - t) * 2);
    out[i] = (0.5f * pluck + drone) * 0.5f * fade;
  }
  return AudioClip::fromFloat("music_" + std::to_string(k), out, 1, kRate);
}

}  // namespace

AudioClipRef gunShot() {
  static AudioClipRef c = makeGun();
  return c;
}

std::vector<AudioClipRef> zombieVoices() {
  static std::vector<AudioClipRef> v = {makeVoice(0), makeVoice(1), makeVoice(2), makeVoice(3)};
  return v;
}

std::vector<AudioClipRef> musicTracks() {
  static std::vector<AudioClipRef> v = {makeTrack(0), makeTrack(1), makeTrack(2)};
  return v;
}

}  // namespace um::sounds
