/*
 * Produces the steering value for each frame from the joystick, a finger drag or the keyboard.
 * Update writes the reading of the current mode first and asks the keyboard only if the stored
 * value is zero. Swipe steering carries state between frames, the touch's last world position,
 * while the other two sources are read afresh.
 */
#include "src/mission/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/FloatingJoystick.h"
#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

#include <algorithm>
#include <cmath>

namespace Corvane {

void InputManager::Awake() {
  // The joystick is switched by its enabled flag, so look past inactive children too.
  joystick_ = gameObject().GetComponentInChildren<engine::FloatingJoystick>(true);
  if (const engine::GameObject* camera = world().FindWithTag(engine::kMainCameraTag)) {
    mainCamera_ = camera->GetComponent<engine::Camera>();
  }
}

void InputManager::Enable() {
  SetEnabled(true);
}

void InputManager::Disable() {
  SetEnabled(false);
}

float InputManager::DragToInput(float dragX) {
  // A drag of 0.01 gives 0, 0.4 stays 0.4 and -2 becomes -1.5.
  if (std::fabs(dragX) <= MinRegisteredTouchMagnitude) return 0.0f;
  return std::clamp(dragX, -MaxInputValue, MaxInputValue);
}

void InputManager::Update() {
  if (!ReferencePresent(*this, horizontalInput, "horizontalInput", "the steering input")) return;
  horizontalInput->SetValue(mode == ControlMode::Swipe ? SwipeInput() : JoystickInput());
  // Tests the stored value, not the raw reading, so the variable's own limits have already been
  // applied.
  if (horizontalInput->Value() != 0.0f) return;
  const float keys = KeyboardInput();
  if (keys != 0.0f) horizontalInput->SetValue(keys);
}

float InputManager::JoystickInput() const {
  // Having no joystick is accepted without an error line and leaves the keyboard to steer.
  const engine::FloatingJoystick* joystick = joystick_.Get();
  return joystick != nullptr ? joystick->Horizontal() : 0.0f;
}

float InputManager::SwipeInput() {
  const engine::Input* input = engine().FindService<engine::Input>();
  if (input == nullptr) return 0.0f;
  const engine::Touch* touch = nullptr;
  // Stops at the first touch that the UI has not captured, so the choice depends on the order of
  // the touch list.
  for (std::size_t i = 0; i < input->TouchCount() && touch == nullptr; ++i) {
    if (!input->GetTouch(i).IsCapturedByUi()) touch = &input->GetTouch(i);
  }
  if (touch == nullptr) return 0.0f;
  const engine::Camera* camera = mainCamera_.Get();
  if (!ReferencePresent(*this, camera, "mainCamera", "the swipe steering")) return 0.0f;
  const engine::Vector2 point = camera->ScreenToWorldPoint(touch->position);
  // Must come before the subtraction, or a new touch would be measured from where the last one
  // ended and jerk the drill.
  if (touch->phase == engine::TouchPhase::Began) previousTouchPosition_ = point;
  const float drag = point.x - previousTouchPosition_.x;
  // Stored even when the drag is too small to count, so slow movement does not add up: 0.008 units
  // a frame gives 0 in every frame.
  previousTouchPosition_ = point;
  return DragToInput(drag);
}

float InputManager::KeyboardInput() const {
  const engine::Input* input = engine().FindService<engine::Input>();
  if (input == nullptr) return 0.0f;
  if (input->GetKey(engine::Key::Right) || input->GetKey(engine::Key::D)) return 1.0f;
  if (input->GetKey(engine::Key::Left) || input->GetKey(engine::Key::A)) return -1.0f;
  return 0.0f;
}

}  // namespace Corvane
