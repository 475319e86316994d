// Any bytes as an Ogg Vorbis sound override (SoundFileCheck.h says what is checked).
#include "FuzzTarget.h"
#include "SoundFileCheck.h"

DEEPBORE_FUZZ_TARGET(ogg_file) {
  static const fuzz::ScratchDirectory scratch("ogg");
  fuzz::CheckSoundFile(scratch, "explosion.ogg", data, size);
  return 0;
}
