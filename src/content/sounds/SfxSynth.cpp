/*
 * Renders the game's effects as mono float buffers, sample by sample, and hands them over as
 * AudioClips. Makers that use noise seed one Noise from the caller's seed, then layer envelopes,
 * oscillators and filtered noise into the buffer. Every maker but the engine loop ends in finish,
 * which removes offset, fades the ends and sets the peak. Within a maker all draws come from that
 * one Noise, so adding or moving a draw changes the sound after it. sfxFrames works from the same
 * length constants, or for a zombie from the same first draw.
 */
#include "content/sounds/SfxSynth.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"

namespace um::sounds {
namespace {

constexpr float kRate = static_cast<float>(kSfxRate);

// The fraction is cut off, not rounded: 0.5 s gives 22050 frames. buffer and sfxFrames both
// convert here, so equal seconds give equal counts.
size_t framesOf(float seconds) { return static_cast<size_t>(seconds * kRate); }
std::vector<float> buffer(float seconds) { return std::vector<float>(framesOf(seconds), 0.0f); }

// Each effect's length: what it is made in, and what a silent voice keeps time by.
constexpr float kEngineLoopSeconds = 1.0f;
constexpr float kGunShotSeconds = 0.6f;
constexpr float kShellSeconds = 0.5f;
constexpr float kExplosionSeconds = 3.6f;
constexpr float kCrateSeconds = 0.7f;
constexpr float kBrickSeconds = 1.6f;
constexpr float kBeepTone = 0.16f, kBeepTail = 0.15f;
constexpr float kBeepGoSeconds = 0.75f;

// Shared by makeZombieVoice and sfxFrames: both must start from the same generator, or the length
// reported would differ from the clip made.
Noise zombieNoise(uint32_t seed, int variant) { return Noise(seed ^ (0x2B1Eu + static_cast<uint32_t>(variant) * 104729u)); }
// The groan's length is the first draw of its noise.
float zombieLength(Noise& rng) { return rng.uniform(1.1f, 1.8f); }

// Normalising comes last, so peak is the true peak of the samples handed to fromFloat, whatever
// the filter and the fades took off.
AudioClipRef finish(std::string name, std::vector<float> s, float peak = 0.9f) {
  dcBlock(s, 1, kRate);
  // A few milliseconds of fade at both ends: no clicks when a clip starts or is cut.
  size_t fadeIn = std::min<size_t>(s.size() / 4, 32), fadeOut = std::min<size_t>(s.size() / 4, 441);
  // The quarter-size limits keep the ramps from overlapping in a very short clip. In a longer one
  // they last 32 samples (0.7 ms) and 441 samples (10 ms), and the first and last samples become
  // 0.
  for (size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  normalize(s, peak);
  return AudioClip::fromFloat(std::move(name), s, 1, kSfxRate);
}

// Adds a damped metallic ring: inharmonic partials with their own decays.
void addRing(std::vector<float>& s, size_t at, float base, float amp, float length, Noise& rng) {
  static constexpr float kRatios[5] = {1.0f, 1.47f, 2.09f, 2.56f, 3.42f};
  // An at beyond the end gives n = 0 and nothing is written; the inner min keeps the unsigned
  // subtraction from wrapping. A ring that starts inside the buffer is cut where it ends.
  size_t n = std::min(s.size() - std::min(s.size(), at), static_cast<size_t>(length * kRate));
  for (int p = 0; p < 5; ++p) {
    float f = base * kRatios[p] * rng.uniform(0.985f, 1.015f);
    // Higher partials start quieter and die sooner: the fifth gets amp / 3.4 and length / 4.2.
    float a = amp / (1.0f + p * 0.6f);
    float d = length / (1.0f + p * 0.8f);
    float ph = rng.uniform(0, 1);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      s[at + i] += a * decay(t, d) * std::sin(kTau * (ph + f * t));
    }
  }
  // The strike itself: a tick of bright noise.
  OnePole hp;
  hp.set(3000, kRate);
  for (size_t i = 0; i < std::min<size_t>(n, 200); ++i)
    s[at + i] += amp * 0.8f * hp.highpass(rng.white()) * decay(static_cast<float>(i) / kRate, 0.004f);
}

// A knock of wood or stone: a falling sine thump with a noise body.
void addThump(std::vector<float>& s, size_t at, float f0, float f1, float amp, float length, Noise& rng,
              float noiseAmt, float noiseCutoff) {
  size_t n = std::min(s.size() - std::min(s.size(), at), static_cast<size_t>(length * kRate));
  Svf body;
  body.set(noiseCutoff, 1.2f, kRate);
  float ph = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f1 + (f0 - f1) * decay(t, length * 0.3f);
    // Phase is summed step by step, in turns, because f changes; sin(kTau * f * t) would not
    // follow the falling pitch.
    ph += f / kRate;
    float env = ad(t, 0.002f, length);
    body.process(rng.white());
    s[at + i] += amp * env * (std::sin(kTau * ph) + noiseAmt * body.band());
  }
}

}  // namespace

