#pragma once
// SoundToggle: the game's one sound switch, over the master volume of the
// engine's Audio service. One in the main scene.
//
// ToggleSound() (response to onSoundToggleButtonPressed): a master volume of
// exactly 1 becomes 0, anything else becomes 1. The choice is kept across runs:
// each toggle writes "SoundEnabled" (1 on, 0 off) to the preference store and
// saves it, and on Awake the switch puts the saved choice back (0 is off; an
// absent key, or any other value, is on). So a new player, and one after the
// game reset (which deletes every key), starts with sound on.
//
// Without an Audio service (tools, some tests) it does nothing.

#include "engine/object/Component.h"

#include <string_view>

namespace Corvane {

class SoundToggle : public engine::Component {
 public:
  static constexpr std::string_view SoundEnabledKey = "SoundEnabled";

  void ToggleSound();

 protected:
  void Awake() override;
};

}  // namespace Corvane
