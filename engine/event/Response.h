#pragma once
// Response: an authored list of calls, run in order when something happens (an
// event raise, a button click). Each call names a public operation of an object
// (a component, a scene object or a data asset) and, for an operation with one
// argument, a constant argument for it:
//
//   Response r;
//   r.Add(heatController, &HeatController::Enable);          // no argument
//   r.Add(bounty, Select<int>(&IntVariable::Add), 5);         // overloaded: pick one
//   r.Add(currency, &IntVariable::Set, otherVariable);        // an object argument
//   r.Add(splashCanvas, &GameObject::SetActive, false);
//
// The target (and an object argument) is held weakly: a call whose target has
// been destroyed is skipped, never a dangling call. A target marked for
// destruction answers nothing either (Object::IsBeingDestroyed): from the moment
// World::Destroy marks it, its calls are skipped, although it is freed only at the
// end of the frame. Each call checks its own target just before it runs, so a
// call may destroy the target of a later one. Calls run whether or not the target
// component is enabled, as authored responses do.

#include "engine/object/Object.h"
#include "engine/object/Weak.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Picks one overload of a member operation by its argument types:
/// Select<int>(&IntVariable::Add).
template <class... Args>
struct SelectOverload {
  template <class T>
  constexpr auto operator()(void (T::*op)(Args...)) const {
    return op;
  }
};
template <class... Args>
inline constexpr SelectOverload<Args...> Select{};

/// One call of a response.
class ResponseCall {
 public:
  /// Runs the call if its target (and object argument) are still alive and its
  /// target is not marked for destruction. Returns false when it was skipped.
  bool Invoke() const {
    Object* target = target_.Get();
    if (target == nullptr || target->IsBeingDestroyed() || !invoke_) return false;
    return invoke_(*target);
  }
  /// The target, or nullptr once destroyed.
  Object* Target() const { return target_.Get(); }
  /// What the call does, for logs and tools ("IntVariable.Add(5)" style, when given).
  const std::string& Label() const { return label_; }

 private:
  friend class Response;
  Weak<Object> target_;
  std::function<bool(Object&)> invoke_;
  std::string label_;
};

class Response {
 public:
  /// Adds a call of a member operation without arguments.
  template <class T>
    requires std::derived_from<T, Object>
  Response& Add(T& target, void (T::*op)(), std::string label = {}) {
    return Push(target, [op](Object& o) {
      (static_cast<T&>(o).*op)();
      return true;
    }, std::move(label));
  }

  /// Adds a call of a one-argument member operation with a constant argument. An
  /// argument that is itself an Object (passed by reference) is held weakly and
  /// the call is skipped once it is gone.
  template <class T, class A>
    requires std::derived_from<T, Object>
  Response& Add(T& target, void (T::*op)(A), std::type_identity_t<std::remove_cvref_t<A>> const& argument,
                std::string label = {}) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_reference_v<A> && std::derived_from<Plain, Object>) {
      Weak<Plain> weakArgument(const_cast<Plain&>(argument));
      return Push(target, [op, weakArgument](Object& o) {
        Plain* resolved = weakArgument.Get();
        if (resolved == nullptr) return false;
        (static_cast<T&>(o).*op)(*resolved);
        return true;
      }, std::move(label));
    } else {
      Plain value = argument;
      return Push(target, [op, value](Object& o) {
        (static_cast<T&>(o).*op)(value);
        return true;
      }, std::move(label));
    }
  }

  /// Adds a free-form call that lives as long as owner does.
  Response& Add(Object& owner, std::function<void()> fn, std::string label = {}) {
    return Push(owner, [fn = std::move(fn)](Object&) {
      fn();
      return true;
    }, std::move(label));
  }

  /// Runs every call in order. A call may raise events, destroy objects (they are
  /// marked at once, so later calls on them are skipped, and freed at the end of
  /// the frame) or switch objects on and off. The list of calls is authored data
  /// and must not be changed by a call of its own.
  void Invoke() const {
    for (std::size_t i = 0; i < calls_.size(); ++i) calls_[i].Invoke();
  }

  bool Empty() const { return calls_.empty(); }
  std::size_t Size() const { return calls_.size(); }
  const std::vector<ResponseCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  Response& Push(Object& target, std::function<bool(Object&)> invoke, std::string label) {
    ResponseCall call;
    call.target_ = Weak<Object>(&target);
    call.invoke_ = std::move(invoke);
    call.label_ = std::move(label);
    calls_.push_back(std::move(call));
    return *this;
  }
  std::vector<ResponseCall> calls_;
};

}  // namespace engine
