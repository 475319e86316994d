/*
 * Opens one back end for the service's whole life and then works from playing_, a list of weak
 * handles that Register and Unregister edit. Each frame end settles the pause state, prepares
 * preloaded clips that have been made, advances the listed sources unless paused, and drops those
 * that finished or were destroyed. Because the handles are weak, every walk over the list checks
 * for a source that is gone.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

namespace {

// The four-iterator std::equal also compares lengths, so "dummy2" does not match "dummy". The
// casts matter because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::unique_ptr<AudioBackend> OpenBackend(const AudioOptions& options) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const AudioBackendKind kind = Audio::ChooseBackend(options, driver);
  if (kind == AudioBackendKind::Silent) {
    // Later reasons overwrite earlier ones, so "muted" wins; the driver is the reason left when
    // Automatic chose silence.
    std::string why = "SDL_AUDIODRIVER=" + std::string(driver != nullptr ? driver : "");
    if (options.backend == AudioBackendKind::Silent) why = "asked for";
    if (options.mute) why = "muted";
    log::Info("Audio: silent back end ({0})", why);
    return std::make_unique<SilentAudioBackend>();
  }
  std::string whyNot;
  if (auto mixer = MixerAudioBackend::Open(options.mixer, &whyNot)) {
    log::Info("Audio: SDL_mixer back end, {0} Hz, {1} channel(s)", mixer->DeviceFrequency(), mixer->DeviceChannels());
    return mixer;
  }
  // Falling back is an error only when the mixer was explicitly requested; under Automatic it is
  // logged as information.
  if (options.backend == AudioBackendKind::Mixer) {
    log::Error("Audio: the mixer back end was asked for but {0}; playing silently", whyNot);
  } else {
    log::Info("Audio: {0}; playing silently", whyNot);
  }
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace

// The order of the tests sets the priority: mute beats an explicit Mixer, and an explicit Mixer
// ignores the driver. With Automatic, "Dummy" gives Silent, while an unset variable gives Mixer.
AudioBackendKind Audio::ChooseBackend(const AudioOptions& options, const char* audioDriver) {
  if (options.mute || options.backend == AudioBackendKind::Silent) return AudioBackendKind::Silent;
  if (options.backend == AudioBackendKind::Mixer) return AudioBackendKind::Mixer;
  const std::string_view driver = audioDriver != nullptr ? audioDriver : "";
  if (EqualsIgnoringCase(driver, "dummy") || EqualsIgnoringCase(driver, "disk")) return AudioBackendKind::Silent;
  return AudioBackendKind::Mixer;
}

Audio::Audio(Engine& engine, AudioOptions options)
    : engine_(engine), backend_(OpenBackend(options)), masterVolume_(ClampVolume(options.masterVolume)) {
  frameHook_ = engine_.AddFrameEndHook([this] { OnFrameEnd(); });
  // Applies a pause already in force now instead of at the first frame end.
  SyncPause();
}

Audio::~Audio() {
  // The hook captures this, so it must be gone before the members are.
  engine_.RemoveFrameEndHook(frameHook_);
  // The world is torn down before the services, so this list is normally empty;
  // a source that outlives the service must not call into it.
  for (const Weak<AudioSource>& handle : playing_) {
    if (AudioSource* source = handle.Get()) {
      backend_->StopVoice(source->Voice());
      source->Detach();
    }
  }
}

void Audio::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  for (const Weak<AudioSource>& handle : playing_) {
    // A listed source may have no voice yet, for example while its clip is still being made.
    if (AudioSource* source = handle.Get(); source != nullptr && source->Voice() != kNoVoice) {
      backend_->SetVoiceGain(source->Voice(), EffectiveGain(*source));
    }
  }
}

void Audio::Preload(const AudioClipPtr& clip) {
  if (!clip || !backend_->NeedsSamples()) return;
  if (clip->IsReady()) {
    backend_->Prepare(clip);
    return;
  }
  worker_.Request(clip);
  // The list holds weak pointers, so waiting here does not keep a clip alive.
  preloading_.push_back(clip);
}

void Audio::RequestSamples(const AudioClipPtr& clip) {
  if (clip && !CanStart(*clip)) worker_.Request(clip);
}

void Audio::PrepareMadeClips() {
  std::erase_if(preloading_, [this](const std::weak_ptr<const AudioClip>& handle) {
    const AudioClipPtr clip = handle.lock();
    if (!clip) return true;  // nobody holds it any more
    if (!clip->IsReady()) return false;
    backend_->Prepare(clip);
    return true;
  });
}

// A source at 0.5 under a master volume of 0.5 plays at 0.25.
float Audio::EffectiveGain(const AudioSource& source) const { return source.Volume() * masterVolume_; }

void Audio::SyncPause() {
  const bool paused = engine_.IsPaused() || pauseHeld_;
  // The back end hears only about changes: if the engine resumes while the hold is set, paused
  // stays true and nothing happens.
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetPaused(paused);
  if (paused) return;
  // Walks a copy, so the loop stays valid if starting a source changes playing_.
  const std::vector<Weak<AudioSource>> playing = playing_;
  for (const Weak<AudioSource>& handle : playing) {
    AudioSource* source = handle.Get();
    if (source != nullptr && source->playing_ && source->waitingForResume_) source->StartVoice();
  }
}

std::size_t Audio::PlayingCount() const {
  return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(), [](const Weak<AudioSource>& handle) {
    const AudioSource* source = handle.Get();
    return source != nullptr && source->IsPlaying();
  }));
}

void Audio::StopAll() {
  const std::vector<Weak<AudioSource>> playing = playing_;
  for (const Weak<AudioSource>& handle : playing) {
    if (AudioSource* source = handle.Get()) source->Stop();
  }
  playing_.clear();
}

void Audio::Register(AudioSource& source) {
  const Weak<AudioSource> handle(&source);
  // A source already listed keeps its place and is advanced once per frame.
  if (std::find(playing_.begin(), playing_.end(), handle) == playing_.end()) playing_.push_back(handle);
}

void Audio::Unregister(AudioSource& source) {
  const Weak<AudioSource> handle(&source);
  std::erase(playing_, handle);
}

void Audio::OnFrameEnd() {
  // Runs first so that the paused_ test below sees this frame's state.
  SyncPause();
  if (!preloading_.empty()) PrepareMadeClips();
  if (!paused_) {
    const double seconds = engine_.time().unscaledDeltaTime;
    const std::int64_t frame = engine_.time().frameCount;
    walking_.assign(playing_.begin(), playing_.end());  // a source may stop others
    for (const Weak<AudioSource>& handle : walking_) {
      if (AudioSource* source = handle.Get()) source->Advance(seconds, frame);
    }
  }
  std::erase_if(playing_, [](const Weak<AudioSource>& handle) {
    const AudioSource* source = handle.Get();
    return source == nullptr || !source->IsPlaying();
  });
}

}  // namespace engine
