#pragma once
// Loudness: the measures the SoundLibrary masters every generated sound with,
// and that the tests check.
//
// Loudness is K-weighted (the ITU-R BS.1770 pre-filter: a high shelf of about
// +4 dB above 1.5 kHz and a high-pass at 38 Hz, which is roughly how loud the
// ear finds a spectrum) and taken over the loudest window of a sound: 100 ms by
// default, close to the ear's own integration time, so a 60 ms click and a long
// explosion compare the way they are heard. Values are in LUFS-like decibels
// (-0.691 + 10 log10 of the mean square); a shorter sound is measured as if
// padded with silence to one window.

#include <span>

namespace Corvane::Content {

class SampleBuffer;

/// Loudness of the loudest window of samples (mono, kSampleRate), in dB;
/// -infinity for silence.
double WindowedLoudness(std::span<const float> samples, double windowSeconds = 0.1);

/// Peak level in dBFS (0 = full scale); -infinity for silence.
double PeakDbfs(std::span<const float> samples);

/// Scales buffer to targetLoudness (WindowedLoudness over windowSeconds), then
/// lower if needed so its peak stays at or below peakCeilingDbfs. Returns the
/// loudness reached. Silence is left alone.
double Master(SampleBuffer& buffer, double targetLoudness, double peakCeilingDbfs, double windowSeconds = 0.1);

}  // namespace Corvane::Content
