// Keys over frames (held, pressed this frame, released this frame; repeats; a
// press and release within one frame) and the scancode table by physical key.
#include "InputTestSupport.h"

#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::Key;

// The three queries for one key are bundled into a value, so each check also covers the flags that
// should be false. Tests inject key events, run a frame and compare: "held" lasts until a release,
// while "down" and "up" mark a change and are gone one frame later. The last test checks the
// scancode table directly and then once through the service.
struct KeyState {
  bool held, down, up;
  bool operator==(const KeyState&) const = default;
};

KeyState StateOf(const engine::Input& input, Key key) {
  return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

// GoogleTest finds this operator for failure messages; without it a mismatch would print as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const KeyState& s) {
  return out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

TEST(Keys, HeldPressedAndReleasedOverFrames) {
  InputWorld world;
  world.Frame(KeyEvent(true, SDL_SCANCODE_D));
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{true, true, false}));
  EXPECT_EQ(StateOf(world.input, Key::A), (KeyState{false, false, false}));

  // The repeat arrives while D is already held, so only "held" stays true.
  world.Frame(KeyEvent(true, SDL_SCANCODE_D, /*repeat=*/1));
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{true, false, false})) << "a key repeat is not a new press";
  world.Frame();
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{true, false, false}));

  world.Frame(KeyEvent(false, SDL_SCANCODE_D));
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{false, false, true}));
  world.Frame();
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{false, false, false}));

  // "Up" needs a key that was held before, so a stray release leaves all three flags false.
  world.Frame(KeyEvent(false, SDL_SCANCODE_D));
  EXPECT_EQ(StateOf(world.input, Key::D), (KeyState{false, false, false})) << "a release of a key not held";
}

TEST(Keys, APressAndReleaseInOneFrameSpanTwoFrames) {
  InputWorld world;
  world.input.InjectKey(Key::Space, true);
  // Applied at once, this release would leave Space not held in the very frame that reports it
  // pressed. It waits for the next frame instead, while Left, injected after it, still takes
  // effect in the first.
  world.input.InjectKey(Key::Space, false);
  world.input.InjectKey(Key::Left, true);  // another key is not held back
  world.Frame();
  EXPECT_EQ(StateOf(world.input, Key::Space), (KeyState{true, true, false}));
  EXPECT_TRUE(world.input.GetKeyDown(Key::Left));
  world.Frame();
  // Nothing was injected for this frame; the "up" comes from the release carried over from the one
  // before.
  EXPECT_EQ(StateOf(world.input, Key::Space), (KeyState{false, false, true}));
  EXPECT_TRUE(world.input.GetKey(Key::Left));
  world.Frame();
  EXPECT_EQ(StateOf(world.input, Key::Space), (KeyState{false, false, false}));
}

TEST(Keys, ScancodesMapByPhysicalKey) {
  struct Case {
    SDL_Scancode scancode;
    // Empty means that the scancode has no Key, and it must compare equal to an empty result.
    std::optional<Key> key;
  };
  const std::vector<Case> cases = {
      {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},  {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_D, Key::D},
      {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_S, Key::S},          {SDL_SCANCODE_G, Key::G},
      {SDL_SCANCODE_1, Key::Alpha1},      {SDL_SCANCODE_0, Key::Alpha0},     {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_AC_BACK, Key::Escape},  // the phone's back button
      {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_RETURN, Key::Return},
      {SDL_SCANCODE_KP_ENTER, Key::Return},
      {SDL_SCANCODE_KP_1, std::nullopt},  // the keypad's 1 is not the top-row 1
      {SDL_SCANCODE_F1, std::nullopt},
  };
  // Several scancodes may share a Key, as Return and keypad Enter do, so the table cannot be
  // reversed to a single scancode.
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(engine::KeyFromScancode(c.scancode), c.key);
  }
  EXPECT_EQ(engine::KeyName(Key::Alpha1), "Alpha1");

  // Through the service: an unmapped key changes nothing, a mapped one is read by name.
  InputWorld world;
  // Both presses land in the same frame, the unmapped one first, so this also shows that it does
  // not hold up the mapped one.
  world.input.InjectEvent(KeyEvent(true, SDL_SCANCODE_KP_1));
  world.Frame(KeyEvent(true, SDL_SCANCODE_1));
  EXPECT_TRUE(world.input.GetKeyDown(Key::Alpha1));
}

}  // namespace
