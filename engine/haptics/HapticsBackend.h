#pragma once
// HapticsBackend: the device side of the Haptics service. The service owns one
// for its whole life and is its only caller (main thread). The desktop one is
// RumbleHapticsBackend (a game controller's motors); a phone port adds its own;
// tests pass a scripted one through HapticsOptions.

#include "engine/haptics/HapticKind.h"

#include <string_view>

namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;

  /// Short name for logs ("rumble", ...).
  virtual std::string_view Name() const = 0;
  /// Plays kind (never None); false when this device cannot play it now.
  virtual bool Play(HapticKind kind) = 0;
  /// One plain buzz of medium length; false when there is nothing to buzz.
  virtual bool Vibrate() = 0;
};

}  // namespace engine
