/*
 * Runs the playback state of one source: a position clocked from frame time, and a back-end voice
 * that follows it. Play resets the state, registers with the Audio service and starts a voice
 * unless a pause or an unmade clip holds it back. Advance then moves the position, wraps or ends
 * the pass, and starts a voice that waited for its clip. Stop and the natural end both go through
 * Finish, which clears everything set while playing; Detach does so without calling the back end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <cmath>

namespace engine {

AudioSource::AudioSource(AudioClipPtr clip, float volume, bool loop)
    : clip_(std::move(clip)), volume_(ClampVolume(volume)), loop_(loop) {}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Stops before the swap, because Advance measures the position against the length of the current
  // clip_.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  // Without a voice there is nothing to update: StartVoice reads the effective gain when it starts
  // one.
  if (audio_ != nullptr && voice_ != kNoVoice) audio_->Backend().SetVoiceGain(voice_, audio_->EffectiveGain(*this));
}

void AudioSource::Play() {
  if (!clip_) {
    log::Error("AudioSource on {0}: Play without a clip", gameObject().Name());
    return;
  }
  if (!IsActiveAndEnabled()) {
    log::Error("AudioSource on {0}: cannot play {1} from a disabled source or an inactive object",
               gameObject().Name(), clip_->Name());
    return;
  }
  Audio* audio = world().HasEngine() ? engine().FindService<Audio>() : nullptr;
  if (audio == nullptr) {
    log::Error("AudioSource on {0}: cannot play {1}: this engine has no Audio service", gameObject().Name(),
               clip_->Name());
    return;
  }
  if (trace::Enabled()) trace::Sound(clip_->Name());  // now, even if it starts sounding later
  // Ends an earlier playback before the new state is set; called later, it would clear that state
  // through Finish.
  Stop();
  audio_ = audio;
  playing_ = true;
  position_ = 0.0;
  // Advance adds time only for frames after this one: played in frame 10, the position is still 0
  // after frame 10 and first moves in frame 11.
  startFrame_ = time().frameCount;
  audio->SyncPause();
  audio->RequestSamples(clip_);
  if (audio->Paused()) {
    waitingForResume_ = true;  // Audio::SyncPause starts the voice when the pause ends
  } else {
    StartVoice();
  }
  audio->Register(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  // Finish clears audio_, so the pointer is kept for Unregister.
  Audio* audio = audio_;
  Finish(true);
  if (audio != nullptr) audio->Unregister(*this);
}

void AudioSource::StartVoice() {
  waitingForResume_ = false;
  waitingForClip_ = !audio_->CanStart(*clip_);
  if (waitingForClip_) return;  // Advance starts it once the clip is made
  // Remembers the flag the voice really has, since loop_ may change while it sounds.
  voiceLoops_ = loop_;
  voice_ = audio_->Backend().StartVoice(clip_, loop_, audio_->EffectiveGain(*this));
}

void AudioSource::Advance(double seconds, std::int64_t frame) {
  if (!playing_ || audio_ == nullptr) return;
  AudioBackend& backend = audio_->Backend();
  if (waitingForClip_) {
    if (!audio_->CanStart(*clip_)) return;  // the position holds at 0
    StartVoice();
    startFrame_ = frame;  // from here on as if played now
    return;
  }
  if (frame > startFrame_) position_ += seconds;

  const double length = Length();
  if (position_ >= length) {
    // A zero length would make fmod return NaN, so an empty looping clip ends instead. Otherwise
    // the overshoot is kept: 2.5 s into a 2 s clip becomes 0.5 s.
    if (loop_ && length > 0.0) {
      position_ = std::fmod(position_, length);
      if (!voiceLoops_) {
        // The loop flag was set during a single pass: start the next pass.
        backend.ReleaseVoice(voice_);
        StartVoice();
      }
      return;
    }
    // A voice started as a loop never ends by itself, so it has to be halted once loop_ has been
    // cleared.
    Finish(voiceLoops_);  // a single-pass voice runs out on its own
    return;
  }
  // Without a voice the frame clock alone ends the source; asking about kNoVoice would end it at
  // once.
  if (voice_ != kNoVoice && !voiceLoops_ && !backend.IsVoicePlaying(voice_)) {
    Finish(false);  // the device has played the last sample
  }
}

void AudioSource::Finish(bool halt) {
  if (audio_ != nullptr && voice_ != kNoVoice) {
    if (halt) {
      audio_->Backend().StopVoice(voice_);
    } else {
      audio_->Backend().ReleaseVoice(voice_);
    }
  }
  voice_ = kNoVoice;
  voiceLoops_ = false;
  waitingForResume_ = false;
  waitingForClip_ = false;
  playing_ = false;
  position_ = 0.0;
  audio_ = nullptr;
}

void AudioSource::Detach() {
  voice_ = kNoVoice;
  waitingForResume_ = false;
  waitingForClip_ = false;
  // With playing_ false, a later Stop returns before it can reach the service.
  playing_ = false;
  position_ = 0.0;
  audio_ = nullptr;
}

}  // namespace engine
