#pragma once
// UiInputBridge: hands the Input service's pointer events to the UiSystem. The
// UiSystem owns one (made in its constructor when the engine has an Input service,
// dropped in its destructor), registered with Input at UiSystem::kPointerPriority
// so the interface is asked before gameplay and the scene drag router.
//
// It is a plain translation: a press the UI takes (UiSystem::PointerDown true) is
// captured, so Input routes that finger's moves, drags and release to it alone; a
// press that lands on no UI element is declined and goes on to the game. An up
// that Input marks as canceled (focus lost) cancels the press instead of releasing
// it, so it never clicks.
//
// Input must be added to the engine before the UiSystem: services are torn down
// newest first, so Input then outlives the bridge that is registered with it.

#include "engine/input/PointerHandler.h"

#include <memory>

namespace engine {

class Engine;
class Input;
class UiSystem;

class UiInputBridge final : public PointerHandler {
 public:
  /// A bridge registered with engine's Input service, or null when there is none.
  static std::unique_ptr<UiInputBridge> Attach(Engine& engine, UiSystem& ui);

  /// Registers with engine's Input service (if it has one).
  UiInputBridge(Engine& engine, UiSystem& ui);
  /// Removes itself from the Input service.
  ~UiInputBridge() override;
  UiInputBridge(const UiInputBridge&) = delete;
  UiInputBridge& operator=(const UiInputBridge&) = delete;

  // -- PointerHandler ---------------------------------------------------------------
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const DragEvent& event) override;
  void OnDrag(const DragEvent& event) override;
  void OnEndDrag(const DragEvent& event) override;

 private:
  Input* input_;  // added to the engine before the UiSystem, so it outlives this
  UiSystem& ui_;
};

}  // namespace engine
