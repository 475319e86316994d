/*
 * Runs a carousel over the holder's children, moving two of them per swipe and publishing the one
 * that comes in through selectedDrill. Awake finds the holder, Start selects and places the
 * drills, and each later swipe works from selectedDrillIndex. Both Start and the swipe handler go
 * through Roster first, so a lost holder or target point stops them before anything changes. The
 * sliding itself is done by HangarDrillMover components added to the two drills, whose presence
 * also blocks the next swipe.
 */
#include "src/hangar/DrillSelector.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRoster.h"
#include "src/hangar/HangarDrillMover.h"

#include <algorithm>

namespace Corvane {

void DrillSelector::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("selectedDrill", selectedDrill);
  check.Require("hangarCenterTarget", hangarCenterTarget);
  check.Require("leftOutOfBoundsTarget", leftOutOfBoundsTarget);
  check.Require("rightOutOfBoundsTarget", rightOutOfBoundsTarget);
  check.Require("onDrillReachedHangarCenter", onDrillReachedHangarCenter);
}

void DrillSelector::Awake() { drillHolder = DrillRoster::FindHolder(world()); }

// The out values may be used only after a true result: holder is assigned before the checks and
// can be null, and count stays untouched when an object is gone.
bool DrillSelector::Roster(engine::GameObject*& holder, int& count) const {
  holder = drillHolder.Get();
  const engine::GameObject* center = hangarCenterTarget.Get();
  const engine::GameObject* left = leftOutOfBoundsTarget.Get();
  const engine::GameObject* right = rightOutOfBoundsTarget.Get();
  if (holder == nullptr || center == nullptr || left == nullptr || right == nullptr) {
    engine::log::Error("DrillSelector: the drill holder or a target point is gone; the carousel does not move");
    return false;
  }
  count = static_cast<int>(holder->ChildCount());
  // With a single child the index would wrap back to itself, and the same drill would have to
  // slide out and in at once.
  if (count < 2) {
    engine::log::Error("DrillSelector: the carousel needs at least two drills, the holder has {0}", count);
    return false;
  }
  return true;
}

void DrillSelector::Start() {
  engine::GameObject* holder = nullptr;
  int count = 0;
  if (!Roster(holder, count)) return;
  selectedDrillIndex = 0;
  engine().prefs().SetInt(SelectedDrillIndexKey, 0);
  engine::GameObject& first = holder->GetChild(0);
  // The selection is set before the event is raised, so its responses already find the first drill
  // in selectedDrill.
  selectedDrill->SetDrill(first.GetComponent<DrillData>());
  onDrillReachedHangarCenter->Raise();
  first.transform().SetPosition(hangarCenterTarget->transform().Position());
  // The next drills wait off-screen on the right (only the second is a swipe
  // away), the last on the left.
  for (int i = 1; i < count - 1; ++i) {
    holder->GetChild(static_cast<std::size_t>(i))
        .transform()
        .SetPosition(rightOutOfBoundsTarget->transform().Position());
  }
  holder->GetChild(static_cast<std::size_t>(count - 1))
      .transform()
      .SetPosition(leftOutOfBoundsTarget->transform().Position());
}

void DrillSelector::OnPlayerSwipedInHangar(int swipeDirection) {
  if (swipeDirection == 0) return;
  const int direction = swipeDirection > 0 ? 1 : -1;
  engine::GameObject* holder = nullptr;
  int count = 0;
  if (!Roster(holder, count)) return;
  int k = selectedDrillIndex + direction;
  // With four drills, 3 + 1 = 4 wraps to 0 and 0 - 1 = -1 wraps to 3.
  if (k >= count) {
    k = 0;
  } else if (k < 0) {
    k = count - 1;
  }
  // The index may point past a roster that shrank; the shown drill is then the last.
  engine::GameObject& old = holder->GetChild(static_cast<std::size_t>(std::min(selectedDrillIndex, count - 1)));
  engine::GameObject& incoming = holder->GetChild(static_cast<std::size_t>(k));
  // Tested before the index, the preference or a position is written, so an ignored swipe leaves
  // no trace.
  if (HangarDrillMover::IsSliding(old) || HangarDrillMover::IsSliding(incoming)) return;

  selectedDrillIndex = k;
  engine().prefs().SetInt(SelectedDrillIndexKey, k);
  const engine::Vector3 left = leftOutOfBoundsTarget->transform().Position();
  const engine::Vector3 right = rightOutOfBoundsTarget->transform().Position();
  old.AddComponent<HangarDrillMover>().Initialize(direction < 0 ? right : left, HangarMoveSpeed, nullptr);
  // Where the drill was parked does not matter: it is moved to the entry side first, so with two
  // drills the same one can come in from either side.
  incoming.transform().SetPosition(direction < 0 ? left : right);
  incoming.AddComponent<HangarDrillMover>().Initialize(hangarCenterTarget->transform().Position(), HangarMoveSpeed,
                                                       onDrillReachedHangarCenter);
  selectedDrill->SetDrill(incoming.GetComponent<DrillData>());
}

}  // namespace Corvane
