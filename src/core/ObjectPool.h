#pragma once
// ObjectPool: a pool of pre-created scene objects (ground blocks, traps, minerals
// of one tier, heat or slow zones). A data asset authored in the "Level
// Generation" group; its items are not authored: a pool initializer fills them on
// the first frame of the main scene and they stay the same for the whole run.
//
// An item is free exactly while it is inactive in the hierarchy. Get does not mark
// anything: the caller activates what it takes at once (until it does, the next
// Get returns the same object). Returning an object is deactivating it; a moment
// later its level-object component moves it back under its holder.
//
// Items are weak handles: the pool never keeps a destroyed object alive or reaches
// one (a destroyed item is simply never returned).

#include "engine/asset/Asset.h"
#include "engine/object/Weak.h"

#include <span>
#include <vector>

namespace engine {
class GameObject;
}

namespace Corvane::Data {

class ObjectPool : public engine::Asset {
 public:
  /// The first item, in array order, that is alive and not active in the
  /// hierarchy. When there is none, logs "{0} has no inactive objects!" with the
  /// pool's name and returns nullptr. The pointer is valid for the current hook.
  engine::GameObject* Get() const;
  /// As Get, for a caller that takes several objects in a row: the scan starts at
  /// index cursor, and cursor is left at the index of the object returned (at the
  /// end when there is none). Starting with cursor 0 and activating each object
  /// taken, it returns what successive Get calls would, as long as no item is
  /// deactivated in between; the generators take all their blocks within one
  /// phase, which only activates objects.
  engine::GameObject* Get(std::size_t& cursor) const;
  /// Stores the pooled objects, in creation order.
  void Set(std::vector<engine::Weak<engine::GameObject>> items);
  /// The pooled objects, in creation order (empty until an initializer ran).
  std::span<const engine::Weak<engine::GameObject>> Items() const { return items_; }

 private:
  std::vector<engine::Weak<engine::GameObject>> items_;
};

}  // namespace Corvane::Data
