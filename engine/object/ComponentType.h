#pragma once
// ComponentType: ids for component types, so that finding a component by type
// (GameObject::GetComponent<T> and its relatives) compares ids instead of running
// dynamic_cast on every component of the object.
//
// Every type has one id, ComponentTypeOf<T>(). GameObject::AddComponent<T> stamps
// the id of the concrete type T on the component it makes. A lookup for exactly
// that type is one comparison. A lookup for a base type (Collider2D finding a
// BoxCollider2D) or a type the component is not asks IsComponentType, which
// decides each pair of (concrete type, asked type) once with dynamic_cast and
// remembers the answer: the answer depends on the types alone, never on the
// object. An interface that is not a component (found by a cross cast) is
// remembered the same way, so only components that implement it are cast.
//
// Main thread only, like the rest of the object model.

#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// The id of one type; compares equal only for the same type.
using ComponentTypeId = const void*;

namespace component_type_detail {
template <class T>
inline constexpr char kTag = 0;  // one object per type: its address is the id
}  // namespace component_type_detail

template <class T>
constexpr ComponentTypeId ComponentTypeOf() {
  return &component_type_detail::kTag<std::remove_cv_t<T>>;
}

/// True when components of concrete type `concrete` are T. sample is such a
/// component; it is looked at (dynamic_cast) only the first time a pair is asked.
template <class T>
bool IsComponentType(ComponentTypeId concrete, Component& sample) {
  struct Known {
    ComponentTypeId concrete;
    bool is;
  };
  static std::vector<Known> known;  // per asked type T; a few concrete types each
  for (const Known& entry : known) {
    if (entry.concrete == concrete) return entry.is;
  }
  const bool is = dynamic_cast<T*>(&sample) != nullptr;
  known.push_back({concrete, is});
  return is;
}

}  // namespace engine
