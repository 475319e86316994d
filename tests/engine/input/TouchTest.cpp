// Touches over frames: the phases of a press-move-release from each source (an
// injected touch, the mouse, an SDL finger), quick taps that begin and end within
// one frame, SDL's synthetic copies that must not double a finger or the mouse,
// ids and order with several fingers, and cancellation when focus is lost.
#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::Input;
using engine::Touch;
using engine::TouchPhase;

// One way of producing a touch. send turns a phase and a logical position into that source's own
// input, and expectedId is the id the resulting touch must carry, so one test body can run over
// all sources.
struct TouchSource {
  std::string name;
  int expectedId;
  std::function<void(Input&, TouchPhase, Vector2)> send;
};

// SDL reports fingers as fractions of the window. The positions used with it are quarters of the
// 540 x 960 view, such as (135, 240) becoming (0.25, 0.25), which floats hold exactly, so the test
// can compare positions for equality.
Vector2 Normalized(Vector2 logical) { return {logical.x / 540.0f, logical.y / 960.0f}; }

const std::vector<TouchSource> kSources = {
    {"injected touch", 4, [](Input& input, TouchPhase phase, Vector2 at) { input.InjectTouch(4, phase, at); }},
    {"mouse", -1,
     [](Input& input, TouchPhase phase, Vector2 at) {
       // Mouse events carry whole pixels. The cast loses nothing here because the test sends whole
       // coordinates.
       const int x = static_cast<int>(at.x);
       const int y = static_cast<int>(at.y);
       // The mouse has one event for motion and one for both button directions, so any phase other
       // than Began and Moved is sent as a button release.
       if (phase == TouchPhase::Moved) {
         input.InjectEvent(MouseMotion(x, y));
       } else {
         input.InjectEvent(MouseButton(phase == TouchPhase::Began, x, y));
       }
     }},
    {"finger", 0,
     [](Input& input, TouchPhase phase, Vector2 at) {
       const Uint32 type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                           : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                                        : SDL_FINGERUP;
       const Vector2 n = Normalized(at);
       input.InjectEvent(Finger(type, n.x, n.y));
     }},
};

TEST(Touches, PressMoveReleaseFromEverySource) {
  for (const TouchSource& source : kSources) {
    SCOPED_TRACE(source.name);
    InputWorld world;
    Input& input = world.input;

    source.send(input, TouchPhase::Began, {135, 240});
    // Input is queued when it is injected and takes effect when the next frame starts, so the
    // touch list stays the same for the whole of a frame.
    EXPECT_EQ(input.TouchCount(), 0u) << "nothing is applied before the frame starts";
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1u);
    // This is a copy, so it has to be fetched again after each frame to see the new phase,
    // position and delta.
    Touch touch = input.GetTouch(0);
    EXPECT_EQ(touch.id, source.expectedId);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(135, 240));
    EXPECT_EQ(touch.pressPosition, Vector2(135, 240));
    EXPECT_EQ(touch.delta, Vector2());
    EXPECT_FALSE(touch.Captured());

    source.send(input, TouchPhase::Moved, {405, 240});
    world.Frame();
    touch = input.GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, Vector2(405, 240));
    // The delta is measured from the previous frame: 405 - 135 = 270 across and nothing down.
    EXPECT_EQ(touch.delta, Vector2(270, 0));
    EXPECT_EQ(touch.pressPosition, Vector2(135, 240));

    // With no event in the frame a held touch turns Stationary and its delta returns to zero
    // instead of repeating the last movement.
    world.Frame();
    touch = input.GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.delta, Vector2());

    // Released somewhere else than the last move: the end position is the release's.
    source.send(input, TouchPhase::Ended, {405, 720});
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1u);
    touch = input.GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.position, Vector2(405, 720));
    // The release carries movement of its own: 720 - 240 = 480 down since the stationary frame.
    EXPECT_EQ(touch.delta, Vector2(0, 480));

    world.Frame();
    EXPECT_EQ(input.TouchCount(), 0u) << "an ended touch is gone the frame after";
  }
}

