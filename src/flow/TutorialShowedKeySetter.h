#pragma once
// TutorialShowedKeySetter: on its first frame (Start) writes the int 1 under
// "TutorialShowed" in the preference store, so the next start skips the
// tutorial scene (GameLoader tests the key's presence). It does not save: the
// key reaches the disk with the store's next save (the mission's end, the
// pause or quit save). Sits in "TutorialScene".

#include "engine/object/Component.h"

namespace Corvane::Utility {

class TutorialShowedKeySetter : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace Corvane::Utility
