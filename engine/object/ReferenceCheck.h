#pragma once
// ReferenceCheck: how a component says which authored references it cannot work
// without, so that a scene with an unset one is refused when it is built instead
// of crashing later, deep inside a frame.
//
//   void LevelSectionManager::ValidateReferences(engine::ReferenceCheck& check) const {
//     check.Require("newLevelSection", newLevelSection);
//     check.Require("onGenerateNewLevelSection", onGenerateNewLevelSection);
//   }
//
// When it runs: the SceneManager calls ValidateReferences on every component of a
// freshly built scene, after the builder returns and before anything in it wakes.
// Each missing reference becomes one line naming the scene, the object, the
// component and the field:
//
//   Scene "MainScene": object "LevelGeneration", component LevelSectionManager: field "newLevelSection" is not set
//
// and the scene is not loaded: its objects are destroyed unwoken and the load
// fails (LoadScene returns false; an async load completes as failed). Tools and
// test rigs that build objects outside a scene call ValidateTrees themselves.
//
// What belongs in it: references the component dereferences without a check
// (data assets, events, objects, templates). Optional references are not
// required; a reference that is set but later destroyed is the run-time case,
// handled where it is used (one error line, the action skipped).

#include "engine/object/Weak.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Template;

/// One unset reference found by a check.
struct ReferenceFault {
  std::string object;     ///< The object's path from its root, "Hangar/Drill".
  std::string component;  ///< The component's type name, without namespaces.
  std::string field;      ///< The field, as the component names it.
  std::string problem;    ///< "is not set", "holds no entries", ...

  /// `object "Hangar/Drill", component DrillMover: field "speed" is not set`.
  std::string Describe() const;
};

class ReferenceCheck {
 public:
  /// The field must point at something.
  template <class T>
  void Require(std::string_view field, const T* pointer) {
    if (pointer == nullptr) Fail(field, "is not set");
  }
  /// The handle must name a live object.
  template <class T>
  void Require(std::string_view field, const Weak<T>& handle) {
    if (handle.Get() == nullptr) Fail(field, handle.Id().IsNull() ? "is not set" : "names a destroyed object");
  }
  /// The template must be set.
  void Require(std::string_view field, const Template& objectTemplate);
  /// The list must hold at least one entry, and every entry must be set.
  template <class List>
  void RequireEach(std::string_view field, const List& list) {
    if (std::empty(list)) {
      Fail(field, "holds no entries");
      return;
    }
    std::size_t index = 0;
    for (const auto& entry : list) {
      if (!IsSet(entry)) Fail(std::string(field) + "[" + std::to_string(index) + "]", "is not set");
      ++index;
    }
  }
  /// Any other fault, worded by the component ("is 0; it must be at least 1").
  void Fail(std::string_view field, std::string_view problem);

  /// Faults found so far, in the order found.
  const std::vector<ReferenceFault>& Faults() const { return faults_; }

  /// Points later faults at component (used by ValidateTrees).
  void SetSubject(const Component& component);

 private:
  template <class T>
  static bool IsSet(const T* pointer) {
    return pointer != nullptr;
  }
  template <class T>
  static bool IsSet(const Weak<T>& handle) {
    return handle.Get() != nullptr;
  }
  static bool IsSet(const Template& objectTemplate);

  std::string object_;
  std::string component_;
  std::vector<ReferenceFault> faults_;
};

/// Runs ValidateReferences on every component of roots and their descendants
/// (active or not), in hierarchy order. Returns the faults found.
std::vector<ReferenceFault> ValidateTrees(std::span<GameObject* const> roots);

/// A component's type name without namespaces ("LevelSectionManager").
std::string TypeName(const Component& component);

}  // namespace engine
