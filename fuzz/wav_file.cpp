// Any bytes as a WAV sound override (SoundFileCheck.h says what is checked).
#include "FuzzTarget.h"
#include "SoundFileCheck.h"

DEEPBORE_FUZZ_TARGET(wav_file) {
  static const fuzz::ScratchDirectory scratch("wav");
  fuzz::CheckSoundFile(scratch, "explosion.wav", data, size);
  return 0;
}
