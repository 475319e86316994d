/*
 * Finds a free object by linear scan, with a cursor that lets a series of takes resume.
 */
#include "src/core/ObjectPool.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace Corvane::Data {

engine::GameObject* ObjectPool::Get() const {
  std::size_t cursor = 0;
  return Get(cursor);
}

engine::GameObject* ObjectPool::Get(std::size_t& cursor) const {
  for (; cursor < items_.size(); ++cursor) {
    engine::GameObject* object = items_[cursor].Get();
    // The cursor stays on the returned item, so the next call tests it again and passes it only
    // once active.
    if (object != nullptr && !object->ActiveInHierarchy()) return object;
  }
  engine::log::Error("{0} has no inactive objects!", Name());
  return nullptr;
}

void ObjectPool::Set(std::vector<engine::Weak<engine::GameObject>> items) { items_ = std::move(items); }

}  // namespace Corvane::Data
