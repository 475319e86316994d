#pragma once
// Key: the keyboard keys the game and its developer shortcuts read, by physical
// position. The Input service maps SDL scancodes onto these, so "A" is the key
// where A sits on a US layout (the left steering key on AZERTY too) and Alpha1 is
// the top-row 1 whatever the layout prints on it; the keypad has keys of its own
// and is not Alpha1.
//
//   if (input.GetKey(engine::Key::Right) || input.GetKey(engine::Key::D)) steer = 1;
//   if (input.GetKeyDown(engine::Key::Escape)) Back();
//
// The phone's back button (SDL's AC_BACK) reads as Escape, so "Escape backs out"
// holds on both. Keys outside this list are ignored by Input.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  /// Arrow keys.
  Left,
  Right,
  Up,
  Down,
  /// Letters used by steering and shortcuts (W A S D, G).
  A,
  D,
  G,
  S,
  W,
  /// Top-row digits.
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  /// Return and the keypad's Enter.
  Return,
  /// Escape and the phone's back button.
  Escape,
  Backspace,
  Tab,
  F11,
};

/// Number of keys in Key (for tables indexed by key).
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F11) + 1;

/// The key at an SDL scancode (SDL_Scancode as an int); empty when the game has
/// no key there.
std::optional<Key> KeyFromScancode(int scancode);

/// The key's name as the game's logs write it ("Left", "Alpha1", "F11").
std::string_view KeyName(Key key);

}  // namespace engine
