#pragma once
// PooledLevelObject: the part every pooled level object shares (ground blocks,
// traps, minerals, effect zones): when it is retired it goes back under its
// holder. The kinds derive from it (BlockData, Mine, Mineral, EffectZone) and say
// which holder tag is theirs.
//
// Owned by its pooled scene object, which a pool initializer creates at start-up
// and which lives for the whole run. Lifecycle: every time the component is
// disabled (its object deactivated: broken, collected, risen off the top, or its
// level section removed) it schedules ReparentToHolder ReturnToHolderDelay
// (0.001 s) of game time later, as a delayed call that runs although the object
// is inactive by then. That is shorter than the 0.01 s after which a removed
// section is destroyed, so a pooled object has always left its section first.
//
// If the object has been taken from its pool again (it is active in the
// hierarchy) by the time the return comes due, it stays where the generator put
// it: a block retired early in a frame may be lent to the section generated in
// the same frame, and must not be pulled out of that section.
//
// Derived kinds that override OnDisable call PooledLevelObject::OnDisable.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace Corvane {

class PooledLevelObject : public engine::Component {
 public:
  /// Seconds between the deactivation and the return to the holder.
  static constexpr float ReturnToHolderDelay = 0.001f;

  /// The tag of the scene object under which this kind rests while inactive.
  virtual std::string_view HolderTag() const = 0;

 protected:
  void OnDisable() override;
  /// Called when no active scene object carries the holder tag; the object then
  /// stays where it is. Nothing by default (a missing holder is an authoring fault).
  virtual void OnHolderMissing() {}

 private:
  /// Makes the holder the parent, keeping world position, rotation and scale.
  void ReparentToHolder();

  engine::Weak<engine::GameObject> holder_;  // found by tag, kept while it stays valid
};

}  // namespace Corvane
