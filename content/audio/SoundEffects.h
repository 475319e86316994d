#pragma once
// SoundEffects: the recipes of the game's short sounds. Each function builds one
// sound from scratch, deterministically (fixed seeds), at kSampleRate, with its
// own attack and release so it starts and ends in silence. They are not yet
// mastered: the SoundLibrary brings every effect to the same loudness with a
// peak below -1 dBFS, so the levels here only balance the layers of one sound.
//
// Called by the SoundLibrary when a clip's samples are first needed (on any
// thread: a recipe touches nothing but its own buffer); the buffers are turned
// into samples and dropped. The lengths are constants so that the library can
// announce every clip's length without building it.

#include "content/audio/SampleBuffer.h"

namespace Corvane::Content::SoundEffects {

inline constexpr double kButtonClickSeconds = 0.06;
inline constexpr double kMineralPickupSeconds = 0.42;
inline constexpr double kTrapHitSeconds = 0.33;
inline constexpr double kBlockBreakSeconds = 0.26;
inline constexpr double kExplosionSeconds = 0.8;

/// "button_click", 60 ms: a soft wooden "tok". A sine that drops from 1.5 kHz
/// to 900 Hz in 30 ms under a 12 ms decay, a 3 kHz triangle tick on top and a
/// 2 ms breath of band-passed noise for the finger on the glass.
SampleBuffer ButtonClick();

/// "mineral_pickup", 420 ms: a bright two-note chime a fifth apart (A5 then E6,
/// 70 ms later), each a small bell (partials 1, 2, 3 and an inharmonic 4.07
/// glint, higher ones dying faster) over a short 25 % pulse at the fundamental
/// for the chip flavour.
SampleBuffer MineralPickup();

/// "trap_hit", 330 ms: the mine's trigger. An inharmonic metal clank (310 Hz
/// with partials at 2.39, 3.71 and 5.24 times), a rattle of the chip's metallic
/// (short-mode) noise and a square alarm that falls from 1.2 kHz to 500 Hz:
/// an "uh-oh" just before the explosion.
SampleBuffer TrapHit();

/// "block_break", 260 ms: crunching rock. A low thump (120 to 55 Hz) under
/// seven grains of gritty chip noise, each band-passed at its own pitch and
/// scattered over the first 110 ms, getting softer, then a little dust hiss.
SampleBuffer BlockBreak();

/// "explosion", 800 ms: white noise through a low-pass sweeping from 4 kHz to
/// 150 Hz, a sub boom falling from 70 to 30 Hz, a lo-fi rumble of noise clocked
/// ever slower and a scatter of crackles in the tail, gently saturated.
SampleBuffer Explosion();

}  // namespace Corvane::Content::SoundEffects
