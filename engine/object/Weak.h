#pragma once
// Weak<T>: a reference to an Object (scene object, component or data asset) that
// reads as empty once its target is destroyed. Every reference that can outlive a
// frame is a Weak: component fields pointing at other objects, event listener
// lists, response calls, delayed calls and routines.
//
//   Weak<Mover> mover = gameObject().GetComponent<Mover>();
//   if (Mover* m = mover.Get()) m->Stop();   // skipped when the mover is gone
//
// T may be an interface implemented by an Object (Weak<ICollidable> made from a
// component that implements it), and may be an incomplete type where the handle
// is only stored, passed on or resolved: only making one from a pointer needs the
// full type. Resolving is a table look-up and a generation compare, cheap enough
// to do at every use. Do not keep the raw pointer beyond the current call.

#include "engine/object/Object.h"

#include <cassert>
#include <concepts>
#include <cstddef>

namespace engine {

namespace detail {
/// A compiler-written signature that names T (works for incomplete types too).
template <class T>
constexpr const char* WeakTargetSignature() {
  return __PRETTY_FUNCTION__;
}
/// Reports '->' or '*' on an empty Weak and aborts (Weak.cpp).
[[noreturn]] void EmptyWeakDereferenced(const char* targetSignature, ObjectId id);
}  // namespace detail

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  /// A handle to target (or an empty one for nullptr).
  template <class U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
  Weak(U* target) : id_(target != nullptr ? static_cast<const Object*>(target)->Id() : ObjectId{}), target_(target) {}
  template <class U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
  Weak(U& target) : Weak(&target) {}
  /// Conversion from a handle of a derived type.
  template <class U>
    requires(!std::same_as<U, T>) && std::convertible_to<U*, T*>
  Weak(const Weak<U>& other) : id_(other.Id()), target_(other.Get()) {}

  /// The target, or nullptr once it has been destroyed (or for an empty handle).
  T* Get() const { return Object::Find(id_) != nullptr ? target_ : nullptr; }

  /// The target, which must be alive. On an empty handle (target destroyed, or
  /// never set) this is a programming error in every build: it writes a line
  /// naming T and what happened to stderr (and the trace) and aborts. Where the
  /// target may be gone, test first: `if (T* t = handle.Get())`.
  T* operator->() const {
    T* target = Get();
    if (target == nullptr) [[unlikely]] detail::EmptyWeakDereferenced(detail::WeakTargetSignature<T>(), id_);
    return target;
  }
  T& operator*() const { return *operator->(); }

  explicit operator bool() const { return Get() != nullptr; }
  /// True when the handle named something that has since been destroyed.
  bool Expired() const { return !id_.IsNull() && Object::Find(id_) == nullptr; }
  /// True when the handle was never set.
  bool IsNull() const { return id_.IsNull(); }
  void Reset() {
    id_ = {};
    target_ = nullptr;
  }

  /// The id of the target object (for a handle to an interface: the id of the
  /// object that implements it).
  ObjectId Id() const { return id_; }
  bool operator==(const Weak& other) const { return id_ == other.id_; }

 private:
  template <class U>
  friend class Weak;
  ObjectId id_;
  T* target_ = nullptr;
};

/// Resolves a handle of a base type to a derived type, or nullptr.
template <class To, class From>
To* WeakCast(const Weak<From>& handle) {
  return dynamic_cast<To*>(handle.Get());
}

}  // namespace engine
