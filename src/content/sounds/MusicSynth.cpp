/*
 * Composes and renders the game's looping stereo music in code. A track function walks through its
 * bars and calls instruments with times in beats; an instrument turns one note into samples and
 * adds them to a Mix, whose finish puts on the reverb, folds the ringing tail back onto the loop's
 * start and sets the level. Tempo and length sit in one table, so a track's frame count can be
 * told without rendering it. Noise comes from generators with a fixed seed per track, which makes
 * a rendering repeatable.
 */
#include "content/sounds/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"

namespace um::sounds {
namespace {

constexpr float kRate = static_cast<float>(kMusicRate);

// Each track's tempo and length: its loop is this many bars of four beats.
struct Plan {
  float bpm;
  int bars;
};
constexpr Plan kPlans[kMusicTracks] = {{100, 12}, {140, 16}, {124, 16}, {168, 20}};

// Part frames are cut off. musicTrackFrames and the tracks' finish calls both get their length
// here from the same beats and tempo, so the announced and the rendered length agree.
size_t framesAt(float beat, float bpm) { return static_cast<size_t>(beat * (60.0f / bpm) * kRate); }

// A stereo mix being written: a dry bus and a reverb send.
class Mix {
 public:
  Mix(float seconds, float bpm) : beat_(60.0f / bpm), bpm_(bpm) {
    // n counts samples, two to a frame with left first. The tracks ask for 3 s more than their
    // loop, and finish needs a buffer at least as long as the loop.
    size_t n = static_cast<size_t>(seconds * kRate) * 2;
    dry_.assign(n, 0.0f);
    send_.assign(n, 0.0f);
  }
  float beatSeconds() const { return beat_; }
  // No longer wanted (the game is closing): the notes left are skipped, and the result is thrown away.
  bool abandoned() const { return !AudioClip::makingWanted(); }
  size_t frames() const { return dry_.size() / 2; }
  size_t frameAt(float beat) const { return framesAt(beat, bpm_); }
  // pan -1 left .. 1 right
  void add(size_t frame, float v, float pan, float sendAmt) {
    // A note may ring past the end of the buffer; whatever falls outside is dropped.
    if (frame >= frames()) return;
    // Equal-power panning: the squares of the two gains add up to 1, and the centre gives each
    // side about 0.707. A pan outside -1 to 1 would put a negative number under a root.
    float l = v * std::sqrt(0.5f * (1 - pan)), r = v * std::sqrt(0.5f * (1 + pan));
    dry_[frame * 2] += l;
    dry_[frame * 2 + 1] += r;
    send_[frame * 2] += l * sendAmt;
    send_[frame * 2 + 1] += r * sendAmt;
  }
  // Reverb, bus compression by soft clipping, and the loop fold.
  std::vector<float> finish(size_t loopFrames, float reverbAmt) {
    // The silence has the loop's full length, so the clip made from it still has the announced
    // size.
    if (abandoned()) return std::vector<float>(loopFrames * 2, 0.0f);
    dcBlock(dry_, 2, kRate);
    dcBlock(send_, 2, kRate);
    Reverb rev(kMusicRate, 0.84f, 0.3f);
    // The mix is written over the dry bus, and each bus let go once read: a track's whole length is
    // held as few times as it can be.
    std::vector<float>& out = dry_;
    // Reading and writing share one buffer. That works because a step reads only its own frame's
    // dry samples, each before it is overwritten.
    for (size_t i = 0; i < frames(); ++i) {
      float wl, wr;
      rev.process(send_[i * 2], send_[i * 2 + 1], wl, wr);
      out[i * 2] = softClip(0.9f * (dry_[i * 2] + wl * reverbAmt));
      out[i * 2 + 1] = softClip(0.9f * (dry_[i * 2 + 1] + wr * reverbAmt));
    }
    // Swapping with an empty vector gives the memory back at once, where clear would keep the
    // capacity.
    std::vector<float>().swap(send_);
    // What rings past the end belongs to the start of the next time round.
    std::vector<float> loop(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(loopFrames * 2));
    // The indexes count samples, and the loop holds an even number of them, so left stays on left.
    // The modulo sends a tail longer than the loop round again.
    for (size_t i = loopFrames * 2; i < out.size(); ++i) loop[(i - loopFrames * 2) % loop.size()] += out[i];
    std::vector<float>().swap(dry_);
    dcBlock(loop, 2, kRate, 10.0f);
    // The level is set last because the fold adds the tail to samples that were already clipped,
    // and the sum can go beyond the clipper's range.
    normalize(loop, 0.89f);
    return loop;
  }

