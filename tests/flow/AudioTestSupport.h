#pragma once
// Audio options for the flow's tests: the silent back end, so the tests run
// without a sound device and the playback clock is the frame time.

#include "engine/audio/Audio.h"

namespace flow_testing {

inline engine::AudioOptions SilentAudio() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

}  // namespace flow_testing
