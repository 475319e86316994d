/*
 * Renders a 24-bar piece from tables of chords and notes into one mono buffer. The part functions
 * walk the score, turn bar and step positions into seconds, and call a voice function for each
 * note or hit. A voice builds fresh oscillators and envelopes and adds its samples to the buffer,
 * so notes may overlap and share no state. Compose runs the parts, then filters the sum and fades
 * its edges.
 */
#include "content/audio/HangarMusic.h"

#include "content/audio/Filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace Corvane::Content::HangarMusic {

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kStepsPerPass = 8 * kStepsPerBar;

// MIDI note numbers.
constexpr int D2 = 38, C2 = 36, G2 = 43, A2 = 45, F2 = 41;
constexpr int E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81,
              B5 = 83, C6 = 84;

struct Chord {
  int bassRoot;  // the root in the bass octave
  bool minor;
};
constexpr Chord Dm{D2, true}, C{C2, false}, G{G2, false}, Am{A2, true}, F{F2, false};

// One chord per bar: the loop three times, the second half of pass 2 lifted,
// the last bar home on D minor.
constexpr std::array<Chord, kBars> kProgression{Dm, C, G, Dm, Dm, C, G, Am,   //
                                                Dm, C, G, Dm, F,  C, G, Am,   //
                                                Dm, C, G, Dm, Dm, C, G, Dm};

/// A note of the lead: start and length in sixteenths from its phrase's start.
struct Note {
  // Notes must stay in ascending step order, because RenderLeadPhrase stops at the first one that
  // reaches its limit.
  int step;
  int length;
  int midi;
};

// The theme, over | Dm | C | G | Dm | Dm | C | G | Am |.
constexpr Note kTheme[] = {
    {0, 4, D5},   {4, 2, A4},   {6, 2, C5},   {8, 6, D5},   {14, 2, E5},                 // Dm
    {16, 4, F5},  {20, 4, E5},  {24, 2, D5},  {26, 2, C5},  {28, 4, G4},                 // C
    {32, 4, B4},  {36, 4, D5},  {40, 2, E5},  {42, 2, D5},  {44, 4, B4},                 // G
    {48, 8, A4},  {56, 2, G4},  {58, 2, F4},  {60, 4, E4},                               // Dm
    {64, 4, D5},  {68, 2, A4},  {70, 2, C5},  {72, 4, D5},  {76, 2, F5},  {78, 2, E5},   // Dm
    {80, 6, E5},  {86, 2, D5},  {88, 4, C5},  {92, 4, G5},                               // C
    {96, 4, D5},  {100, 4, B4}, {104, 4, G4}, {108, 4, B4},                              // G
    {112, 6, A4}, {118, 2, C5}, {120, 4, E5}, {124, 2, D5}, {126, 2, C5},                // Am
};

// The answer of pass 2, higher, over | Dm | C | G | Dm | F | C | G | Am |.
constexpr Note kAnswer[] = {
    {0, 3, A5},   {3, 3, F5},   {6, 2, D5},   {8, 4, E5},   {12, 4, F5},   // Dm
    {16, 3, G5},  {19, 3, E5},  {22, 2, C5},  {24, 8, E5},                 // C
    {32, 3, D5},  {35, 3, B4},  {38, 2, G4},  {40, 4, B4},  {44, 4, D5},   // G
    {48, 10, A5}, {58, 2, G5},  {60, 4, F5},                               // Dm
    {64, 3, F5},  {67, 3, E5},  {70, 2, D5},  {72, 4, A5},  {76, 4, G5},   // F
    {80, 6, E5},  {86, 2, G5},  {88, 8, C6},                               // C
    {96, 4, B5},  {100, 4, A5}, {104, 4, G5}, {108, 4, D5},                // G
    {112, 8, E5}, {120, 2, D5}, {122, 2, C5}, {124, 4, B4},                // Am
};

// The theme once more with grace notes, closing on D over | ... | G | Dm |.
constexpr Note kReprise[] = {
    {0, 1, E5},   {1, 3, D5},   {4, 2, A4},   {6, 2, C5},   {8, 6, D5},   {14, 2, E5},                // Dm
    {16, 4, F5},  {20, 4, E5},  {24, 2, D5},  {26, 2, C5},  {28, 4, G4},                              // C
    {32, 4, B4},  {36, 4, D5},  {40, 2, E5},  {42, 2, D5},  {44, 4, B4},                              // G
    {48, 8, A4},  {56, 2, G4},  {58, 2, F4},  {60, 4, E4},                                            // Dm
    {64, 1, E5},  {65, 3, D5},  {68, 2, A4},  {70, 2, C5},  {72, 4, D5},  {76, 2, F5},  {78, 2, E5},  // Dm
    {80, 6, E5},  {86, 2, D5},  {88, 4, C5},  {92, 4, B4},                                            // C
    {96, 4, D5},  {100, 4, B4}, {104, 8, A4},                                                         // G
    {112, 8, D5},                                                                                     // Dm: the end
};

