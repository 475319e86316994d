/*
 * Mixes each effect from layers in one SampleBuffer. A layer pairs an oscillator or noise source,
 * often behind a filter, with an envelope, and a Render call evaluates it over a stretch of the
 * buffer, with t counted from the start of that stretch. Sources and filters carry state from
 * sample to sample, so they live outside the lambdas, which capture them by reference. Once the
 * layers are in, the closing fades (and the saturation in Explosion) work on the finished mix, so
 * their order matters.
 */
#include "content/audio/SoundEffects.h"

#include "content/audio/Filters.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvane::Content::SoundEffects {

namespace {

/// Exponential glide from one frequency to another over duration, then held.
double Glide(double t, double from, double to, double duration) {
  // The clamp is what holds the end frequency after duration. The glide is even in pitch, not in
  // hertz: from 1500 to 900 over 0.03 s, t = 0.015 gives x = 0.5 and about 1162 Hz, not 1200. Both
  // frequencies must be positive and duration nonzero.
  const double x = std::clamp(t / duration, 0.0, 1.0);
  return from * std::pow(to / from, x);
}

/// One bell-like note: a few sine partials with their own levels and decays.
struct Partial {
  // Multiplies the note's frequency: 4.07 on an 880 Hz note sounds at about 3582 Hz.
  double ratio;
  float level;
  double decay;
};

// N is deduced from the partials array, which keeps the number of oscillators equal to the number
// of partials.
template <std::size_t N>
void RenderBell(SampleBuffer& buffer, double start, double length, double frequency,
                const std::array<Partial, N>& partials, float level) {
  // One oscillator per partial, because each runs at its own frequency and must keep its own phase
  // between samples.
  std::array<SineOscillator, N> sines{};
  buffer.Render(start, length, [&](double t) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < N; ++i) {
      sum += partials[i].level * Decay(t, partials[i].decay) * sines[i].Next(frequency * partials[i].ratio);
    }
    // The attack is applied once to the sum, so all partials rise together over 2 ms instead of
    // starting with a click.
    return level * Attack(t, 0.002) * sum;
  });
}

}  // namespace

SampleBuffer ButtonClick() {
  SampleBuffer buffer(kButtonClickSeconds);
  SineOscillator body;
  buffer.Render(0.0, 0.06, [&](double t) {
    return 0.8f * Attack(t, 0.0008) * Decay(t, 0.012) * body.Next(Glide(t, 1500.0, 900.0, 0.03));
  });
  // The tick and the breath below are far shorter than the body, so they colour only its onset.
  PulseOscillator tick(0.5);
  OnePoleLowPass tickSoftener(5000.0);
  buffer.Render(0.0, 0.02, [&](double t) {
    return 0.12f * Attack(t, 0.0005) * Decay(t, 0.003) * tickSoftener.Process(tick.Next(3000.0));
  });
  LfsrNoise breath;
  Biquad band(Biquad::Shape::BandPass, 4000.0, 1.2);
  buffer.Render(0.0, 0.004, [&](double t) {
    return 0.25f * Attack(t, 0.0005) * Decay(t, 0.001) * band.Process(breath.Next(kSampleRate));
  });
  // Covers the last 15 ms, from 45 to 60 ms, where the body layer is cut off by the end of the
  // buffer.
  buffer.FadeOut(0.015);
  return buffer;
}

SampleBuffer MineralPickup() {
  SampleBuffer buffer(kMineralPickupSeconds);
  const std::array<Partial, 4> bell{{{1.0, 1.0f, 0.16}, {2.0, 0.35f, 0.09}, {3.0, 0.12f, 0.06}, {4.07, 0.08f, 0.035}}};
  struct Note {
    double start;
    double midi;
    float level;
  };
  for (const Note& note : {Note{0.0, 81.0, 0.55f}, Note{0.07, 88.0, 0.7f}}) {  // A5, E6
    const double frequency = NoteFrequency(note.midi);
    // Each note rings to the end of the buffer: the second gets 0.42 - 0.07 = 0.35 s and overlaps
    // the tail of the first.
    const double length = buffer.Seconds() - note.start;
    RenderBell(buffer, note.start, length, frequency, bell, note.level);
    // Created anew for each note, so the second starts with fresh phase and filter state.
    PulseOscillator chip(0.25);
    OnePoleLowPass soften(6000.0);
    buffer.Render(note.start, length, [&](double t) {
      return note.level * 0.18f * Attack(t, 0.002) * Decay(t, 0.05) * soften.Process(chip.Next(frequency));
    });
  }
  buffer.FadeOut(0.06);
  return buffer;
}