 private:
  float beat_, bpm_;
  std::vector<float> dry_, send_;
};

// ---- Instruments: each writes one note into the mix. ----

void kick(Mix& m, float beat, float vel, float punch = 1) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float ph = 0;
  for (size_t i = 0; i < static_cast<size_t>(0.45f * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = 45.0f + 110.0f * punch * decay(t, 0.05f);
    // The phase is summed step by step because the pitch falls during the note; sin of f * t with
    // a changing f would give other pitches. Punch scales the fall: 1 adds up to 110 Hz to the
    // base of 45, the night track's 0.8 up to 88.
    ph += f / kRate;
    float v = std::sin(kTau * ph) * decay(t, 0.38f) + 0.3f * decay(t, 0.004f);
    // Velocity is applied outside the clipper, so a quiet kick keeps the tone of a loud one.
    m.add(at + i, vel * softClip(1.5f * v), 0, 0.02f);
  }
}

// The noise generator is shared by reference and runs on from note to note. Adding, removing or
// reordering noisy notes therefore changes the noise of the later ones in that track.
void snare(Mix& m, float beat, float vel, Noise& rng, float pan = 0, float tone = 185) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  Svf bp;
  bp.set(3500, 0.7f, kRate);
  for (size_t i = 0; i < static_cast<size_t>(0.3f * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The result is not needed here: the call moves the filter on by one sample, and its band and
    // high outputs are read below.
    bp.process(rng.white());
    float body = std::sin(kTau * tone * t) * decay(t, 0.06f);
    float rattle = (bp.band() * 1.2f + bp.high() * 0.3f) * decay(t, 0.16f);
    m.add(at + i, vel * 0.7f * (body * 0.7f + rattle), pan, 0.25f);
  }
}

void clap(Mix& m, float beat, float vel, Noise& rng) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  Svf bp;
  bp.set(1400, 1.6f, kRate);
  for (size_t i = 0; i < static_cast<size_t>(0.35f * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Several hands, a few milliseconds apart.
    float env = 0;
    // The bursts start at 0, 11 and 22 ms, and the longer tail at 33 ms. The comparisons keep each
    // one silent before its start, when decay would be given a negative time.
    for (int k = 0; k < 3; ++k) env += decay(t - k * 0.011f, 0.012f) * (t >= k * 0.011f ? 1 : 0);
    env += decay(t - 0.033f, 0.2f) * (t >= 0.033f ? 0.6f : 0);
    bp.process(rng.white());
    m.add(at + i, vel * bp.band() * env * 1.6f, 0, 0.35f);
  }
}

void hat(Mix& m, float beat, float vel, Noise& rng, bool open, float pan = 0.25f) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  OnePole hp1, hp2;
  hp1.set(7000, kRate);
  hp2.set(7000, kRate);
  float len = open ? 0.35f : 0.05f;
  // The note is written for three times its decay constant, 1.05 s open and 0.15 s closed, to let
  // the fade run down before it is cut.
  for (size_t i = 0; i < static_cast<size_t>(len * 3 * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Two highpasses in a row cut the lows more steeply than one.
    float n = hp2.highpass(hp1.highpass(rng.white()));
    m.add(at + i, vel * 0.35f * n * decay(t, len), pan, 0.08f);
  }
}

void crash(Mix& m, float beat, float vel, Noise& rng) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  OnePole hp;
  hp.set(4500, kRate);
  Svf ring;
  ring.set(6200, 3, kRate);
  for (size_t i = 0; i < static_cast<size_t>(1.8f * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float n = hp.highpass(rng.white());
    ring.process(n);
    m.add(at + i, vel * 0.3f * (n + ring.band() * 0.5f) * ad(t, 0.002f, 1.5f), -0.3f, 0.3f);
  }
}

// Selects how far and how fast the bass filter closes. Saw has the stronger resonance, and Pick
// also fades the note's level while it is held.
enum class BassTone { Round, Saw, Pick };

void bass(Mix& m, float beat, float beats, int midi, float vel, BassTone tone) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  float f = midiToHz(static_cast<float>(midi));
  Osc saw, sub;
  Svf lp;
  // The extra 0.12 s leaves room for the release after the note's nominal length.
  for (size_t i = 0; i < static_cast<size_t>((len + 0.12f) * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ahr(t, len * 0.92f, 0.004f, 0.05f);
    float cutoff = tone == BassTone::Round ? 300 + 500 * decay(t, 0.15f)
                 : tone == BassTone::Saw   ? 350 + 1800 * decay(t, 0.12f)
                                           : 500 + 2500 * decay(t, 0.06f);
    lp.set(cutoff, tone == BassTone::Saw ? 2.5f : 1.2f, kRate);
    // The sine is at the note's own pitch, not an octave below, and bypasses the filter, so the
    // fundamental stays full when the cutoff is low.
    float v = lp.process(saw.saw(f, kRate)) * (tone == BassTone::Round ? 0.6f : 0.9f) + 0.6f * sub.sine(f, kRate);
    if (tone == BassTone::Pick) env *= 0.4f + 0.6f * decay(t, 0.25f);
    m.add(at + i, vel * 0.55f * env * v, 0, 0.0f);
  }
}

// Electric piano by FM: a bell-like attack that mellows.
void epiano(Mix& m, float beat, float beats, int midi, float vel, float pan) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  float f = midiToHz(static_cast<float>(midi));
  for (size_t i = 0; i < static_cast<size_t>((len + 0.4f) * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ahr(t, len, 0.003f, 0.25f) * (0.55f + 0.45f * decay(t, 0.8f));
    float index = 1.8f * decay(t, 0.35f) + 0.2f;
    // The modulator runs at the carrier's pitch, which keeps the overtones harmonic. The extra
    // partial is slightly off: for a 440 Hz note it lies at 880.44 Hz and beats slowly against the
    // overtone at 880.
    float v = std::sin(kTau * f * t + index * std::sin(kTau * f * t)) +
              0.25f * std::sin(kTau * f * 2.001f * t) * decay(t, 0.2f);
    float trem = 1 + 0.12f * std::sin(kTau * 4.8f * t);
    m.add(at + i, vel * 0.22f * env * v * trem, pan, 0.45f);
  }
}

// A glassy FM bell for melodies.
void bell(Mix& m, float beat, float beats, int midi, float vel, float pan) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  float f = midiToHz(static_cast<float>(midi));
  for (size_t i = 0; i < static_cast<size_t>((len + 0.8f) * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ad(t, 0.002f, 0.9f + len) * ahr(t, len, 0, 0.35f);
    // A modulator at 3.5 times the pitch puts overtones between the harmonics, such as 2.5 and 4.5
    // times f, which gives the glassy sound. They thin out as the index decays.
    float v = std::sin(kTau * f * t + 2.2f * decay(t, 0.6f) * std::sin(kTau * f * 3.5f * t));
    m.add(at + i, vel * 0.3f * env * v, pan, 0.6f);
  }
}

// Detuned saws, slow to swell: chords under the melody.
void pad(Mix& m, float beat, float beats, const std::vector<int>& chord, float vel, float cutoff = 1400) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  for (size_t n = 0; n < chord.size(); ++n) {
    float f = midiToHz(static_cast<float>(chord[n]));
    // Each chord note has one oscillator per side, tuned 0.3% down on the left and up on the
    // right: 438.7 and 441.3 Hz for a 440 Hz note. The level is per note, so a bigger chord is
    // louder.
    Osc a(0.1f * n), b(0.37f + 0.1f * n);
    Svf lpL, lpR;
    lpL.set(cutoff, 0.9f, kRate);
    lpR.set(cutoff, 0.9f, kRate);
    for (size_t i = 0; i < static_cast<size_t>((len + 0.5f) * kRate); ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = ahr(t, len, 0.35f, 0.4f) * vel * 0.09f;
      float l = lpL.process(a.saw(f * 0.997f, kRate));
      float r = lpR.process(b.saw(f * 1.003f, kRate));
      m.add(at + i, env * l, -0.7f, 0.5f);
      m.add(at + i, env * r, 0.7f, 0.5f);
    }
  }
}

// Distorted power chord (root, fifth, octave); muted chugs are short and dark.
void powerChord(Mix& m, float beat, float beats, int root, float vel, bool muted) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  Osc o1, o2(0.3f), o3(0.6f), o4(0.15f);
  Svf lp;
  lp.set(muted ? 900 : 2600, 0.8f, kRate);
  float f = midiToHz(static_cast<float>(root));
  for (size_t i = 0; i < static_cast<size_t>((len + 0.1f) * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = ahr(t, len * 0.95f, 0.003f, 0.06f) * (muted ? decay(t, 0.12f) : 0.7f + 0.3f * decay(t, 0.5f));
    // 1.4983 is the equal-tempered fifth, seven semitones up. The two root voices are detuned
    // against each other to thicken the sound.
    float x = o1.saw(f * 0.998f, kRate) + o4.saw(f * 1.003f, kRate) + o2.saw(f * 1.4983f, kRate) +
              0.6f * o3.saw(f * 2.0f, kRate);
    // Clipping comes before the lowpass, so the filter also tames the harsh overtones that the
    // distortion adds.
    float v = lp.process(softClip(3.5f * x));
    // The side follows the note's place in its beat: chords on the beat go left, those half a beat
    // later go right.
    float pan = (beat - std::floor(beat)) < 0.25f ? -0.35f : 0.35f;
    m.add(at + i, vel * 0.22f * env * v, pan, 0.15f);
  }
}

// A synth lead: two detuned voices, vibrato that grows in, and a touch of filter sweep.
enum class LeadTone { Square, Saw, Pulse };

void lead(Mix& m, float beat, float beats, int midi, float vel, LeadTone tone, float pan = 0.1f) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float len = beats * m.beatSeconds();
  float f = midiToHz(static_cast<float>(midi));
  Osc a, b(0.5f);
  Svf lp;
  for (size_t i = 0; i < static_cast<size_t>((len + 0.2f) * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Vibrato reaches its full 0.6% after 0.35 s, about 2.6 Hz either way at 440 Hz, so short
    // notes stay nearly straight.
    float vib = 1 + 0.006f * std::min(1.0f, t / 0.35f) * std::sin(kTau * 5.5f * t);
    float env = ahr(t, len, 0.008f, 0.12f) * (0.8f + 0.2f * decay(t, 0.3f));
    float x;
    // Square and Saw detune the second voice slightly, while Pulse sets it an octave higher above
    // a narrow 25% wave.
    if (tone == LeadTone::Square) x = a.square(f * vib, kRate) + 0.6f * b.square(f * vib * 1.004f, kRate);
    else if (tone == LeadTone::Saw) x = a.saw(f * vib, kRate) + 0.8f * b.saw(f * vib * 0.995f, kRate);
    else x = a.square(f * vib, kRate, 0.25f) + 0.5f * b.square(f * 2 * vib, kRate, 0.5f);
    lp.set(1200 + 3000 * decay(t, 0.25f), 1.3f, kRate);
    m.add(at + i, vel * 0.14f * env * lp.process(x), pan, 0.5f);
  }
}

// A short plucked saw for arpeggios.
void pluck(Mix& m, float beat, int midi, float vel, float pan) {
  if (m.abandoned()) return;
  size_t at = m.frameAt(beat);
  float f = midiToHz(static_cast<float>(midi));
  Osc a, b(0.2f);
  Svf lp;
  // A pluck takes no length: it writes 0.35 s whatever the tempo, so fast arpeggio notes overlap.
  for (size_t i = 0; i < static_cast<size_t>(0.35f * kRate); ++i) {
    float t = static_cast<float>(i) / kRate;
    lp.set(500 + 4000 * decay(t, 0.07f), 2.0f, kRate);
    float v = lp.process(a.saw(f, kRate) + b.saw(f * 1.006f, kRate)) * ad(t, 0.002f, 0.25f);
    m.add(at + i, vel * 0.13f * v, pan, 0.45f);
  }
}

// ---- Harmony helpers ----

constexpr int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// A note of the natural minor scale on `key` (midi), degree 0 = the key note; degrees beyond 6
// climb octaves, negative ones descend.
int minorNote(int key, int degree) {
  // Integer division rounds toward zero, so negative degrees need their own form to round down.
  // Degree -1 gives octave -1 and step 6, which is key - 12 + 10, two semitones below the key.
  int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int d = degree - oct * 7;
  return key + oct * 12 + kMinorScale[d];
}

// The tracks fold the root into the octave that each instrument needs, so only its pitch class
// counts, not the octave written in the tables.
struct Chord {
  int root;  // midi
  bool minor;
};

std::vector<int> triad(Chord c, int octaveBase) {
  // Moves the root into the twelve notes from octaveBase up. The added 12 is needed because %
  // keeps the sign: root 53 on base 57 gives -4, then 8, so r is 65 and the major triad is 65, 69,
  // 72.
  int r = octaveBase + ((c.root - octaveBase) % 12 + 12) % 12;
  return {r, r + (c.minor ? 3 : 4), r + 7};
}

// One note of a melody table, timed in beats from the phrase's start. The test for a rest is in
// menuTrack's loop; the other tracks leave gaps between beats instead and play each degree as
// given.
struct MelodyNote {
  float beat;   // from the start of the phrase
  float beats;  // length
  int degree;   // scale degree; 99 is a rest
};

// ---- The tracks ----

// Menu: a laid-back groove in A minor with electric piano, round bass and a bell melody.
std::vector<float> menuTrack() {
  constexpr float bpm = kPlans[0].bpm;
  constexpr int bars = kPlans[0].bars;
  Mix m(bars * 4 * 60 / bpm + 3, bpm);
  Noise rng(101);
  const Chord prog[bars] = {{57, true}, {53, false}, {48, false}, {55, false}, {57, true},  {53, false},
                            {48, false}, {55, false}, {50, true}, {53, false}, {55, false}, {52, false}};
  for (int bar = 0; bar < bars; ++bar) {
    float b0 = bar * 4.0f;
    // Drums with a lazy swing on the off-beats.
    kick(m, b0, 0.9f);
    kick(m, b0 + 1.5f, 0.55f);
    kick(m, b0 + 2.5f, 0.75f);
    snare(m, b0 + 1, 0.7f, rng);
    snare(m, b0 + 3, 0.75f, rng);
    for (int e = 0; e < 8; ++e) {
      // Off-beat hats come 0.08 of a beat late, 48 ms at this tempo.
      float swing = (e % 2) ? 0.08f : 0;
      bool open = e == 7 && bar % 2 == 1;
      hat(m, b0 + e * 0.5f + swing, (e % 2 ? 0.5f : 0.8f) * rng.uniform(0.85f, 1.0f), rng, open);
    }
    Chord c = prog[bar];
    // Folds the root into 33 to 44 for the bass: 53 becomes 41.
    int root = 33 + ((c.root - 33) % 12 + 12) % 12;
    bass(m, b0, 1.4f, root, 0.9f, BassTone::Round);
    bass(m, b0 + 1.5f, 0.45f, root, 0.6f, BassTone::Round);
    bass(m, b0 + 2.5f, 0.5f, root + 7, 0.7f, BassTone::Round);
    bass(m, b0 + 3.5f, 0.4f, root + 12, 0.55f, BassTone::Round);
    std::vector<int> t = triad(c, 57);
    t.push_back(t[0] + (c.minor ? 10 : 11));  // sevenths: the jazzy colour
    for (size_t k = 0; k < t.size(); ++k) {
      // Each chord note starts 0.02 of a beat, 12 ms, after the one before, like a light strum,
      // and the four notes spread from left to right.
      epiano(m, b0 + 0.02f * k, 1.3f, t[k], 0.8f, -0.4f + 0.27f * k);
      epiano(m, b0 + 2.5f + 0.02f * k, 1.0f, t[k], 0.6f, -0.4f + 0.27f * k);
    }
    pad(m, b0, 4, triad(c, 45), 0.5f, 900);
  }
  // The melody enters on the second time through the progression.
  static const MelodyNote phrase[] = {{0, 1.5f, 4},    {1.5f, 0.5f, 2}, {2, 1, 0},     {3, 1, 2},
                                      {4, 2, 4},       {6, 1, 5},       {7, 1, 4},     {8, 1.5f, 2},
                                      {9.5f, 0.5f, 4}, {10, 1, 7},      {11, 1, 6},    {12, 3, 4},
                                      {16, 1.5f, 7},   {17.5f, 0.5f, 6}, {18, 1, 4},   {19, 1, 2},
                                      {20, 2, 3},      {22, 2, 2},      {24, 1.5f, 1}, {25.5f, 0.5f, 2},
                                      {26, 2, 4},      {28, 4, 1}};
  // The phrase lasts 32 beats from beat 16, so it ends with the 48-beat loop, and the last bell's
  // ring is folded onto the start.
  for (const MelodyNote& n : phrase)
    if (n.degree != 99) bell(m, 16 + n.beat, n.beats, minorNote(69, n.degree), 0.9f, 0.15f);
  return m.finish(m.frameAt(bars * 4.0f), 0.5f);
}

// Play 1: driving rock in E minor, chugging guitars, a square-wave lead in the second half.
std::vector<float> highwayTrack() {
  constexpr float bpm = kPlans[1].bpm;
  constexpr int bars = kPlans[1].bars;
  Mix m(bars * 4 * 60 / bpm + 3, bpm);
  Noise rng(202);
  const int roots[bars] = {40, 40, 48, 50, 40, 40, 48, 50, 45, 48, 40, 50, 45, 48, 50, 52};
  for (int bar = 0; bar < bars; ++bar) {
    float b0 = bar * 4.0f;
    if (bar % 4 == 0) crash(m, b0, 0.8f, rng);
    kick(m, b0, 1.0f);
    kick(m, b0 + 2, 0.9f);
    kick(m, b0 + 2.5f, 0.7f);
    snare(m, b0 + 1, 0.95f, rng);
    snare(m, b0 + 3, 1.0f, rng);
    for (int e = 0; e < 8; ++e) hat(m, b0 + e * 0.5f, e % 2 ? 0.45f : 0.75f, rng, false, 0.35f);
    if (bar % 4 == 3) {  // a fill into the next phrase
      snare(m, b0 + 3.5f, 0.6f, rng, -0.2f, 160);
      snare(m, b0 + 3.75f, 0.7f, rng, 0.2f, 140);
    }
    int root = roots[bar];
    // The modulo makes the last bar lead back to the first, so the bass walk also works across the
    // loop point.
    int next = roots[(bar + 1) % bars];
    for (int e = 0; e < 8; ++e) {
      int note = root - 12;
      if (e == 6) note = root - 12 + 7;
      // Comes in from a semitone below when the next root is higher, otherwise from a semitone
      // above: going from 40 to 48 it plays 35 before the 36.
      if (e == 7) note = next - 12 + (next > root ? -1 : 1);  // walk into the next chord
      bass(m, b0 + e * 0.5f, 0.45f, note, e % 2 ? 0.7f : 0.9f, BassTone::Pick);
    }
    bool chorus = bar >= 8;
    if (chorus) {
      powerChord(m, b0, 1.5f, root, 0.9f, false);
      powerChord(m, b0 + 1.5f, 1.0f, root, 0.8f, false);
      powerChord(m, b0 + 2.5f, 1.5f, root, 0.85f, false);
    } else {
      // The first half chugs in eighths, with only the first and fourth left to ring.
      for (int e = 0; e < 8; ++e) powerChord(m, b0 + e * 0.5f, 0.4f, root, e == 0 ? 1.0f : 0.75f, e != 0 && e != 3);
    }
  }
  static const MelodyNote riff[] = {{0, 0.5f, 0},  {0.5f, 0.5f, 2}, {1, 1, 3},    {2, 0.5f, 4}, {2.5f, 1.5f, 3},
                                    {4, 0.5f, 2},  {4.5f, 0.5f, 3}, {5, 1, 4},    {6, 2, 6},    {8, 1, 7},
                                    {9, 0.5f, 6},  {9.5f, 0.5f, 4}, {10, 1, 3},   {11, 1, 4},   {12, 1.5f, 2},
                                    {13.5f, 0.5f, 3}, {14, 2, 0}};
  // The 16-beat riff is played at beats 32 and 48 and fills the chorus bars exactly. The second
  // pass jumps an octave up from its ninth beat on.
  for (int rep = 0; rep < 2; ++rep)
    for (const MelodyNote& n : riff)
      lead(m, 32 + rep * 16 + n.beat, n.beats * 0.95f, minorNote(64, n.degree) + (rep == 1 && n.beat >= 8 ? 12 : 0),
           0.9f, LeadTone::Square);
  return m.finish(m.frameAt(bars * 4.0f), 0.35f);
}

// Play 2: a night-drive synth track in D minor: four on the floor, arpeggios, pads, saw lead.
std::vector<float> nightTrack() {
  constexpr float bpm = kPlans[2].bpm;
  constexpr int bars = kPlans[2].bars;
  Mix m(bars * 4 * 60 / bpm + 3, bpm);
  Noise rng(303);
  const Chord prog[4] = {{50, true}, {46, false}, {53, false}, {48, false}};
  for (int bar = 0; bar < bars; ++bar) {
    float b0 = bar * 4.0f;
    Chord c = prog[bar % 4];
    for (int q = 0; q < 4; ++q) kick(m, b0 + q, 0.95f, 0.8f);
    if (bar >= 2) {
      clap(m, b0 + 1, 0.8f, rng);
      clap(m, b0 + 3, 0.8f, rng);
    }
    for (int s = 0; s < 16; ++s) {
      // The eighth between two beats gets a loud open hat on the right; the other sixteenths are
      // quiet, closed and on the left.
      bool off = s % 4 == 2;
      hat(m, b0 + s * 0.25f, off ? 0.7f : 0.25f, rng, off, off ? 0.3f : -0.3f);
    }
    int root = 38 + ((c.root - 38) % 12 + 12) % 12;
    for (int e = 0; e < 4; ++e) {
      // The bass plays between the kicks, which fall on the beats, so the two do not fight for the
      // low end.
      bass(m, b0 + e + 0.5f, 0.4f, root, 0.85f, BassTone::Saw);
      if (e % 2) bass(m, b0 + e + 0.75f, 0.2f, root + 12, 0.6f, BassTone::Saw);
    }
    std::vector<int> t = triad(c, 62);
    // Adding the bar number to the index starts the pattern one step later each bar. While only
    // even steps play, in the first four bars, bar 0 alternates root and fifth and bar 1 third and
    // octave.
    int arp[4] = {t[0], t[1], t[2], t[0] + 12};
    for (int s = 0; s < 16; ++s)
      if (bar >= 4 || s % 2 == 0) pluck(m, b0 + s * 0.25f, arp[(s + bar) % 4], s % 4 == 0 ? 1.0f : 0.75f, s % 2 ? 0.5f : -0.5f);
    pad(m, b0, 4, triad(c, 50), 0.7f, 1100);
  }
  // The theme is 32 beats long and enters at beat 32, so it covers the second half of the loop
  // once, both voices together.
  static const MelodyNote theme[] = {{0, 3, 4},   {3, 1, 5},  {4, 2, 4},  {6, 2, 2},   {8, 3, 3},   {11, 1, 2},
                                     {12, 4, 0},  {16, 3, 4}, {19, 1, 5}, {20, 2, 7},  {22, 2, 6},  {24, 2, 5},
                                     {26, 2, 4},  {28, 4, 2}};
  // The theme, doubled an octave down and softer on the other side.
  for (int rep = 0; rep < 2; ++rep)
    for (const MelodyNote& n : theme)
      lead(m, 32 + n.beat, n.beats * 0.97f, minorNote(74, n.degree) - (rep ? 12 : 0),
           rep ? 0.5f : 0.9f, LeadTone::Saw, rep ? -0.3f : 0.2f);
  return m.finish(m.frameAt(bars * 4.0f), 0.45f);
}

// Play 3: fast surf-punk in G minor: tremolo-picked pulse lead, walking bass, off-beat stabs.
std::vector<float> outrunTrack() {
  constexpr float bpm = kPlans[3].bpm;
  constexpr int bars = kPlans[3].bars;
  Mix m(bars * 4 * 60 / bpm + 3, bpm);
  Noise rng(404);
  const Chord prog[4] = {{55, true}, {51, false}, {53, false}, {50, false}};
  for (int bar = 0; bar < bars; ++bar) {
    float b0 = bar * 4.0f;
    Chord c = prog[bar % 4];
    if (bar % 8 == 0) crash(m, b0, 0.7f, rng);
    kick(m, b0, 1.0f);
    kick(m, b0 + 2, 0.9f);
    snare(m, b0 + 1, 0.9f, rng, 0, 200);
    snare(m, b0 + 3, 0.95f, rng, 0, 200);
    for (int e = 0; e < 8; ++e) hat(m, b0 + e * 0.5f, e % 2 ? 0.4f : 0.6f, rng, e == 7, 0.3f);
    // The fill's four sixteenths rise in velocity from 0.4 to 0.85 and move from left to right, on
    // top of the regular snare on the last beat.
    if (bar % 4 == 3)
      for (int s = 0; s < 4; ++s) snare(m, b0 + 3 + s * 0.25f, 0.4f + 0.15f * s, rng, -0.3f + 0.2f * s, 210);
    int root = 43 + ((c.root - 43) % 12 + 12) % 12;
    // Semitones above the root: root, third by the chord's mode, fifth and sixth.
    const int walk[4] = {0, c.minor ? 3 : 4, 7, 9};
    for (int q = 0; q < 4; ++q) bass(m, b0 + q, 0.9f, root + walk[q], 0.85f, BassTone::Pick);
    std::vector<int> t = triad(c, 60);
    for (int q = 0; q < 4; ++q)
      for (size_t k = 0; k < t.size(); ++k) epiano(m, b0 + q + 0.5f + 0.01f * k, 0.25f, t[k], 0.7f, 0.45f);
  }
  // The tune: each note tremolo-picked in sixteenths, as surf guitars do.
  static const MelodyNote tune[] = {{0, 2, 4},  {2, 1, 3},  {3, 1, 2},  {4, 2, 3},  {6, 2, 1},   {8, 2, 2},
                                    {10, 1, 1}, {11, 1, 0}, {12, 4, -1}, {16, 2, 4}, {18, 1, 5}, {19, 1, 6},
                                    {20, 2, 7}, {22, 2, 6}, {24, 2, 4}, {26, 2, 3}, {28, 4, 4}};
  // Two passes of 32 beats, at beats 16 and 48, end with the 80-beat loop. A one-beat note becomes
  // four strokes, the first accented, and the second pass moves to the other side.
  for (int rep = 0; rep < 2; ++rep)
    for (const MelodyNote& n : tune)
      for (float s = 0; s < n.beats - 0.01f; s += 0.25f)
        lead(m, 16 + rep * 32 + n.beat + s, 0.2f, minorNote(67, n.degree), s == 0 ? 1.0f : 0.7f, LeadTone::Pulse,
             rep ? -0.15f : 0.15f);
  return m.finish(m.frameAt(bars * 4.0f), 0.3f);
}

}  // namespace

