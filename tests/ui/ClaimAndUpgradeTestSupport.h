#pragma once
// Button objects for the tests of the upgrade, claim and readout widgets: an
// object with an Image, an engine::Button and, for the click, an AudioSource
// with an AudioPlayer on the silent audio back end, made inactive so a test
// sets the widget's fields before it wakes (Wake()).

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/AudioPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace ui_testing {

inline engine::AudioOptions SilentAudio() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

/// A tenth of a second of silence.
inline engine::AudioClipPtr ClickClip() {
  return std::make_shared<engine::AudioClip>("click", 1000, 1, std::vector<float>(100, 0.0f));
}

/// An inactive button object named name, with a click sound and a child label.
inline engine::GameObject& ButtonObject(engine::Engine& engine, const std::string& name,
                                        engine::GameObject* parent = nullptr) {
  engine::GameObject& object = engine.world().CreateObject(name, parent);
  object.SetActive(false);
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>();
  object.AddComponent<engine::AudioSource>();
  object.AddComponent<Corvane::AudioPlayer>();
  engine.world().CreateObject("Text", &object).AddComponent<engine::Label>();
  return object;
}

/// Wakes the object and gives its player the click clip.
inline void Wake(engine::GameObject& object) {
  object.SetActive(true);
  object.GetComponent<Corvane::AudioPlayer>()->SetClip(ClickClip());
}

/// The ways a press can reach a widget that the player could not make.
enum class Blocked { NotInteractable, ImageHidden, ObjectInactive, ButtonDisabled };

inline const char* Name(Blocked blocked) {
  switch (blocked) {
    case Blocked::NotInteractable: return "not interactable";
    case Blocked::ImageHidden: return "image hidden";
    case Blocked::ObjectInactive: return "object inactive";
    case Blocked::ButtonDisabled: return "button disabled";
  }
  return "?";
}

/// Puts the button on object in that state.
inline void Block(engine::GameObject& object, Blocked blocked) {
  switch (blocked) {
    case Blocked::NotInteractable: object.GetComponent<engine::Button>()->SetInteractable(false); break;
    case Blocked::ImageHidden: object.GetComponent<engine::Image>()->SetEnabled(false); break;
    case Blocked::ObjectInactive: object.SetActive(false); break;
    case Blocked::ButtonDisabled: object.GetComponent<engine::Button>()->SetEnabled(false); break;
  }
}

inline constexpr Blocked kAllBlocked[] = {Blocked::NotInteractable, Blocked::ImageHidden, Blocked::ObjectInactive,
                                          Blocked::ButtonDisabled};

}  // namespace ui_testing
