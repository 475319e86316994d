#include "src/core/PooledLevelObject.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Corvane {

void PooledLevelObject::OnDisable() {
  // Captures only this, so the delayed call fits std::function's own storage: a
  // block or mineral retiring mid-mission takes nothing from the heap.
  Invoke([this] { ReparentToHolder(); }, ReturnToHolderDelay);
}

void PooledLevelObject::ReparentToHolder() {
  engine::GameObject& self = gameObject();
  if (self.ActiveInHierarchy()) return;  // lent out again before the return came due
  // The holder is looked up by tag once and kept while it stays what the tag
  // look-up would find: alive, active and still tagged.
  engine::GameObject* holder = holder_.Get();
  if (holder == nullptr || !holder->ActiveInHierarchy() || !holder->CompareTag(HolderTag())) {
    holder = world().FindWithTag(HolderTag());
    holder_ = holder;
  }
  if (holder == nullptr) {
    OnHolderMissing();
    return;
  }
  self.transform().SetParent(&holder->transform(), true);
}

}  // namespace Corvane
