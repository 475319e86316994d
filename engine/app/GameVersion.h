#pragma once
// GameVersion: the game's version, the VERSION of the CMake project (the top
// CMakeLists.txt), e.g. "0.1.0". Recordings carry it on their `version` line
// (ScriptRecorder.h), so a replay can say when another build plays it.

#include <string_view>

namespace engine {

/// The version this build was made from; never empty.
std::string_view GameVersion();

}  // namespace engine
