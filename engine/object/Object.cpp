/*
 * Gives every Object an id by recording it in one shared table of slots. Construction takes the
 * most recently freed slot or appends one, destruction empties the slot and moves its generation
 * on, and Find accepts an id only while the generations match.
 */
#include "engine/object/Object.h"

#include "engine/object/ObjectStorage.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays unused, so a zero index is never live
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

Table& TheTable() {
  // Built by the first Object, so it outlives every Object, static ones included.
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  Table& table = TheTable();
  std::uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back(Slot{});
  }
  // Taken only after the push_back above, which may reallocate the slots and would leave an
  // earlier reference dangling.
  Slot& slot = table.slots[index];
  slot.object = this;
  id_ = ObjectId{index, slot.generation};
  ++table.live;
}

Object::~Object() {
  Table& table = TheTable();
  Slot& slot = table.slots[id_.index];
  assert(slot.object == this && "Object table corrupted: slot does not hold this object");
  // With slot 5 at generation 1, destruction leaves generation 2, so the old id {5, 1} no longer
  // matches, even once a new object lives there as {5, 2}.
  slot.object = nullptr;
  // Generations skip 0, which marks a null id.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  table.freeSlots.push_back(id_.index);
  --table.live;
}

void* Object::operator new(std::size_t size) { return ObjectStorage::Allocate(size); }

// The virtual destructor makes size that of the concrete type, so the block returns to the size
// class it came from.
void Object::operator delete(void* block, std::size_t size) noexcept { ObjectStorage::Release(block, size); }

void* Object::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void Object::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
  (void)size;
  ::operator delete(block, alignment);
}

Object* Object::Find(ObjectId id) {
  if (id.IsNull()) return nullptr;
  const Table& table = TheTable();
  if (id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return TheTable().live; }

}  // namespace engine
