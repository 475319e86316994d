/*
 * Each Input callback is forwarded to the matching UiSystem call, and the answer to a press
 * travels back to Input unchanged. The constructor registers the bridge and the destructor takes
 * it off again. No gesture state is kept here: the UiSystem finds each press by its pointerId.
 */
#include "engine/ui/UiInputBridge.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

UiDragEvent ToUi(const DragEvent& event) {
  return {event.pointerId, event.pressPosition, event.position, event.delta};
}

}  // namespace

std::unique_ptr<UiInputBridge> UiInputBridge::Attach(Engine& engine, UiSystem& ui) {
  if (engine.FindService<Input>() == nullptr) return nullptr;
  return std::make_unique<UiInputBridge>(engine, ui);
}

// The service is looked up again here, so a bridge constructed directly on an engine without Input
// stays unregistered and input_ stays null.
UiInputBridge::UiInputBridge(Engine& engine, UiSystem& ui) : input_(engine.FindService<Input>()), ui_(ui) {
  if (input_ != nullptr) input_->AddPointerHandler(UiSystem::kPointerPriority, this);
}

UiInputBridge::~UiInputBridge() {
  // Input was there before this bridge, so it is torn down after it.
  if (input_ != nullptr) input_->RemovePointerHandler(this);
}

bool UiInputBridge::OnPointerDown(const PointerEvent& event) {
  return ui_.PointerDown(event.pointerId, event.position);
}

void UiInputBridge::OnPointerMove(const PointerEvent& event) { ui_.PointerMove(event.pointerId, event.position); }

void UiInputBridge::OnPointerUp(const PointerEvent& event) {
  // The position of a canceled up is dropped; the UiSystem ends the press at the last position it
  // recorded.
  if (event.canceled) {
    ui_.CancelPointer(event.pointerId);
  } else {
    ui_.PointerUp(event.pointerId, event.position);
  }
}

void UiInputBridge::OnBeginDrag(const DragEvent& event) { ui_.BeginDrag(ToUi(event)); }

void UiInputBridge::OnDrag(const DragEvent& event) { ui_.Drag(ToUi(event)); }

void UiInputBridge::OnEndDrag(const DragEvent& event) { ui_.EndDrag(ToUi(event)); }

}  // namespace engine
