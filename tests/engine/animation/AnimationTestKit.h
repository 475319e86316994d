#pragma once
// Helpers for the animator tests: tiny sprites, a drill object with a renderer and
// an animator, and a component whose operation a clip-end response calls.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace animation_test {

/// count sprites named "<name>_0", "<name>_1", ... cut from one 1x1 texture.
inline std::vector<engine::SpritePtr> Frames(const std::string& name, int count) {
  auto texture = std::make_shared<engine::Texture>(name, 1, 1);
  std::vector<engine::SpritePtr> frames;
  for (int i = 0; i < count; ++i) frames.push_back(engine::MakeSprite(name + "_" + std::to_string(i), texture));
  return frames;
}

inline engine::AnimationClipPtr Clip(const std::string& name, int frames, float fps, bool loop) {
  return engine::MakeClip(name, Frames(name, frames), fps, loop);
}

/// Name of the sprite the renderer shows, "" for none.
inline std::string Shown(const engine::SpriteRenderer& renderer) {
  return renderer.Sprite() != nullptr ? renderer.Sprite()->name : std::string();
}

/// The object under test: a SpriteRenderer and an Animator, added at run time.
struct Drill {
  explicit Drill(engine::Engine& engine, engine::AnimatorControllerPtr controller)
      : object(engine.world().CreateObject("Drill")),
        renderer(object.AddComponent<engine::SpriteRenderer>()),
        animator(object.AddComponent<engine::Animator>(std::move(controller))) {}

  engine::GameObject& object;
  engine::SpriteRenderer& renderer;
  engine::Animator& animator;
};

/// Stands in for the game component a clip-end response calls ("the drill has
/// exploded"): counts the calls and then runs an optional extra action.
class ClipEndListener : public engine::Component {
 public:
  void OnClipEnded() {
    ++calls;
    if (then) then();
  }

  int calls = 0;
  std::function<void()> then;
};

/// A response that calls listener.OnClipEnded.
inline engine::Response CallListener(ClipEndListener& listener) {
  engine::Response response;
  response.Add(listener, &ClipEndListener::OnClipEnded);
  return response;
}

}  // namespace animation_test
