#include "engine/app/GameVersion.h"

// Set on this file alone by engine/CMakeLists.txt, so a new version rebuilds
// one file.
#ifndef DEEPBORE_VERSION
#error "DEEPBORE_VERSION is not defined: engine/CMakeLists.txt sets it from the project's VERSION"
#endif

namespace engine {

std::string_view GameVersion() { return DEEPBORE_VERSION; }

}  // namespace engine