// A step is 0.125 s, or 5512.5 frames. The time stays unrounded here and Render rounds each start
// separately, so rounding errors do not build up along the track.
double StepTime(int step) { return step * kStepSeconds; }

/// 1 until the note is released at length, then a linear fall to 0.
float Release(double t, double length, double release) {
  // The level reaches 0 at length + release, so a voice must be rendered at least that long or it
  // ends in a click. BassNote releases over 0.015 s and renders 0.02 s past length.
  if (t <= length) return 1.0f;
  return static_cast<float>(std::max(0.0, 1.0 - (t - length) / release));
}

/// A sine LFO by rotation: two multiplies a sample instead of a sin() call.
class Lfo {
 public:
  explicit Lfo(double frequency)
      : cosStep_(std::cos(2.0 * std::numbers::pi * frequency / kSampleRate)),
        sinStep_(std::sin(2.0 * std::numbers::pi * frequency / kSampleRate)) {}
  double Next() {
    const double value = sin_;
    // Both new coordinates need the old pair, so the new cosine waits in a local until sin_ is
    // updated.
    const double nextCos = cos_ * cosStep_ - sin_ * sinStep_;
    sin_ = sin_ * cosStep_ + cos_ * sinStep_;
    cos_ = nextCos;
    return value;
  }

 private:
  double cosStep_, sinStep_;
  double cos_ = 1.0, sin_ = 0.0;
};

// -- Voices -----------------------------------------------------------------------

void BassNote(SampleBuffer& out, double start, double length, int midi, float level, double decay = 0.5) {
  SteppedTriangleOscillator triangle;
  // Next must be called once per sample, in order, which Render's forward loop provides; a second
  // call per sample would double the speed of the decay.
  DecayEnvelope fall(decay);
  const double frequency = NoteFrequency(midi);
  out.Render(start, length + 0.02, [&](double t) {
    return level * Attack(t, 0.003) * fall.Next() * Release(t, length, 0.015) * triangle.Next(frequency);
  });
}

void LeadNote(SampleBuffer& out, double start, double length, int midi, double duty, float level) {
  PulseOscillator pulse(duty);
  Lfo vibrato(5.5);
  DecayEnvelope fall(0.12);
  const double frequency = NoteFrequency(midi);
  // A shift of s semitones is a factor of 2^(s/12), close to 1 + s ln 2 / 12 when s is small. Here
  // that is about 1.04 % either way, without an exp2 per sample.
  constexpr double kDepth = 0.18 * std::numbers::ln2 / 12.0;  // 0.18 semitone, linearised
  out.Render(start, length + 0.06, [&](double t) {
    // There is no vibrato for 0.12 s, then it deepens until 0.30 s. A two-step lead note is held
    // for 0.23 s, so it gets to about 61 % of full depth before its release.
    const double depth = kDepth * std::clamp((t - 0.12) * (1.0 / 0.18), 0.0, 1.0);
    // The decay settles towards 0.7 instead of 0, so long notes keep sounding until they are
    // released.
    const float envelope = Attack(t, 0.008) * (0.7f + 0.3f * fall.Next()) * Release(t, length, 0.05);
    return level * envelope * pulse.Next(frequency * (1.0 + depth * vibrato.Next()));
  });
}

void ArpNote(SampleBuffer& out, double start, int midi, float level) {
  PulseOscillator pulse(0.125);
  DecayEnvelope fall(0.045);
  const double frequency = NoteFrequency(midi);
  out.Render(start, 0.11, [&](double t) {
    return level * Attack(t, 0.002) * fall.Next() * Release(t, 0.09, 0.02) * pulse.Next(frequency);
  });
}

void Kick(SampleBuffer& out, double start, float level) {
  SineOscillator body;
  DecayEnvelope drop(0.02), fall(0.05);
  out.Render(start, 0.16, [&](double t) {
    // The pitch starts at 160 Hz and sinks towards 45 Hz; after one 20 ms time constant it is near
    // 87 Hz (45 + 115 * 0.37).
    const double frequency = 45.0 + 115.0 * drop.Next();
    return level * Attack(t, 0.001) * fall.Next() * Release(t, 0.14, 0.02) * body.Next(frequency);
  });
}

