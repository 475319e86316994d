/*
 * Walks object trees and collects a fault for each reference a component reports as missing.
 * ValidateTrees shares one ReferenceCheck across all roots; Walk names the current component with
 * SetSubject, then lets it report through Require or Fail, which stamp that subject on the fault.
 */
#include "engine/object/ReferenceCheck.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Template.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

std::string PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

// Parents come before children, and inactive objects are visited too. SetSubject must precede the
// call, or faults would carry the previous component's name.
void Walk(GameObject& object, ReferenceCheck& check) {
  for (const auto& component : object.Components()) {
    check.SetSubject(*component);
    component->ValidateReferences(check);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.GetChild(i), check);
}

}  // namespace

std::string ReferenceFault::Describe() const {
  return "object \"" + object + "\", component " + component + ": field \"" + field + "\" " + problem;
}

void ReferenceCheck::Require(std::string_view field, const Template& objectTemplate) {
  if (!objectTemplate) Fail(field, "is not set");
}

bool ReferenceCheck::IsSet(const Template& objectTemplate) { return static_cast<bool>(objectTemplate); }

void ReferenceCheck::Fail(std::string_view field, std::string_view problem) {
  // The strings are copied, so a fault can still be read after its object is destroyed.
  faults_.push_back({object_, component_, std::string(field), std::string(problem)});
}

void ReferenceCheck::SetSubject(const Component& component) {
  object_ = PathOf(component.gameObject());
  component_ = TypeName(component);
}

std::vector<ReferenceFault> ValidateTrees(std::span<GameObject* const> roots) {
  ReferenceCheck check;
  for (GameObject* root : roots) {
    if (root != nullptr) Walk(*root, check);
  }
  return check.Faults();
}

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free; on failure the mangled name is
  // used.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop the namespaces (but not those of template arguments).
  const std::size_t templateStart = name.find('<');
  // Searching back from the '<' turns "engine::Pool<game::Item>" into "Pool<game::Item>"; without
  // a '<', templateStart is npos and the whole name is searched.
  const std::size_t lastScope = name.rfind("::", templateStart);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

}  // namespace engine