TEST(Touches, MovesWithinOneFrameAddUpAndTheFirstFrameStaysBegan) {
  InputWorld world;
  // All three events fall into one frame. The press must not be hidden by the moves that follow
  // it, so the phase stays Began while position and delta take in both moves: (130 - 100, 90 -
  // 100) = (30, -10).
  world.input.InjectTouch(0, TouchPhase::Began, {100, 100});
  world.input.InjectTouch(0, TouchPhase::Moved, {110, 100});
  world.input.InjectTouch(0, TouchPhase::Moved, {130, 90});
  world.Frame();
  Touch touch = world.input.GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, Vector2(130, 90));
  EXPECT_EQ(touch.delta, Vector2(30, -10)) << "movement since the press";

  world.input.InjectTouch(0, TouchPhase::Moved, {140, 90});
  world.input.InjectTouch(0, TouchPhase::Moved, {150, 80});
  world.Frame();
  touch = world.input.GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  // Counted from where the previous frame ended, (130, 90), to (150, 80). The intermediate stop at
  // (140, 90) leaves no trace.
  EXPECT_EQ(touch.delta, Vector2(20, -10));
}

TEST(Touches, QuickTapsShowEveryPhaseForOneFrame) {
  struct Case {
    std::string name;
    std::vector<TouchPhase> sent;  // all within one frame
    // One entry for each call of Frame(), listing the phases of all touches shown then. An empty
    // entry means that the touch is gone.
    std::vector<std::vector<TouchPhase>> frames;  // phases seen in each following frame
  };
  // A change of phase waits if the frame already shows another one for that touch. In the second
  // case the release is held back to frame 2 and the second press to frame 3, so game code polling
  // once a frame misses neither tap.
  const std::vector<Case> cases = {
      {"press and release", {TouchPhase::Began, TouchPhase::Ended}, {{TouchPhase::Began}, {TouchPhase::Ended}, {}}},
      {"press, release, press",
       {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began},
       {{TouchPhase::Began}, {TouchPhase::Ended}, {TouchPhase::Began}, {TouchPhase::Stationary}}},
      {"press and cancel", {TouchPhase::Began, TouchPhase::Canceled}, {{TouchPhase::Began}, {TouchPhase::Canceled}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputWorld world;
    // Everything is queued before the first frame runs, which is what makes the taps quick.
    for (TouchPhase phase : c.sent) world.input.InjectTouch(0, phase, {50, 50});
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
      world.Frame();
      std::vector<TouchPhase> seen;
      for (std::size_t i = 0; i < world.input.TouchCount(); ++i) seen.push_back(world.input.GetTouch(i).phase);
      EXPECT_EQ(seen, c.frames[frame]) << "frame " << frame + 1;
    }
  }
}

TEST(Touches, SdlCopiesDoNotDoubleAFingerOrTheMouse) {
  InputWorld world;
  // A finger, and the mouse events SDL makes from it.
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger. It has the same place as
  // the finger, 0.5 * 540 = 270 and 0.5 * 960 = 480, so the touch count is what shows whether it
  // was dropped.
  world.input.InjectEvent(MouseButton(true, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  world.Frame();
  ASSERT_EQ(world.input.TouchCount(), 1u);
  EXPECT_EQ(world.input.GetTouch(0).id, 0);
  // The copy moves to x = 300 while the finger stays at 270, so a copy that slipped through would
  // show up in the final position.
  world.input.InjectEvent(MouseMotion(300, 480, SDL_TOUCH_MOUSEID));
  world.input.InjectEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  world.input.InjectEvent(MouseButton(false, 300, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  world.Frame();
  ASSERT_EQ(world.input.TouchCount(), 1u);
  EXPECT_EQ(world.input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(world.input.GetTouch(0).position, Vector2(270, 480)) << "the mouse copy's move was dropped";
  world.Frame();
  EXPECT_EQ(world.input.TouchCount(), 0u);

  // The mouse, and the finger events SDL makes from it (SDL_HINT_MOUSE_TOUCH_EVENTS).
  world.input.InjectEvent(MouseButton(true, 10, 20));
  // SDL_MOUSE_TOUCHID marks the reverse case, a finger event made from the mouse. The surviving
  // touch must have the mouse's id, -1.
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID));
  world.Frame();
  ASSERT_EQ(world.input.TouchCount(), 1u);
  EXPECT_EQ(world.input.GetTouch(0).id, -1);
}

TEST(Touches, OnlyTheLeftButtonOfAPressedMouseIsATouch) {
  InputWorld world;
  world.Frame(MouseMotion(10, 10));
  EXPECT_EQ(world.input.TouchCount(), 0u) << "hovering is not a touch";
  world.Frame(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_EQ(world.input.TouchCount(), 0u);
  world.Frame(MouseButton(true, 10, 10));
  ASSERT_EQ(world.input.TouchCount(), 1u);
  // The left button is still held, so the touch has to live on. With no motion in the frame it
  // reads as Stationary.
  world.Frame(MouseButton(false, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_EQ(world.input.GetTouch(0).phase, TouchPhase::Stationary) << "another button's release changes nothing";
}

TEST(Touches, SeveralFingersKeepTheOrderTheyBeganAndReuseFreedIds) {
  InputWorld world;
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, /*finger=*/100));
  world.Frame();
  world.input.InjectEvent(MouseButton(true, 50, 50));
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.2f, 0.2f, /*finger=*/200));
  world.Frame();
  auto ids = [&world] {
    std::vector<int> seen;
    for (std::size_t i = 0; i < world.input.TouchCount(); ++i) seen.push_back(world.input.GetTouch(i).id);
    return seen;
  };
  // Fingers get small ids in place of SDL's own: 100 becomes 0 and 200 becomes 1, while the mouse
  // keeps -1. The list is in order of beginning, not sorted by id.
  EXPECT_EQ(ids(), (std::vector<int>{0, -1, 1}));

  // The first finger lifts while a third goes down: id 0 is still shown (Ended) this frame.
  world.input.InjectEvent(Finger(SDL_FINGERUP, 0.1f, 0.1f, 100));
  // Id 0 cannot be handed out yet, since two touches in the same frame would then share it. The
  // third finger gets 2 instead.
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.3f, 0.3f, 300));
  world.Frame();
  EXPECT_EQ(ids(), (std::vector<int>{0, -1, 1, 2}));
  EXPECT_EQ(world.input.FindTouch(0)->phase, TouchPhase::Ended);
  world.Frame();
  EXPECT_EQ(ids(), (std::vector<int>{-1, 1, 2}));
  // The ended touch has left the list by now, so 0 is free again. The touch that takes it still
  // goes to the end of the list, because it began last.
  world.input.InjectEvent(Finger(SDL_FINGERDOWN, 0.4f, 0.4f, 400));
  world.Frame();
  EXPECT_EQ(ids(), (std::vector<int>{-1, 1, 2, 0})) << "the lowest free id, listed last";
  EXPECT_EQ(world.input.FindTouch(9), nullptr);
}

TEST(Touches, FocusLossCancelsTouchesAndReleasesKeys) {
  InputWorld world;
  world.input.InjectTouch(0, TouchPhase::Began, {10, 10});
  world.input.InjectKey(engine::Key::Right, true);
  world.Frame();
  // This touch has not been shown in any frame when the focus goes, so its cancellation is put off
  // by a frame and it appears as Began first.
  world.input.InjectTouch(1, TouchPhase::Began, {20, 20});  // begins in the frame focus is lost
  world.Frame(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(world.input.FindTouch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(world.input.FindTouch(1)->phase, TouchPhase::Began) << "shown as begun first";
  EXPECT_FALSE(world.input.GetKey(engine::Key::Right));
  // The key goes up in the normal way, with GetKeyUp reporting it for the frame, so code that
  // waits for a release still gets one.
  EXPECT_TRUE(world.input.GetKeyUp(engine::Key::Right));
  world.Frame();
  // Touch 0 was shown as Canceled in the previous frame and is gone. What remains is touch 1, now
  // showing its delayed cancellation.
  ASSERT_EQ(world.input.TouchCount(), 1u);
  EXPECT_EQ(world.input.GetTouch(0).phase, TouchPhase::Canceled);
  world.Frame();
  EXPECT_EQ(world.input.TouchCount(), 0u);
}

}  // namespace