void Snare(SampleBuffer& out, double start, float level) {
  LfsrNoise noise;
  OnePoleHighPass bright(800.0);
  SteppedTriangleOscillator body;
  DecayEnvelope rattleFall(0.05), toneFall(0.03);
  out.Render(start, 0.16, [&](double t) {
    // Only the noise passes the high-pass. The 190 Hz body lies far below the 800 Hz cutoff and
    // would lose most of its level there.
    const float rattle = rattleFall.Next() * bright.Process(noise.Next(12000.0));
    const float tone = 0.6f * toneFall.Next() * body.Next(190.0);
    return level * Attack(t, 0.001) * Release(t, 0.14, 0.02) * (rattle + tone);
  });
}

void Hat(SampleBuffer& out, double start, float level) {
  LfsrNoise noise(LfsrNoise::Mode::Short);
  OnePoleHighPass thin(5000.0);
  DecayEnvelope fall(0.015);
  out.Render(start, 0.05, [&](double t) {
    return level * Attack(t, 0.0005) * fall.Next() * Release(t, 0.04, 0.01) * thin.Process(noise.Next(30000.0));
  });
}

void Clank(SampleBuffer& out, double start, float level) {
  LfsrNoise noise(LfsrNoise::Mode::Short);
  SineOscillator ring, overtone;
  DecayEnvelope fall(0.04);
  out.Render(start, 0.14, [&](double t) {
    const float metal = 0.5f * noise.Next(4400.0) + 0.6f * ring.Next(820.0) + 0.35f * overtone.Next(2231.0);
    return level * Attack(t, 0.0008) * fall.Next() * Release(t, 0.12, 0.02) * metal;
  });
}

void Crash(SampleBuffer& out, double start, float level, double decay) {
  LfsrNoise noise;
  OnePoleHighPass bright(3000.0);
  // Six time constants bring the noise down to about 0.25 %. The limit at the buffer's end lets
  // the closing release finish inside the buffer instead of being cut off.
  const double length = std::min(decay * 6.0, out.Seconds() - start);
  DecayEnvelope fall(decay);
  out.Render(start, length, [&](double t) {
    return level * Attack(t, 0.002) * fall.Next() * Release(t, length - 0.05, 0.05) *
           bright.Process(noise.Next(kSampleRate));
  });
}

// -- Parts ------------------------------------------------------------------------

void RenderBass(SampleBuffer& out) {
  // Semitones above the chord's root, one per eighth. Octaves (12) and fifths (7) fit major and
  // minor chords alike, so the bass can ignore Chord::minor.
  constexpr std::array<int, 8> kDrive{0, 0, 12, 0, 7, 0, 12, 7};
  constexpr std::array<int, 8> kBounce{0, 12, 0, 7, 0, 12, 7, 12};
  constexpr float kLevel = 0.3f;
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kProgression[static_cast<std::size_t>(bar)].bassRoot;
    const double barStart = StepTime(bar * kStepsPerBar);
    if (bar == kBars - 1) {
      BassNote(out, barStart, 1.6, root, kLevel, 0.6);  // the last D rings out
    } else if (bar < 2) {
      for (int beat = 0; beat < 4; ++beat) BassNote(out, barStart + StepTime(beat * 4), StepTime(3), root, kLevel);
    } else {
      // Bars count from 0, so 12 to 15 are the second half of pass 2, where the progression turns
      // to F.
      const auto& pattern = (bar >= 12 && bar < 16) ? kBounce : kDrive;
      for (int eighth = 0; eighth < 8; ++eighth) {
        BassNote(out, barStart + StepTime(eighth * 2), 0.85 * StepTime(2), root + pattern[static_cast<std::size_t>(eighth)],
                 eighth % 2 == 0 ? kLevel : 0.85f * kLevel);
      }
    }
  }
}

void RenderLeadPhrase(SampleBuffer& lead, int firstBar, std::span<const Note> notes, int stepLimit, double duty) {
  constexpr float kLevel = 0.2f;
  for (const Note& note : notes) {
    // With a limit of 64, kTheme ends after its note at step 60, which fills four bars exactly.
    if (note.step >= stepLimit) break;
    const double start = StepTime(firstBar * kStepsPerBar + note.step);
    const bool onBeat = note.step % 4 == 0;
    LeadNote(lead, start, 0.92 * StepTime(note.length), note.midi, duty, onBeat ? kLevel : 0.85f * kLevel);
  }
}