AudioClipRef makeEngineLoop(uint32_t seed) {
  Noise rng(seed ^ 0xE1u);
  // 45 firing strokes a second; the loop holds a whole number of them.
  const float fire = 45.0f;
  const float loopSeconds = kEngineLoopSeconds;
  const float fade = 0.1f;
  std::vector<float> s = buffer(loopSeconds + fade);
  Svf intake, exhaust;
  intake.set(420, 2.5f, kRate);
  exhaust.set(160, 1.5f, kRate);
  OnePole rumbleLp;
  rumbleLp.set(90, kRate);
  // At 45 and 90 Hz these two run 45 and 90 whole cycles in the one-second loop, so the surplus
  // meets the start in phase. A new fire or loop length must keep both products whole.
  Osc crank, crank2(0.25f);
  float period = 1.0f / fire;
  float nextPop = 0, popStart = -1, popAmp = 1;
  int stroke = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // True on the first sample, so popStart's -1 is replaced before it is used. The next stroke is
    // counted from the planned time, not from t, so rounding to samples does not add up to a
    // drift.
    if (t >= nextPop) {
      popStart = t;
      // Cylinders are never quite even: alternate strong and weak strokes, with jitter.
      popAmp = (stroke % 4 == 0 ? 1.0f : stroke % 2 == 0 ? 0.8f : 0.65f) * rng.uniform(0.85f, 1.1f);
      // Counting from 0, the weights run 1.0, 0.65, 0.8, 0.65 and repeat, before jitter.
      ++stroke;
      nextPop += period * rng.uniform(0.97f, 1.03f);
    }
    float pt = t - popStart;
    // A pop falls to 1/1000 in 18 ms and strokes come at least 21.5 ms apart, so none is cut short
    // by the next.
    float pop = popAmp * decay(pt, 0.018f) * (rng.white() * 0.6f + std::sin(kTau * 95.0f * pt));
    float pulses = exhaust.process(pop * 3.0f) + 0.5f * intake.process(pop);
    float hum = 0.25f * crank.saw(fire, kRate) + 0.15f * crank2.saw(fire * 2, kRate);
    float rumble = rumbleLp.lowpass(rng.white()) * 0.8f;
    s[i] = softClip(1.6f * (pulses + hum * 0.35f + rumble));
  }
  // finish is not used here, as its fades would leave a gap at the seam. The offset goes before
  // the crossfade: the filter starts from rest, and its settling lies at the head, where the
  // surplus has most of the weight.
  dcBlock(s, 1, kRate);
  std::vector<float> loop = loopCrossfade(s, static_cast<size_t>(loopSeconds * kRate), 1);
  normalize(loop, 0.85f);
  return AudioClip::fromFloat("engine", loop, 1, kSfxRate);
}

AudioClipRef makeGunShot(uint32_t seed) {
  Noise rng(seed ^ 0x6u);
  std::vector<float> s = buffer(kGunShotSeconds);
  Svf crack, body;
  crack.set(2800, 0.8f, kRate);
  body.set(700, 1.0f, kRate);
  OnePole tailLp;
  tailLp.set(1400, kRate);
  float ph = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float n = rng.white();
    // One noise sample feeds crack, body and tail, so the layers move together as one blast rather
    // than as separate hisses.
    crack.process(n);
    body.process(n);
    float f = 45.0f + 160.0f * decay(t, 0.03f);
    ph += f / kRate;
    float thump = std::sin(kTau * ph) * decay(t, 0.12f);
    float snap = crack.band() * decay(t, 0.025f) * 1.6f;
    float blast = body.low() * decay(t, 0.09f) * 1.4f;
    float tail = tailLp.lowpass(n) * decay(t, 0.45f) * 0.35f;
    s[i] = softClip(2.5f * (snap + blast + thump * 0.9f + tail));
  }
  return finish("gun_shot", std::move(s));
}

