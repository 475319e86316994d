/*
 * Places objects by a top-left box and assembles labels and buttons on top of that. A button is an
 * image, a click sound and a caption, the caption being made by the same function as any other
 * label. The sprite and sound libraries are optional: without them the button still works, but has
 * no sprites or no click.
 */
#include "content/scenes/UiParts.h"

#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace Corvane::Content {

engine::UiRect& PlaceOnCanvas(engine::GameObject& object, UiBox box) {
  engine::UiRect* rect = object.GetComponent<engine::UiRect>();
  if (rect == nullptr) rect = &object.AddComponent<engine::UiRect>();
  // The anchor {0, 1} is the parent's top-left corner with y pointing up, while a box counts y
  // downwards, hence the minus: a box at {40, 180} is pinned at {40, -180}. Calling this again on
  // the same object moves its existing rectangle.
  rect->SetPinned({0.0f, 1.0f}, {box.width, box.height}, {box.x, -box.y});
  return *rect;
}

engine::Label& AddCanvasLabel(engine::World& world, engine::GameObject& parent, std::string name,
                              std::string_view text, UiBox box, float fontSize, engine::TextAlign align,
                              engine::Color color) {
  engine::GameObject& object = world.CreateObject(std::move(name), &parent);
  PlaceOnCanvas(object, box);
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(align);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  label.SetColor(color);
  return label;
}

engine::Button& AddCanvasButton(engine::World& world, engine::GameObject& parent, std::string name,
                                std::string_view caption, UiBox box, float fontSize) {
  engine::GameObject& object = world.CreateObject(std::move(name), &parent);
  PlaceOnCanvas(object, box);
  auto& image = object.AddComponent<engine::Image>();
  const SpriteLibrary* art = world.engine().FindService<SpriteLibrary>();
  if (art != nullptr) {
    image.SetSprite(art->Get("ui_button"));
    image.SetType(engine::ImageType::Sliced);
    image.SetSliceBorder({12, 12, 12, 12});
    image.SetBorderScale(2.0f);
  }
  auto& button = object.AddComponent<engine::Button>();
  if (art != nullptr) {
    button.SetPressedSprite(art->Get("ui_button_pressed"));
    button.SetDisabledSprite(art->Get("ui_button_disabled"));
  }
  button.SetPressedScale(0.96f);
  // Every press is heard: the click plays from the button's own source.
  if (const SoundLibrary* sounds = world.engine().FindService<SoundLibrary>()) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(sounds->Get("button_click"));
    // A weak handle, so the listener does not depend on the source outliving it.
    engine::Weak<engine::AudioSource> click(&source);
    button.AddClickListener([click] {
      if (engine::AudioSource* s = click.Get()) s->Play();
    });
  }
  // The caption is a child of the button, so its box starts at 0, 0 and takes the button's full
  // size, which puts the text in the middle.
  AddCanvasLabel(world, object, "Caption", caption, {0.0f, 0.0f, box.width, box.height}, fontSize).SetBold(true);
  return button;
}

}  // namespace Corvane::Content