void RenderLead(SampleBuffer& out) {
  SampleBuffer lead(out.Seconds());
  RenderLeadPhrase(lead, 4, kTheme, 4 * kStepsPerBar, 0.25);  // pass 1: the theme's first half
  RenderLeadPhrase(lead, 8, kAnswer, kStepsPerPass, 0.5);     // pass 2
  RenderLeadPhrase(lead, 16, kReprise, kStepsPerPass, 0.25);  // pass 3
  // The dry lead, then a darker dotted-eighth echo, twice.
  OnePoleLowPass darken(2500.0);
  // Each sample is mixed in dry before its darkened version replaces it, so afterwards lead holds
  // only the source of the echo.
  for (std::size_t i = 0; i < lead.Size(); ++i) {
    out[i] += lead[i];
    lead[i] = darken.Process(lead[i]);
  }
  const std::size_t delay = SampleBuffer::Frames(StepTime(3));
  for (std::size_t i = delay; i < out.Size(); ++i) {
    // Reading from lead and not from out gives exactly two repeats, 0.375 s and 0.75 s late, with
    // no feedback and no echo of the bass. The indices are unsigned: starting at delay and testing
    // against 2 * delay keep the subtractions from wrapping.
    out[i] += 0.28f * lead[i - delay] + (i >= 2 * delay ? 0.08f * lead[i - 2 * delay] : 0.0f);
  }
}

void RenderArpeggio(SampleBuffer& out) {
  constexpr std::array<int, 4> kUp{0, 1, 2, 3};
  constexpr std::array<int, 4> kTurn{0, 2, 1, 3};
  constexpr float kLevel = 0.06f;
  for (int bar = 2; bar < kBars - 2; ++bar) {
    const Chord chord = kProgression[static_cast<std::size_t>(bar)];
    int root = chord.bassRoot + 24;
    // Folds high roots down an octave: G gives 43 + 24 = 67, above 64, so it becomes 55, while D
    // stays at 62. All roots then lie between 53 and 62.
    if (root > E4) root -= 12;
    const std::array<int, 4> tones{root, root + (chord.minor ? 3 : 4), root + 7, root + 12};
    const auto& order = bar % 2 == 0 ? kUp : kTurn;
    for (int step = 0; step < kStepsPerBar; ++step) {
      const int tone = tones[static_cast<std::size_t>(order[static_cast<std::size_t>(step % 4)])];
      const float accent = step % 4 == 0 ? 1.0f : 0.75f;
      ArpNote(out, StepTime(bar * kStepsPerBar + step), tone, kLevel * accent);
    }
  }
}

void RenderDrums(SampleBuffer& out) {
  for (int bar = 0; bar < kBars; ++bar) {
    const double barStart = StepTime(bar * kStepsPerBar);
    auto at = [&](int step) { return barStart + StepTime(step); };
    const bool passTwo = bar >= 8 && bar < 16;
    const bool last = bar == kBars - 1;
    const bool fill = bar == 7 || bar == 15;

    Kick(out, at(0), 0.5f);
    // The final bar keeps just its first kick, joined by the crash added after the loop.
    if (last) continue;
    Kick(out, at(8), 0.5f);
    if (passTwo) Kick(out, at(10), 0.4f);

    if (bar > 0) {
      Snare(out, at(4), 0.22f);
      Snare(out, at(12), 0.22f);
      if (fill) {
        for (int step = 13; step < 16; ++step) Snare(out, at(step), 0.12f + 0.03f * static_cast<float>(step - 13));
      }
    }
    // Pass 2 plays hats on every eighth, softer on the beat. The other passes start at step 2 and
    // move by 4, so they hit only the off-beats, at the louder level.
    for (int step = passTwo ? 0 : 2; step < kStepsPerBar; step += passTwo ? 2 : 4) {
      Hat(out, at(step), step % 4 == 2 ? 0.06f : 0.035f);
    }
    // Bars 7 and 15 are odd too, but there the snare fill already occupies step 15.
    if (bar % 2 == 1 && !fill) Clank(out, at(15), 0.09f);
  }
  Crash(out, StepTime(8 * kStepsPerBar), 0.05f, 0.3);
  Crash(out, StepTime(16 * kStepsPerBar), 0.05f, 0.3);
  Crash(out, StepTime(23 * kStepsPerBar), 0.06f, 0.3);
}

}  // namespace

SampleBuffer Compose() {
  SampleBuffer mix(kLengthSeconds);
  RenderBass(mix);
  RenderLead(mix);
  RenderArpeggio(mix);
  RenderDrums(mix);
  // The filters need the complete sum and must run through it in order, as each carries state from
  // sample to sample. The fades come last because filtering after them could make the zeroed end
  // samples nonzero again. A q of 0.7071 keeps the low-pass flat, without a resonant peak at the
  // cutoff.
  OnePoleHighPass noDc(25.0);
  Biquad soften(Biquad::Shape::LowPass, 7500.0, 0.7071);
  for (float& sample : mix.Samples()) sample = soften.Process(noDc.Process(sample));
  mix.FadeIn(0.005);
  mix.FadeOut(0.25);
  return mix;
}

}  // namespace Corvane::Content::HangarMusic
