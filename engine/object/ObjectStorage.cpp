#include "engine/object/ObjectStorage.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = ObjectStorage::kLargestPooled / kStep;

// A kept block: the link to the next one sits in its first bytes.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
};

// Trivially destructible, so objects freed during static destruction (data
// assets held by statics) still find their lists.
struct Pool {
  std::array<SizeClass, kClasses> classes{};
  std::size_t kept = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* ObjectStorage::Allocate(std::size_t size) {
  if (!kKeepsBlocks || size > kLargestPooled) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  const std::size_t bytes = (index + 1) * kStep;
  Pool& pool = ThePool();
  SizeClass& sizeClass = pool.classes[index];
  if (FreeBlock* block = sizeClass.head) {
    sizeClass.head = block->next;
    --sizeClass.count;
    --pool.kept;
    return block;
  }
  return ::operator new(bytes);
}

void ObjectStorage::Release(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (!kKeepsBlocks || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  const std::size_t index = ClassOf(size);
  Pool& pool = ThePool();
  SizeClass& sizeClass = pool.classes[index];
  if (sizeClass.count >= kKeptPerSize) {
    ::operator delete(block);
    return;
  }
  auto* freeBlock = static_cast<FreeBlock*>(block);
  freeBlock->next = sizeClass.head;
  sizeClass.head = freeBlock;
  ++sizeClass.count;
  ++pool.kept;
}

std::size_t ObjectStorage::KeptBlocks() { return ThePool().kept; }

}  // namespace engine
