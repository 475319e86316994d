// Game controllers through injected SDL events: the left stick's dead zone and
// rescaling, the d-pad over the stick, the strongest of several controllers,
// confirm and back pressed this frame, a removed controller, and the absent
// subsystem (no window: nothing is opened and nothing fails).
#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::ControllerButton;

// Hand-built SDL events go through InputWorld, whose Frame injects one event and steps the engine
// once, and the tests then read the resulting axis, buttons and controller count. No device is
// opened: an axis or button press from an unknown id is enough to make a controller appear. Stick
// and button state lasts until another event changes it, so the steps within a test build on each
// other.
SDL_Event Axis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = which;
  event.caxis.axis = axis;
  event.caxis.value = value;
  return event;
}

SDL_Event Button(SDL_JoystickID which, Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = which;
  event.cbutton.button = button;
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

TEST(Controllers, LeftStickDeadZone) {
  struct Case {
    std::string name;
    Sint16 raw;
    float expected;  // dead zone 0.2: (|v| - 0.2) / 0.8
  };
  const std::vector<Case> cases = {
      {"centre", 0, 0.0f},
      {"drift inside the dead zone", 3000, 0.0f},
      {"just inside the edge", static_cast<Sint16>(0.2f * 32767), 0.0f},
      {"half right", static_cast<Sint16>(0.6f * 32767), 0.5f},
      {"half left", static_cast<Sint16>(-0.6f * 32767), -0.5f},
      {"full right", 32767, 1.0f},
      {"full left (one more step that way)", -32768, -1.0f},
  };
  // For 0.6 the result is (0.6 - 0.2) / 0.8 = 0.5, with the sign put back for the left side. The
  // cast to Sint16 drops a fraction of a step, which moves the result by less than 0.00004 and
  // stays within the tolerance.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, since a stick position would otherwise carry over.
    InputWorld world;
    world.Frame(Axis(5, SDL_CONTROLLER_AXIS_LEFTX, c.raw));
    EXPECT_NEAR(world.input.HorizontalAxis(), c.expected, 1e-4f);
  }

  InputWorld world;
  world.input.SetStickDeadZone(0.5f);
  // With the default dead zone of 0.2 this push would read (0.4 - 0.2) / 0.8 = 0.25, so a zero
  // shows that the new setting is in use.
  world.Frame(Axis(5, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.4f * 32767)));
  EXPECT_EQ(world.input.HorizontalAxis(), 0.0f) << "the dead zone is configurable";
  world.Frame(Axis(5, SDL_CONTROLLER_AXIS_LEFTY, 32767));
  EXPECT_EQ(world.input.HorizontalAxis(), 0.0f) << "the vertical axis is not horizontal input";
}

TEST(Controllers, DpadOverridesTheStickAndTheStrongestControllerWins) {
  InputWorld world;
  world.Frame(Axis(1, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.6f * 32767)));
  EXPECT_NEAR(world.input.HorizontalAxis(), 0.5f, 1e-4f);
  // The d-pad points against the stick, so the result tells replacing from adding: a sum would be
  // -0.5.
  world.Frame(Button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  EXPECT_EQ(world.input.HorizontalAxis(), -1.0f);
  // The stick sent nothing new, so its stored position has to survive the time the d-pad was held.
  world.Frame(Button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
  EXPECT_NEAR(world.input.HorizontalAxis(), 0.5f, 1e-4f);

  world.input.InjectControllerAxis(-0.9f);  // a second controller, pushed harder
  world.Frame();
  EXPECT_EQ(world.input.ControllerCount(), 2u);
  // (0.9 - 0.2) / 0.8 = 0.875. Strength is compared without the sign, so -0.875 beats the first
  // controller's 0.5 and keeps its direction.
  EXPECT_NEAR(world.input.HorizontalAxis(), -0.875f, 1e-4f);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the instance id in this field, the same id that axis and button events
  // carry.
  removed.cdevice.which = engine::Input::kInjectedControllerId;
  world.Frame(removed);
  EXPECT_EQ(world.input.ControllerCount(), 1u);
  EXPECT_NEAR(world.input.HorizontalAxis(), 0.5f, 1e-4f) << "a removed controller no longer steers";
  world.Frame(Button(engine::Input::kInjectedControllerId, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_EQ(world.input.ControllerCount(), 1u) << "a late release does not bring it back";
}

TEST(Controllers, ConfirmAndBackArePressedForOneFrame) {
  InputWorld world;
  world.Frame(Button(2, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(world.input.GetControllerButtonDown(ControllerButton::Confirm));
  EXPECT_TRUE(world.input.GetControllerButton(ControllerButton::Confirm));
  EXPECT_FALSE(world.input.GetControllerButtonDown(ControllerButton::Back));
  // A frame without events ends the "down" edge but leaves the button held, because no release has
  // arrived.
  world.Frame();
  EXPECT_FALSE(world.input.GetControllerButtonDown(ControllerButton::Confirm));
  EXPECT_TRUE(world.input.GetControllerButton(ControllerButton::Confirm));

  // A quick press of Back (down and up in one frame) still shows as pressed once.
  world.input.InjectControllerButton(ControllerButton::Back, true);
  world.input.InjectControllerButton(ControllerButton::Back, false);
  world.Frame();
  EXPECT_TRUE(world.input.GetControllerButtonDown(ControllerButton::Back));
  world.Frame();
  EXPECT_FALSE(world.input.GetControllerButtonDown(ControllerButton::Back));
  EXPECT_FALSE(world.input.GetControllerButton(ControllerButton::Back));
}

TEST(Controllers, WithoutAWindowNoSubsystemIsStartedAndAttachingIsHarmless) {
  InputWorld world;
  EXPECT_FALSE(world.input.HasControllerSupport());
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device this field is a device index, not an instance id. Without controller
  // support the index is not followed up, so the count stays at zero.
  added.cdevice.which = 0;
  world.Frame(added);
  EXPECT_EQ(world.input.ControllerCount(), 0u);
  EXPECT_EQ(world.input.HorizontalAxis(), 0.0f);
}

}  // namespace
