#include "content/audio/SoundLibrary.h"

#include "content/audio/HangarMusic.h"
#include "content/audio/Loudness.h"
#include "content/audio/SoundEffects.h"
#include "engine/log/Log.h"

#include <chrono>

namespace Corvane::Content {

namespace {

/// Music is measured over windows of this length (its loudness, not its kicks).
constexpr double kMusicWindowSeconds = 3.0;

}  // namespace

SoundLibrary::SoundLibrary() {
  const auto started = std::chrono::steady_clock::now();
  const auto addEffect = [this](std::string_view name, SampleBuffer buffer) {
    Master(buffer, kEffectLoudness, kPeakCeilingDbfs);
    clips_.emplace(std::string(name), std::move(buffer).ToClip(std::string(name)));
  };
  addEffect("button_click", SoundEffects::ButtonClick());
  addEffect("mineral_pickup", SoundEffects::MineralPickup());
  addEffect("trap_hit", SoundEffects::TrapHit());
  addEffect("block_break", SoundEffects::BlockBreak());
  addEffect("explosion", SoundEffects::Explosion());

  SampleBuffer music = HangarMusic::Compose();
  Master(music, kMusicLoudness, kPeakCeilingDbfs, kMusicWindowSeconds);
  clips_.emplace("hangar_music", std::move(music).ToClip("hangar_music"));

  buildMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  engine::log::Info("SoundLibrary: {0} clips built in {1:.1f} ms", clips_.size(), buildMilliseconds_);
}

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) const {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  engine::log::Error("SoundLibrary: no sound named \"{0}\"", name);
  return nullptr;
}

}  // namespace Corvane::Content
