/*
 * Plays clips on SDL_mixer channels and maps voice ids onto those channels. Open takes the
 * process-wide mixer, reads the device format and builds the State that the other methods share.
 * StartVoice gets a chunk from ChunkFor, which converts a clip once and caches the result, then
 * takes an idle channel from FreeChannel and records a new id in owners. Later calls find the
 * channel by searching owners for that id. An entry is not cleared when its sound ends by itself,
 * so whether a voice still sounds is settled by Mix_Playing.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaximumChannels = 256;

// SDL_mixer keeps one device and one set of channels per process.
bool g_mixerInUse = false;

/// Keeps SDL's audio subsystem initialised while alive.
class AudioSubsystemLease {
 public:
  AudioSubsystemLease() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystemLease() {
    // SDL counts subsystem initialisations, so a quit must be paired with a successful init; an
    // unmatched one could shut down audio for another user.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioSubsystemLease(const AudioSubsystemLease&) = delete;
  AudioSubsystemLease& operator=(const AudioSubsystemLease&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

/// Closes the mixer (Mix_CloseAudio) when it goes, if it was opened.
class MixerLease {
 public:
  MixerLease() = default;
  ~MixerLease() {
    if (open_) {
      Mix_CloseAudio();
      g_mixerInUse = false;
    }
  }
  MixerLease(const MixerLease&) = delete;
  MixerLease& operator=(const MixerLease&) = delete;
  // Call once Mix_OpenAudio has succeeded. Until then the destructor leaves the mixer and
  // g_mixerInUse alone, so a failed open releases nothing it did not take.
  void MarkOpen() {
    open_ = true;
    g_mixerInUse = true;
  }

 private:
  bool open_ = false;
};

struct ChunkDeleter {
  // Frees the chunk header only: a QuickLoad chunk does not own its samples.
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

/// One clip converted to the device format; the chunk points into pcm.
struct ConvertedClip {
  // Weak, so that the cache does not keep a clip alive; ChunkFor drops entries whose clip has
  // gone.
  std::weak_ptr<const AudioClip> clip;
  std::vector<Uint8> pcm;
  // Declared after pcm so that it is destroyed first, while the bytes it points to still exist.
  ChunkPtr chunk;
};

// Maps 0..1 to SDL_mixer's 0..128, with NaN giving 0: 0.5 becomes 64, and 0.3 becomes 38.4,
// rounded to 38.
int ToMixVolume(float gain) {
  const float clamped = gain >= 0.0f ? std::min(gain, 1.0f) : 0.0f;
  return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioBackend::State {
  // Declaration order is teardown order reversed: chunks are freed while the
  // mixer is open, the mixer is closed before the subsystem goes.
  AudioSubsystemLease subsystem;
  MixerLease mixer;
  std::unordered_map<const AudioClip*, ConvertedClip> converted;
  // An id may stay here after its sound has ended, until the channel is reused. A released sound
  // is the opposite case: the channel still plays but has no owner.
  std::vector<VoiceId> owners;  // per channel: the voice it plays, or kNoVoice
  VoiceId nextVoice = 1;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  bool paused = false;

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int FreeChannel();
};

Mix_Chunk* MixerAudioBackend::State::ChunkFor(const AudioClipPtr& clip) {
  // The map is keyed by address, and a new clip may be allocated where a dead one was. Dropping
  // expired entries before the lookup keeps it from getting the old clip's sound.
  std::erase_if(converted, [](const auto& entry) { return entry.second.clip.expired(); });
  if (auto found = converted.find(clip.get()); found != converted.end()) return found->second.chunk.get();

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), format,
                        static_cast<Uint8>(channels), frequency) < 0) {
    log::Error("Audio: cannot convert clip {0} to the device format: {1}", clip->Name(), SDL_GetError());
    return nullptr;
  }
  const std::span<const float> samples = clip->Samples();
  const std::size_t sourceBytes = samples.size() * sizeof(float);
  ConvertedClip entry;
  entry.clip = clip;
  // SDL converts in place, so the buffer needs room for the largest intermediate step, which is
  // len_mult times the source size.
  entry.pcm.resize(sourceBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  auto* floats = reinterpret_cast<float*>(entry.pcm.data());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float sample = samples[i];
    // Clamped before conversion because samples may lie outside -1..1 in memory; NaN fails both
    // comparisons and becomes 0.
    floats[i] = sample >= -1.0f ? std::min(sample, 1.0f) : (sample < -1.0f ? -1.0f : 0.0f);
  }
  cvt.buf = entry.pcm.data();
  cvt.len = static_cast<int>(sourceBytes);
  if (cvt.needed != 0) {
    if (SDL_ConvertAudio(&cvt) != 0) {
      log::Error("Audio: converting clip {0} failed: {1}", clip->Name(), SDL_GetError());
      return nullptr;
    }
    // len_cvt is the real size of the result. At an unchanged rate, 1000 mono float frames (4000
    // bytes) become 1000 stereo 16-bit frames, again 4000 bytes.
    entry.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    entry.pcm.resize(sourceBytes);
  }
  entry.pcm.shrink_to_fit();  // the conversion needed room to grow; keep only the result
  if (entry.pcm.empty()) return nullptr;  // nothing to play
  // The chunk borrows the pcm buffer, so pcm must not be resized after this. The shrink above may
  // reallocate and therefore has to come first.
  entry.chunk.reset(Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size())));
  if (!entry.chunk) {
    log::Error("Audio: cannot make a mixer chunk for clip {0}: {1}", clip->Name(), Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = entry.chunk.get();
  // Moving the entry hands over the vector's buffer without copying it, so the chunk's pointer
  // into pcm stays valid.
  converted.emplace(clip.get(), std::move(entry));
  return chunk;
}

int MixerAudioBackend::State::FreeChannel() {
  for (std::size_t channel = 0; channel < owners.size(); ++channel) {
    // Asks the mixer rather than owners: a released voice may still be running out on a channel
    // without an owner, and a paused channel counts as playing.
    if (Mix_Playing(static_cast<int>(channel)) == 0) return static_cast<int>(channel);
  }
  if (owners.size() >= static_cast<std::size_t>(kMaximumChannels)) return -1;
  // When all channels are busy their number doubles, 32 to 64, 128 and then 256. The old count is
  // the index of the first new channel, which is idle.
  const int first = static_cast<int>(owners.size());
  const int count = std::min(first * 2, kMaximumChannels);
  Mix_AllocateChannels(count);
  owners.resize(static_cast<std::size_t>(count), kNoVoice);
  return first;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerSettings& settings, std::string* whyNot) {
  auto fail = [whyNot](std::string reason) -> std::unique_ptr<MixerAudioBackend> {
    if (whyNot != nullptr) *whyNot = std::move(reason);
    return nullptr;
  };
  if (g_mixerInUse) return fail("the mixer is already open for another engine");
  auto state = std::make_unique<State>();
  if (!state->subsystem.Ok()) return fail(std::string("no audio subsystem: ") + SDL_GetError());
  if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames) != 0) {
    return fail(std::string("no audio device: ") + Mix_GetError());
  }
  state->mixer.MarkOpen();
  if (Mix_QuerySpec(&state->frequency, &state->format, &state->channels) == 0) {
    // From here on a failure also closes the mixer, as state is destroyed on return. The error
    // text is built before that happens.
    return fail(std::string("the mixer did not report its format: ") + Mix_GetError());
  }
  Mix_AllocateChannels(kInitialChannels);
  state->owners.assign(kInitialChannels, kNoVoice);
  return std::make_unique<MixerAudioBackend>(OpenKey{}, std::move(state));
}

MixerAudioBackend::MixerAudioBackend(OpenKey, std::unique_ptr<State> state) : state_(std::move(state)) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Silences every channel first, so none is playing from a chunk when the state frees them.
  Mix_HaltChannel(-1);
  state_.reset();
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const auto& owners = state_->owners;
  // A linear search is enough for at most 256 channels. An id whose channel has been reused is no
  // longer found and gives -1.
  const auto found = std::find(owners.begin(), owners.end(), voice);
  return found != owners.end() ? static_cast<int>(found - owners.begin()) : -1;
}

void MixerAudioBackend::Prepare(const AudioClipPtr& clip) {
  if (clip) state_->ChunkFor(clip);
}

VoiceId MixerAudioBackend::StartVoice(const AudioClipPtr& clip, bool loop, float gain) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = state_->ChunkFor(clip);
  if (chunk == nullptr) return kNoVoice;
  const int channel = state_->FreeChannel();
  if (channel < 0) {
    log::Error("Audio: all {0} mixer channels are busy; {1} is not heard", kMaximumChannels, clip->Name());
    return kNoVoice;
  }
  // Set before playing so that the first samples already have the right gain, and because the
  // channel keeps the volume of its last voice.
  Mix_Volume(channel, ToMixVolume(gain));
  // The mixer's loop count is the number of repeats: -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log::Error("Audio: cannot play {0}: {1}", clip->Name(), Mix_GetError());
    return kNoVoice;
  }
  // Mix_Pause(-1) in SetPaused reaches the channels playing at that moment, so a voice started
  // later during the pause has to be held by itself.
  if (state_->paused) Mix_Pause(channel);
  const VoiceId voice = state_->nextVoice++;
  // Overwrites the id of a finished voice, if one was left, which turns that id stale.
  state_->owners[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  state_->owners[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudioBackend::ReleaseVoice(VoiceId voice) {
  const int channel = ChannelOf(voice);
  // Clearing the owner without halting lets the sound go on, out of reach of later gain and stop
  // calls.
  if (channel >= 0) state_->owners[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(gain));
}

float MixerAudioBackend::VoiceGain(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  if (channel < 0) return 0.0f;
  // A volume of -1 queries without changing anything. The result shows the device's steps: a gain
  // of 0.3 was stored as 38 and reads back as 38/128, about 0.297.
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

bool MixerAudioBackend::IsVoicePlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

std::size_t MixerAudioBackend::ActiveVoiceCount() const {
  std::size_t count = 0;
  for (std::size_t channel = 0; channel < state_->owners.size(); ++channel) {
    // Both tests are needed: the first leaves out released sounds, the second voices that have
    // finished but still own their channel.
    if (state_->owners[channel] != kNoVoice && Mix_Playing(static_cast<int>(channel)) != 0) ++count;
  }
  return count;
}

void MixerAudioBackend::SetPaused(bool paused) {
  // Remembered for StartVoice, which needs it for voices that begin during the pause.
  state_->paused = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

int MixerAudioBackend::DeviceFrequency() const { return state_->frequency; }
int MixerAudioBackend::DeviceChannels() const { return state_->channels; }

}  // namespace engine
