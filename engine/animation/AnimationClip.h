#pragma once
// AnimationClip: a flip-book animation, a list of sprites shown one after another
// at a fixed rate. A plain value, made once by the art or a scene builder and
// shared (AnimationClipPtr) by every animator state that plays it; nobody changes
// a clip once it is shared.
//
// Frame k of a clip is shown from k / framesPerSecond to (k + 1) / framesPerSecond
// seconds into a play. A looping clip starts over after its last frame; a
// non-looping one holds its last frame.

#include "engine/render/Sprite.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationClip {
  /// Name for logs and tools ("drill_explosion").
  std::string name;
  /// The sprites, in playing order. A clip without frames shows nothing.
  std::vector<SpritePtr> frames;
  /// Playback rate; a clip with a rate of 0 or less does not play.
  float framesPerSecond = 12.0f;
  /// Starts over after the last frame (true) or holds the last frame (false).
  bool loop = true;

  /// Number of frames.
  std::size_t FrameCount() const { return frames.size(); }
  /// True when the clip has frames and a positive rate.
  bool Playable() const { return !frames.empty() && framesPerSecond > 0.0f; }
  /// Length of one play in seconds (0 for a clip that does not play).
  float Length() const {
    return Playable() ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
  }
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// A shared clip made from its parts.
inline AnimationClipPtr MakeClip(std::string name, std::vector<SpritePtr> frames, float framesPerSecond,
                                 bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->frames = std::move(frames);
  clip->framesPerSecond = framesPerSecond;
  clip->loop = loop;
  return clip;
}

}  // namespace engine
