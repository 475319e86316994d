#pragma once
// IntVariable: a shared integer value asset. Every assignment is clamped to
// [minValue, maxValue] (no limits when both are 0) and announced through
// eventToRaise, also when the stored value does not change. Components that share
// a number (currency, bounty, distance, section rows and columns) all hold the
// same asset. Lives for the whole run; never saved.

#include "engine/asset/Asset.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Data {

class IntVariable : public engine::Asset {
 public:
  // -- Authored fields (set while authoring; at run time go through Value) --
  /// Raised after every assignment; may be empty.
  Events::GameEvent* eventToRaise = nullptr;
  int minValue = 0;
  int maxValue = 0;
  /// The value; its authored value is the value at load.
  int currentValue = 0;

  int Value() const { return currentValue; }
  /// Stores the clamped value, then raises eventToRaise if set.
  void SetValue(int value);
  /// Assigns the other asset's current value (clamped to this asset's range).
  void Set(IntVariable& value);
  /// Assigns the current value plus amount (32-bit signed sum, wrapping on overflow).
  void Add(int amount);
  /// Assigns the current value plus the other asset's current value.
  void Add(IntVariable& amount);
  /// The authoring-time check after the fields were edited: re-assigns the current
  /// value, which re-clamps it to the edited range and raises the event.
  void OnValidate();

 private:
  int Clamp(int value) const;
};

}  // namespace Corvane::Data
