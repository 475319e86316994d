#pragma once
// BoolVariable: a shared flag asset. An assignment raises eventWhenTrue or
// eventWhenFalse only when it changes the value. The flag is false at load and is
// set to trueOnStart when the asset is loaded (so an asset with trueOnStart raises
// eventWhenTrue at that moment, before any component has acted). Lives for the
// whole run.

#include "engine/asset/Asset.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Data {

class BoolVariable : public engine::Asset {
 public:
  // -- Authored fields --
  Events::GameEvent* eventWhenTrue = nullptr;
  Events::GameEvent* eventWhenFalse = nullptr;
  bool trueOnStart = false;

  bool Value() const { return currentValue_; }
  /// Stores value; on a change raises eventWhenTrue or eventWhenFalse if set.
  void SetValue(bool value);
  void Set(BoolVariable& value) { SetValue(value.Value()); }
  /// Flips the value (always a change).
  void Toggle() { SetValue(!currentValue_); }

 protected:
  void OnEnable() override { SetValue(trueOnStart); }

 private:
  bool currentValue_ = false;  // not authored: false at load
};

}  // namespace Corvane::Data
