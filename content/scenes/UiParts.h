#pragma once
// The scenes' small UI parts: a label and a text button placed on a canvas, in
// the canvas's 1080 x 1920 reference units from its top-left corner, with the
// game's look (the art library's button sprites when the engine has them). For
// the scene builders of content/scenes; the game's own widgets (src/ui) put their
// components on objects made like these.

#include "engine/math/Vector.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class UiRect;
}  // namespace engine

namespace Corvane::Content {

/// A rectangle on the canvas: top-left corner and size, reference units.
struct UiBox {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// The game's text colour on dark panels.
inline constexpr engine::Color kUiText{0.96f, 0.94f, 0.86f, 1.0f};

/// Pins object's rectangle at box (adds the UiRect when missing).
engine::UiRect& PlaceOnCanvas(engine::GameObject& object, UiBox box);

/// A label object named name under parent, showing text.
engine::Label& AddCanvasLabel(engine::World& world, engine::GameObject& parent, std::string name,
                              std::string_view text, UiBox box, float fontSize,
                              engine::TextAlign align = engine::TextAlign::Center, engine::Color color = kUiText);

/// A button object named name (scripts press it by that name) with a centred,
/// bold caption; the pressed and greyed-out looks come from the art library and
/// the click it plays on every press from the sound library.
engine::Button& AddCanvasButton(engine::World& world, engine::GameObject& parent, std::string name,
                                std::string_view caption, UiBox box, float fontSize = 44.0f);

}  // namespace Corvane::Content