AudioClipRef makeShellCasing(uint32_t seed, int variant) {
  Noise rng(seed ^ (0x5E11u + static_cast<uint32_t>(variant) * 7919u));
  std::vector<float> s = buffer(kShellSeconds);
  // For variants from 0 up, variant % 3 picks a base near 2900, 3350 or 3800 Hz, and odd variants
  // get a fourth bounce below.
  float base = 2900.0f + 450.0f * static_cast<float>(variant % 3) + rng.uniform(-120, 120);
  // Bounces come faster and softer, as a dropped casing's do.
  float t = 0, gap = rng.uniform(0.07f, 0.11f), amp = 1;
  // The last bounce starts by 0.24 s at the latest (0.11 + 0.077 + 0.054) and rings at most 0.12
  // s, so all fit in kShellSeconds.
  for (int b = 0; b < 3 + variant % 2; ++b) {
    addRing(s, static_cast<size_t>(t * kRate), base * rng.uniform(0.97f, 1.03f), amp, rng.uniform(0.05f, 0.12f), rng);
    t += gap;
    gap *= rng.uniform(0.55f, 0.7f);
    amp *= rng.uniform(0.45f, 0.6f);
  }
  return finish("shell_" + std::to_string(variant), std::move(s), 0.6f);
}

AudioClipRef makeExplosion(uint32_t seed) {
  Noise rng(seed ^ 0xB00Cu);
  std::vector<float> s = buffer(kExplosionSeconds);
  // The crack: a hard, bright snap in the first few milliseconds, before the air moves.
  OnePole crackHp;
  crackHp.set(1800, kRate);
  // The boom: a pressure wave that falls from a thud to a sub-bass swell and rolls on.
  Svf roar, roar2;
  OnePole sub, subRumble;
  sub.set(45, kRate);
  subRumble.set(25, kRate);
  float ph = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float crack = crackHp.highpass(rng.white()) * decay(t, 0.012f) * 1.2f;
    // The roar darkens as it dies away.
    float cutoff = 110.0f + 2600.0f * decay(t, 0.5f);
    // Setting the filters for each sample changes only their coefficients; their state runs on, so
    // the sweep does not click. The cutoff falls from 2710 Hz to about 760 Hz at 0.1 s and settles
    // near 110 Hz.
    roar.set(cutoff, 0.9f, kRate);
    roar2.set(cutoff * 0.45f, 1.3f, kRate);
    float r = roar.process(rng.white()) * 0.6f + roar2.process(rng.white()) * 0.9f;
    float env = ad(t, 0.006f, 2.8f);
    float f = 24.0f + 66.0f * decay(t, 0.35f);
    ph += f / kRate;
    float boom = std::sin(kTau * ph) * ad(t, 0.004f, 1.8f);
    // The low-passes leave little of the noise, hence the large gains. Both decays outlast the 3.6
    // s buffer, so it is finish's fade-out that brings the rumble to zero.
    float rumble = sub.lowpass(rng.white()) * 4.0f * decay(t, 5.0f) + subRumble.lowpass(rng.white()) * 5.0f * decay(t, 6.0f);
    s[i] = 1.7f * (crack + r * env * 1.2f + boom * 1.5f + rumble);
  }
  // The debris: planks and scrap coming down around the crater, many at first, fewer and softer
  // later; wood knocks dull, scrap rings.
  const size_t debrisStart = framesOf(0.25f);
  for (int k = 0; k < 46; ++k) {
    float u = rng.uniform(0, 1);
    // On average half the pieces draw u below 0.5 and land before 0.825 s; the latest come near
    // 2.55 s.
    float when = 0.25f + 2.3f * u * u;  // bunched early
    size_t at = framesOf(when);
    if (at < debrisStart || at >= s.size()) continue;
    float loud = 0.35f * decay(when - 0.25f, 3.2f) * rng.uniform(0.4f, 1.0f);
    if (rng.uniform(0, 1) < 0.25f) {
      addRing(s, at, rng.uniform(900, 2400), loud * 0.5f, rng.uniform(0.08f, 0.2f), rng);
      continue;
    }
    Svf knock;
    knock.set(rng.uniform(500, 1600), 2.5f, kRate);
    size_t n = std::min(s.size() - at, framesOf(0.05f));
    for (size_t j = 0; j < n; ++j) {
      float tj = static_cast<float>(j) / kRate;
      knock.process(rng.white());
      s[at + j] += loud * 2.0f * knock.band() * decay(tj, 0.03f);
    }
  }
  // The blast loop leaves its sum unclipped so that roar and debris saturate together here;
  // clipping there would leave the debris out of it.
  for (float& x : s) x = softClip(x);
  return finish("explosion", std::move(s), 0.95f);
}

