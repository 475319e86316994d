#pragma once
// GameStartNotifier: raises onGameStarted once per application start, after every
// manager of the main scene has loaded what it keeps in the preference store
// (drill records, upgrade levels, the currency, the offline income level). The
// offline income of the absence is worked out in answer to it
// (OfflineIncomeCalculator::OnGameStarted), so it is worked out at the saved
// level's rate.
//
// The order is the frame's, not the creation order's: the components that wake
// with the scene all run Start in the scene's first start phase, before any
// Update, and this one raises in its first LateUpdate, after all of them. One in
// the main scene (made by the hangar installer); it switches itself off once it
// has raised.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class GameStartNotifier : public engine::Component {
 public:
  Events::GameEvent* onGameStarted = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onGameStarted", onGameStarted);
  }

  /// True once onGameStarted has been raised.
  bool Raised() const { return raised_; }

 protected:
  void LateUpdate() override;

 private:
  bool raised_ = false;
};

}  // namespace Corvane