SampleBuffer TrapHit() {
  SampleBuffer buffer(kTrapHitSeconds);
  // Ratios that are not whole numbers make it sound like struck metal rather than a pitched bell:
  // over 310 Hz they land near 741, 1150 and 1624 Hz.
  const std::array<Partial, 4> clank{{{1.0, 1.0f, 0.09}, {2.39, 0.7f, 0.06}, {3.71, 0.45f, 0.045}, {5.24, 0.3f, 0.03}}};
  RenderBell(buffer, 0.0, 0.3, 310.0, clank, 0.45f);

  LfsrNoise rattle(LfsrNoise::Mode::Short);
  OnePoleHighPass thin(600.0);
  buffer.Render(0.0, 0.12, [&](double t) {
    return 0.22f * Attack(t, 0.0005) * Decay(t, 0.035) * thin.Process(rattle.Next(9000.0));
  });

  PulseOscillator alarm(0.5);
  OnePoleLowPass soften(3500.0);
  buffer.Render(0.02, 0.29, [&](double t) {
    // Held at full level for 160 ms, then decaying. The decay's clock starts at the end of the
    // hold, hence t - 0.16.
    const float envelope = Attack(t, 0.006) * (t < 0.16 ? 1.0f : Decay(t - 0.16, 0.04));
    return 0.22f * envelope * soften.Process(alarm.Next(Glide(t, 1200.0, 500.0, 0.2)));
  });
  buffer.FadeOut(0.04);
  return buffer;
}

SampleBuffer BlockBreak() {
  SampleBuffer buffer(kBlockBreakSeconds);
  SineOscillator thump;
  buffer.Render(0.0, 0.2, [&](double t) {
    return 0.7f * Attack(t, 0.001) * Decay(t, 0.04) * thump.Next(Glide(t, 120.0, 55.0, 0.06));
  });

  // The fixed seed makes each build identical. The draws below share one sequence, so adding,
  // removing or reordering one changes every grain after it.
  engine::Random random(0xB10C);
  constexpr int kGrains = 7;
  for (int grain = 0; grain < kGrains; ++grain) {
    // The first grain draws no start time: it must land together with the thump.
    const double start = grain == 0 ? 0.0 : random.Range(0.005f, 0.11f);
    const double clock = random.Range(6000.0f, 16000.0f);
    const double decay = random.Range(0.008f, 0.02f);
    // Falls in equal steps from 0.55 for grain 0 to about 0.29 for grain 6.
    const float level = 0.55f * (1.0f - 0.08f * static_cast<float>(grain));
    LfsrNoise grit;
    Biquad band(Biquad::Shape::BandPass, random.Range(1200.0f, 3500.0f), 1.4);
    buffer.Render(start, 0.09, [&](double t) {
      return level * Attack(t, 0.0005) * Decay(t, decay) * band.Process(grit.Next(clock));
    });
  }

  LfsrNoise dust;
  OnePoleLowPass dull(3000.0);
  buffer.Render(0.03, 0.23, [&](double t) {
    return 0.06f * Attack(t, 0.01) * Decay(t, 0.06) * dull.Process(dust.Next(kSampleRate));
  });
  buffer.FadeIn(0.0005);
  buffer.FadeOut(0.04);
  return buffer;
}

SampleBuffer Explosion() {
  SampleBuffer buffer(kExplosionSeconds);
  LfsrNoise blast;
  Biquad sweep;
  buffer.Render(0.0, 0.8, [&](double t) {
    // Redesigned on every sample so the cutoff follows the glide; halfway, at 0.3 s, it is near
    // 775 Hz. The same filter object is used throughout.
    sweep.Design(Biquad::Shape::LowPass, Glide(t, 4000.0, 150.0, 0.6), 0.9);
    return 0.9f * Attack(t, 0.002) * Decay(t, 0.22) * sweep.Process(blast.Next(kSampleRate));
  });

  SineOscillator boom;
  buffer.Render(0.0, 0.8, [&](double t) {
    return 0.85f * Attack(t, 0.003) * Decay(t, 0.18) * boom.Next(Glide(t, 70.0, 30.0, 0.4));
  });

  LfsrNoise rumble;
  OnePoleLowPass rumbleTone(1800.0);
  buffer.Render(0.0, 0.8, [&](double t) {
    // Here the glide drives the noise clock, not a pitch: slower clocking makes the rumble coarser
    // as it dies away.
    return 0.3f * Attack(t, 0.004) * Decay(t, 0.3) * rumbleTone.Process(rumble.Next(Glide(t, 11000.0, 1000.0, 0.7)));
  });

  engine::Random random(0xB00B5);
  for (int crackle = 0; crackle < 12; ++crackle) {
    // The latest crackle starts at 0.6 s and lasts 30 ms, so it ends before the final fade begins
    // at 0.68 s.
    const double start = random.Range(0.1f, 0.6f);
    const float level = random.Range(0.08f, 0.2f);
    LfsrNoise spark;
    Biquad band(Biquad::Shape::BandPass, random.Range(1500.0f, 5000.0f), 2.0);
    buffer.Render(start, 0.03, [&](double t) {
      return level * Attack(t, 0.0005) * Decay(t, 0.006) * band.Process(spark.Next(kSampleRate));
    });
  }

  // Gentle saturation thickens the blast and rounds its peaks.
  constexpr float kDrive = 1.6f;
  // Dividing by tanh(kDrive) keeps a sample of 1.0 at 1.0 while quieter ones rise: 0.5 becomes
  // about 0.72. It runs on the whole mix and before the fade, so the fade keeps its shape.
  for (float& sample : buffer.Samples()) sample = std::tanh(kDrive * sample) / std::tanh(kDrive);
  buffer.FadeOut(0.12);
  return buffer;
}

}  // namespace Corvane::Content::SoundEffects