AudioClipRef makeCrateBreak(uint32_t seed) {
  Noise rng(seed ^ 0xC7A7Eu);
  std::vector<float> s = buffer(kCrateSeconds);
  addThump(s, 0, 220, 90, 0.9f, 0.12f, rng, 1.5f, 600);
  // Splintering: resonant cracks of wood at random moments, brightest first.
  for (int k = 0; k < 9; ++k) {
    float at = k == 0 ? 0.002f : rng.uniform(0.005f, 0.28f);
    float freq = rng.uniform(700, 2400);
    Svf crack;
    crack.set(freq, rng.uniform(4, 9), kRate);
    float len = rng.uniform(0.02f, 0.07f), amp = rng.uniform(0.4f, 1.0f) * (k == 0 ? 1.5f : 1);
    size_t start = static_cast<size_t>(at * kRate);
    // Four times len runs well past the point where the envelope reaches 1/1000, so stopping makes
    // no audible step.
    for (size_t i = 0; i < static_cast<size_t>(len * 4 * kRate) && start + i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      crack.process(rng.white());
      s[start + i] += amp * crack.band() * ad(t, 0.0005f, len);
    }
  }
  // Planks landing.
  for (int k = 0; k < 4; ++k)
    addThump(s, static_cast<size_t>(rng.uniform(0.15f, 0.5f) * kRate), 160, 80, rng.uniform(0.2f, 0.4f), 0.08f, rng,
             1.2f, 900);
  for (float& v : s) v = softClip(1.5f * v);
  return finish("crate_break", std::move(s));
}

AudioClipRef makeBrickCollapse(uint32_t seed) {
  Noise rng(seed ^ 0xB41Cu);
  std::vector<float> s = buffer(kBrickSeconds);
  // Heavy blocks hitting the ground, then rubble settling.
  for (int k = 0; k < 14; ++k) {
    // The three lead blocks land at 0, 0.06 and 0.12 s with amp 1, about 0.76 and about 0.58; the
    // other eleven are softer and scattered up to 1.1 s.
    float at = k < 3 ? k * 0.06f : rng.uniform(0.1f, 1.1f) * rng.uniform(0.4f, 1.0f);
    float amp = (k < 3 ? 1.0f : rng.uniform(0.15f, 0.55f)) * decay(at, 1.5f);
    addThump(s, static_cast<size_t>(at * kRate), rng.uniform(90, 150), rng.uniform(40, 60), amp, rng.uniform(0.1f, 0.25f),
             rng, 2.5f, rng.uniform(500, 1500));
  }
  Svf grit;
  grit.set(1800, 0.8f, kRate);
  OnePole dust;
  dust.set(300, kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float n = rng.white();
    grit.process(n);
    float g = grit.band() * ad(t, 0.01f, 0.5f) * 0.35f;
    float rumble = dust.lowpass(rng.white()) * 1.5f * ad(t, 0.02f, 1.0f);
    // The chance is per sample: 0.01 at the start means about 441 pebbles a second, and with the
    // decay roughly 50 in the whole clip.
    if (rng.uniform(0, 1) < 0.01f * decay(t, 0.8f)) g += rng.white() * 0.6f;  // pebbles
    s[i] = softClip(1.4f * (s[i] + g + rumble));
  }
  return finish("brick_collapse", std::move(s));
}

namespace {
// A clean, bright beep: a sine with a touch of FM shimmer and a soft square undertone.
AudioClipRef beepTone(const char* name, float freq, float length) {
  std::vector<float> s = buffer(length + kBeepTail);
  Osc sq;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ahr(t, length, 0.004f, 0.05f);
    // The modulator runs at twice freq, which keeps the sidebands on multiples of freq. Its depth
    // dies within 80 ms, so the shimmer marks only the attack.
    float mod = 0.8f * decay(t, 0.08f) * std::sin(kTau * freq * 2 * t);
    float tone = std::sin(kTau * freq * t + mod) + 0.18f * sq.square(freq, kRate);
    s[i] = env * tone;
  }
  return finish(name, std::move(s), 0.7f);
}
}  // namespace

AudioClipRef makeBeep() { return beepTone("beep", 880.0f, kBeepTone); }

AudioClipRef makeBeepGo() {
  // An octave up, with a fifth above it, held longer.
  std::vector<float> s = buffer(kBeepGoSeconds);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ahr(t, 0.45f, 0.004f, 0.12f);
    float vib = 1.0f + 0.004f * std::sin(kTau * 6 * t);
    float a = std::sin(kTau * 1760.0f * vib * t + 0.6f * decay(t, 0.1f) * std::sin(kTau * 3520.0f * t));
    float b = 0.45f * std::sin(kTau * 2637.0f * vib * t);
    float c = 0.3f * std::sin(kTau * 880.0f * t);
    s[i] = env * (a + b + c);
  }
  return finish("beep_go", std::move(s), 0.75f);
}

