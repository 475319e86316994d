#pragma once
// Object: the base of everything a weak handle can point at (scene objects,
// components and data assets). Every live Object has an ObjectId, a slot index and
// a generation in one process-wide table. Destroying an Object bumps the
// generation of its slot, so every ObjectId and Weak<T> that named it goes stale
// at once and reads as empty: a reference can never dangle.
//
// Main thread only: objects are created, destroyed and resolved on the game's
// main thread. Threads of the online services never touch Objects.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace engine {

/// {index, generation} of a live Object. A default ObjectId names nothing.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 is never a live generation.

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

/// Base class of handle-addressable things. Not copyable or movable: its identity
/// is its slot in the table.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Objects live in ObjectStorage: a freed object's block is kept for the next
  /// object of its size (its id is never reused: see ObjectStorage.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  /// Over-aligned types take their memory from the heap.
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

  /// The id under which Weak handles find this object until it is destroyed.
  ObjectId Id() const { return id_; }

  /// Name shown in logs and tools; for data assets it is the asset's name.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// True from World::Destroy until the end-of-frame flush frees it: a scene
  /// object that was destroyed itself or lies under a destroyed parent, or a
  /// component that was destroyed itself or sits on such an object. A marked
  /// object answers nothing from the moment it is marked: no frame calls, no
  /// delayed calls, no routine steps, no event raises, no response calls. Its
  /// memory and its handles stay valid until the flush. Data assets are never
  /// marked.
  virtual bool IsBeingDestroyed() const { return false; }

  /// The live object with that id, or nullptr once it has been destroyed.
  static Object* Find(ObjectId id);
  /// How many Objects are alive (tests use it to find leaks).
  static std::size_t LiveCount();

 private:
  ObjectId id_;
  std::string name_;
};

}  // namespace engine
