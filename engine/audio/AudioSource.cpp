/*
 * Turns play, stop, pause and setting changes into mixer calls; the source itself keeps only its
 * settings and the id of its main voice. Setters that change nothing return early, and the others
 * ask the mixer to refresh the source's voices. One-shots have no stored id and are reached only
 * through the source as a whole.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() {
    AudioMixer::EnsureInstalled();
}

AudioSource::~AudioSource() {
    AudioMixer::StopAllOf(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (main_) {
        AudioMixer::Stop(main_);
        main_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    AudioMixer::Refresh(*this);
}

void AudioSource::SetPitch(float pitch) {
    // The lower bound keeps the clock moving, so a non-looping clip still ends.
    float p = std::clamp(pitch, 0.1f, 3.0f);
    if (p == pitch_) return;
    pitch_ = p;
    AudioMixer::Refresh(*this);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    AudioMixer::Refresh(*this);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    AudioMixer::Refresh(*this);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source on " + gameObject().name());
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    if (main_) AudioMixer::Stop(main_);
    // Cleared before Start, which copies the pause state into the new voice; the refresh also
    // resumes one-shots held by the pause.
    if (paused_) {
        paused_ = false;
        AudioMixer::Refresh(*this);
    }
    main_ = AudioMixer::Start(*this, clip_, false, 1.0f);
}

void AudioSource::Stop() {
    AudioMixer::StopAllOf(*this);
    main_ = 0;
    // No refresh is needed, as no voice is left to tell.
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioMixer::Refresh(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioMixer::Refresh(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip on " + gameObject().name());
        return;
    }
    if (!CanPlay()) return;
    AudioMixer::Start(*this, std::move(clip), true, std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    return !paused_ && AudioMixer::AnyActive(*this);
}

float AudioSource::time() const {
    // main_ outlives its voice, and the mixer answers 0 for one that has ended.
    return main_ ? static_cast<float>(AudioMixer::Position(main_)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
