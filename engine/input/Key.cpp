/*
 * Two constant tables tie each key to its SDL scancodes and its log name, and the lookups read
 * them without any changing state. Going from scancode to key is a linear scan, main table first
 * and aliases second, while going from key to name is a direct index that a compile-time check
 * keeps valid.
 */
#include "engine/input/Key.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace engine {
namespace {

struct KeyEntry {
  Key key;
  SDL_Scancode scancode;
  std::string_view name;
};

// In Key order, so KeyName can index it; extra scancodes follow in kAliases.
constexpr std::array<KeyEntry, kKeyCount> kKeys{{
    {Key::Left, SDL_SCANCODE_LEFT, "Left"},
    {Key::Right, SDL_SCANCODE_RIGHT, "Right"},
    {Key::Up, SDL_SCANCODE_UP, "Up"},
    {Key::Down, SDL_SCANCODE_DOWN, "Down"},
    {Key::A, SDL_SCANCODE_A, "A"},
    {Key::D, SDL_SCANCODE_D, "D"},
    {Key::G, SDL_SCANCODE_G, "G"},
    {Key::S, SDL_SCANCODE_S, "S"},
    {Key::W, SDL_SCANCODE_W, "W"},
    {Key::Alpha0, SDL_SCANCODE_0, "Alpha0"},
    {Key::Alpha1, SDL_SCANCODE_1, "Alpha1"},
    {Key::Alpha2, SDL_SCANCODE_2, "Alpha2"},
    {Key::Alpha3, SDL_SCANCODE_3, "Alpha3"},
    {Key::Alpha4, SDL_SCANCODE_4, "Alpha4"},
    {Key::Alpha5, SDL_SCANCODE_5, "Alpha5"},
    {Key::Alpha6, SDL_SCANCODE_6, "Alpha6"},
    {Key::Alpha7, SDL_SCANCODE_7, "Alpha7"},
    {Key::Alpha8, SDL_SCANCODE_8, "Alpha8"},
    {Key::Alpha9, SDL_SCANCODE_9, "Alpha9"},
    {Key::Space, SDL_SCANCODE_SPACE, "Space"},
    {Key::Return, SDL_SCANCODE_RETURN, "Return"},
    {Key::Escape, SDL_SCANCODE_ESCAPE, "Escape"},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {Key::Tab, SDL_SCANCODE_TAB, "Tab"},
    {Key::F11, SDL_SCANCODE_F11, "F11"},
}};

// These rows cannot join kKeys, which has exactly kKeyCount rows and needs row i to hold key i.
constexpr std::array<KeyEntry, 2> kAliases{{
    {Key::Return, SDL_SCANCODE_KP_ENTER, "Return"},
    {Key::Escape, SDL_SCANCODE_AC_BACK, "Escape"},
}};

// Key::A has the value 4, so it must sit in the fifth row. A row left out at the end is
// zero-filled, reads as Key::Left and fails too.
constexpr bool InKeyOrder() {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (static_cast<std::size_t>(kKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(InKeyOrder(), "kKeys must list every Key in declaration order");

}  // namespace

std::optional<Key> KeyFromScancode(int scancode) {
  for (const KeyEntry& entry : kKeys) {
    if (entry.scancode == scancode) return entry.key;
  }
  for (const KeyEntry& entry : kAliases) {
    if (entry.scancode == scancode) return entry.key;
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  // A negative value becomes a huge index in the unsigned cast, so one comparison covers both
  // ends.
  return index < kKeys.size() ? kKeys[index].name : std::string_view("?");
}

}  // namespace engine
