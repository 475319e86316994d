#pragma once
// LevelSectionManager: the loop of the level section stream. Lives in the main
// scene; the mission cycle switches it on (Enable) at the start of a mission and
// off (Disable) at its end. Authored disabled, so no stream step runs in the
// hangar.
//
// Every Update while enabled (the stream step):
//   - no section queued: raise onGenerateNewLevelSection, which runs the whole
//     generation chain now and ends in AddNewSection;
//   - the oldest section is no longer visible (only its marker left, or gone):
//     RemoveSection, and nothing else this frame;
//   - exactly one section queued and its lowest row at or above
//     NewSectionYThreshold: raise onGenerateNewLevelSection;
//   - otherwise nothing. So at most two sections are in play.
//
// Removal deactivates the section's children, whose pooled objects return under
// their holders 0.001 s later; the section object itself is destroyed
// SectionDestroyDelay (0.01 s) after removal, once they have left it. The queue
// and the children's snapshot keep their capacity, so a removal takes nothing
// from the heap.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <cstddef>
#include <vector>

namespace Corvane::Data {
class NewLevelSection;
}
namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class LevelSection;

class LevelSectionManager : public engine::Component {
 public:
  /// World y the oldest section's lowest row must reach before the next section
  /// is requested.
  static constexpr float NewSectionYThreshold = -13.0f;
  /// Seconds between removing a section and destroying its object.
  static constexpr float SectionDestroyDelay = 0.01f;

  // -- Authored fields --
  /// Record of the section under generation.
  Data::NewLevelSection* newLevelSection = nullptr;
  /// Raised when a new section is needed.
  Events::GameEvent* onGenerateNewLevelSection = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("newLevelSection", newLevelSection);
    check.Require("onGenerateNewLevelSection", onGenerateNewLevelSection);
  }

  /// Queues the section in newLevelSection (bound to onEffectZonesGenerated, the
  /// end of the chain). A section already queued is not queued again.
  void AddNewSection();
  /// Takes the oldest section out of the queue, deactivates its direct children
  /// in child order and destroys its object SectionDestroyDelay later.
  void RemoveSection();
  /// Switches the stream step on.
  void Enable();
  /// Removes every queued section, then switches the stream step off.
  void Disable();

  /// The sections in play, oldest (highest) first.
  const std::vector<engine::Weak<LevelSection>>& ActiveSections() const { return activeSections; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::Weak<LevelSection>> activeSections;  // a few at most: front removal is cheap
  std::vector<engine::Weak<engine::GameObject>> children_;  // RemoveSection's snapshot
};

}  // namespace Corvane
