#pragma once
// DrillSelector: the hangar carousel. One drill at a time stands at the hangar
// centre; a swipe slides it out to one side while the next (or previous) drill
// of the roster slides in from the other side, and the new one becomes the
// selected drill (SelectedDrill), which every hangar widget, the upgrades and the
// mission then use. The roster wraps around both ways. One in the hangar.
//
// First frame: index 0 is selected ("SelectedDrillIndex" <- 0; every start
// selects the first drill), SelectedDrill <- the first drill (raising
// onSelectedDrillChanged), onDrillReachedHangarCenter is raised, and the
// drills are placed: the first at the centre, the next (and, with more than
// three drills, every other one but the last) at the right out-of-bounds point,
// the previous (the last) at the left one.
//
// OnPlayerSwipedInHangar(direction), +1 for the next drill and -1 for the
// previous (the installer binds onPlayerSwipedRightInHangar to +1 and
// onPlayerSwipedLeftInHangar to -1, so the drills follow the finger):
//   - ignored while the shown or the incoming drill still slides (carries a
//     HangarDrillMover): index, key, positions and selection stay;
//   - else the new index is stored ("SelectedDrillIndex", not saved), the shown
//     drill slides out (to the right for -1, to the left for +1), the new one is
//     placed at the opposite out-of-bounds point and slides to the centre (its
//     mover raises onDrillReachedHangarCenter on arrival), and SelectedDrill <-
//     the new drill at once, while it is still sliding in.
// Slides run at HangarMoveSpeed. A direction other than +1 or -1 counts by its
// sign (0 is ignored).

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillSelector : public engine::Component {
 public:
  static constexpr float HangarMoveSpeed = 35.0f;
  static constexpr std::string_view SelectedDrillIndexKey = "SelectedDrillIndex";

  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  engine::Weak<engine::GameObject> hangarCenterTarget;
  engine::Weak<engine::GameObject> leftOutOfBoundsTarget;
  engine::Weak<engine::GameObject> rightOutOfBoundsTarget;
  Events::GameEvent* onDrillReachedHangarCenter = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void OnPlayerSwipedInHangar(int swipeDirection);

  int SelectedDrillIndex() const { return selectedDrillIndex; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// The holder and its drill count; false (logged) when either is missing.
  bool Roster(engine::GameObject*& holder, int& count) const;

  int selectedDrillIndex = 0;
  /// The object tagged "DrillHolder", found on creation.
  engine::Weak<engine::GameObject> drillHolder;
};

}  // namespace Corvane