AudioClipRef makeZombieVoice(uint32_t seed, int variant) {
  Noise rng = zombieNoise(seed, variant);
  struct Vowel {
    float f1, f2, f3;
  };
  static constexpr Vowel kVowels[] = {{520, 920, 2400},  // "uh"
                                      {700, 1150, 2500}, // "ah"
                                      {450, 800, 2300},  // "oh"
                                      {350, 700, 2200},  // "oo"
                                      {600, 1700, 2500}};  // "eh"
  // This must stay the first draw from rng: sfxFrames repeats just this step to learn the length.
  float length = zombieLength(rng);
  float pitch = 62.0f + 14.0f * static_cast<float>(variant % 5) + rng.uniform(-5, 5);
  const Vowel& from = kVowels[variant % 5];
  // Variants 0 to 4 go from uh to ah, ah to oo, oh to uh and oo to oh, while eh stays eh. From
  // variant 5 on the pairs repeat.
  const Vowel& to = kVowels[(variant * 2 + 1) % 5];
  std::vector<float> s = buffer(length + 0.1f);
  Svf f1, f2, f3;
  OnePole breathHp;
  breathHp.set(900, kRate);
  Osc glottis, sub;
  OnePole dark;  // a throat, not a buzzer
  dark.set(3200, kRate);
  float jitter = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The buffer runs 0.1 s past length for the release; there u is held at 1, so pitch slide and
    // vowel stay at their end values.
    float u = std::min(1.0f, t / length);
    // Pitch sags through the groan with a slow wobble and a ragged jitter.
    jitter += (rng.white() * 0.5f - jitter) * 0.002f;
    // The slide goes from 1.15 to 0.85 times the base: 62 Hz starts near 71 and ends near 53 Hz,
    // before wobble and jitter.
    float f0 = pitch * (1.15f - 0.3f * u) * (1 + 0.05f * std::sin(kTau * 4.5f * t) + jitter * 0.25f);
    float src = glottis.saw(f0, kRate) * 0.7f + sub.square(f0 * 0.5f, kRate) * 0.3f;  // the growl
    src *= 0.75f + 0.25f * std::sin(kTau * f0 * 0.5f * t);  // rough, uneven cords
    float breath = breathHp.highpass(rng.white()) * 0.25f;
    float x = src + breath;
    // Smoothstep, so the vowel glide starts and ends gently: u = 0.25 gives 0.156, u = 0.5 gives
    // 0.5.
    float v = u * u * (3 - 2 * u);
    f1.set(from.f1 + (to.f1 - from.f1) * v, 6, kRate);
    f2.set(from.f2 + (to.f2 - from.f2) * v, 8, kRate);
    f3.set(from.f3, 10, kRate);
    f1.process(x);
    f2.process(x);
    f3.process(x);
    float voice = f1.band() * 1.0f + f2.band() * 0.6f + f3.band() * 0.25f;
    // A swell, a catch in the middle, and a tail-off.
    float env = ahr(t, length, 0.12f, 0.15f) * (1 - 0.35f * std::exp(-50 * (u - 0.55f) * (u - 0.55f)));
    s[i] = softClip(1.1f * dark.lowpass(voice) * env);
  }
  return finish("zombie_" + std::to_string(variant), std::move(s), 0.85f);
}

// Has to be kept in step with the makers. Seed and variant matter only for the zombie, whose
// length is random: a fresh generator replays the first draw, and the 0.1 s matches the maker's
// buffer. A kind without a case returns 0.
int sfxFrames(Sfx kind, uint32_t seed, int variant) {
  size_t n = 0;
  switch (kind) {
    case Sfx::EngineLoop: n = framesOf(kEngineLoopSeconds); break;
    case Sfx::GunShot: n = framesOf(kGunShotSeconds); break;
    case Sfx::ShellCasing: n = framesOf(kShellSeconds); break;
    case Sfx::Explosion: n = framesOf(kExplosionSeconds); break;
    case Sfx::CrateBreak: n = framesOf(kCrateSeconds); break;
    case Sfx::BrickCollapse: n = framesOf(kBrickSeconds); break;
    case Sfx::Beep: n = framesOf(kBeepTone + kBeepTail); break;
    case Sfx::BeepGo: n = framesOf(kBeepGoSeconds); break;
    case Sfx::ZombieVoice: {
      Noise rng = zombieNoise(seed, variant);
      n = framesOf(zombieLength(rng) + 0.1f);
      break;
    }
  }
  return static_cast<int>(n);
}

}  // namespace um::sounds