const char* musicTrackName(int index) {
  static const char* kNames[kMusicTracks] = {"music_menu", "music_highway", "music_night", "music_outrun"};
  return kNames[std::clamp(index, 0, kMusicTracks - 1)];
}

int musicTrackFrames(int index) {
  const Plan& p = kPlans[std::clamp(index, 0, kMusicTracks - 1)];
  return static_cast<int>(framesAt(static_cast<float>(p.bars) * 4.0f, p.bpm));
}

uint64_t musicTrackVersion(int index) {
  // Raising this gives each track a new version while UM_VERSION stays the same. Shifted by 8
  // bits, it stays clear of the track index in the low bits.
  constexpr uint64_t kComposerRevision = 1;
  uint64_t h = 1469598103934665603ull;
  for (const char* c = UM_VERSION; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 1099511628211ull;
  return h ^ (kComposerRevision << 8) ^ static_cast<uint64_t>(std::clamp(index, 0, kMusicTracks - 1));
}

AudioClipRef makeMusicTrack(int index) {
  // An index out of range picks the nearest track, as in the name and length functions, so all
  // three describe the same one.
  index = std::clamp(index, 0, kMusicTracks - 1);
  std::vector<float> s;
  switch (index) {
    case 0: s = menuTrack(); break;
    case 1: s = highwayTrack(); break;
    case 2: s = nightTrack(); break;
    default: s = outrunTrack(); break;
  }
  return AudioClip::fromFloat(musicTrackName(index), s, 2, kMusicRate);
}

}  // namespace um::sounds
