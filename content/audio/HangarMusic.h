#pragma once
// HangarMusic: the score and the synthesis of "hangar_music", the track the
// hangar plays between missions. Built by the SoundLibrary when it is first
// needed, usually on the audio service's worker thread (it touches nothing but
// its own buffers).
//
// The piece: 120 BPM in 4/4, D dorian (the minor mode with a bright major
// sixth, B natural), 24 bars = 48 s. An 8-bar chord loop
//     | Dm | C | G | Dm | Dm | C | G | Am |
// runs three times, each pass varied so the loop does not tire the ear:
//   pass 1 (bars 1-8)   bass and drums build up, the arpeggio joins in bar 3,
//                       the square lead states the theme from bar 5;
//   pass 2 (bars 9-16)  full band; the second half lifts to | F | C | G | Am |,
//                       the lead answers higher up on a wider pulse, the
//                       kick doubles up;
//   pass 3 (bars 17-24) the theme again, ornamented, thinning out to a final
//                       D minor bar that rings out to silence.
// Voices, as on an 8-bit sound chip:
//   - bass: the stepped triangle, driving eighths (root, octave, fifth);
//   - lead: a pulse (25 % duty, 50 % in pass 2) with delayed vibrato and a soft
//     dotted-eighth echo;
//   - arpeggio: a thin 12.5 % pulse ticking through the chord in sixteenths,
//     the machinery of the hangar;
//   - drums from the noise channel: kick (a falling sine), snare, metallic
//     short-mode hats, and a pickaxe "clank" on the last sixteenth of every
//     second bar; snare fills close passes 1 and 2.
// The mix is high-passed at 25 Hz (no DC) and low-passed at 7.5 kHz, 12 dB per
// octave (the chip's square edges without their fizz), starts at a
// zero sample and ends with the last ring-out faded to zero, so the game can
// fade it in and out and restart it without a click.

#include "content/audio/SampleBuffer.h"

namespace Corvane::Content::HangarMusic {

inline constexpr double kBeatsPerMinute = 120.0;
inline constexpr int kBars = 24;
/// One sixteenth note, in seconds.
inline constexpr double kStepSeconds = 60.0 / kBeatsPerMinute / 4.0;
/// The whole track, in seconds.
inline constexpr double kLengthSeconds = kBars * 16 * kStepSeconds;

/// Renders the whole track (not yet mastered).
SampleBuffer Compose();

}  // namespace Corvane::Content::HangarMusic
