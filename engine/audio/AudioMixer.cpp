/*
 * Keeps the list of sounding voices and moves each along its own clock, telling the chosen backend
 * what to start, change and stop. A source calls Start and later Refresh; once per frame Tick
 * advances the positions, removes voices that ended, and then runs the frame hooks. All state sits
 * in one struct that is never destroyed. Both backend switches stop every voice first, so the
 * voices in the list belong to the backend that Current returns. Audio::Backend is where the
 * device is opened, and Start goes through it for each new voice.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Voice {
    VoiceId id;
    Ref<AudioSource> source;
    // Compared by address and never dereferenced, so StopAllOf also works from the source's
    // destructor.
    const AudioSource* owner;
    std::shared_ptr<AudioClip> clip;
    bool oneShot;
    float scale;
    bool loop;
    double position;
    float pitch;
    float volume;  // as last sent to the backend
    bool paused;
};

struct State {
    bool installed = false;
    bool wantDevice = false;
    // Set after a failed open, so that later sounds go straight to the null backend without
    // another try or log line.
    bool deviceFailed = false;
    NullAudioBackend null;
    std::unique_ptr<MixerAudioBackend> device;
    bool deviceOpen = false;
    std::vector<Voice> voices;
    VoiceId nextVoice = 0;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    std::vector<std::function<void()>> frameHooks;
};

State& S() {
    static State* s = new State();
    return *s;
}

// The backend voices are on now; unlike Audio::Backend it never opens the device.
AudioBackend& Current() {
    auto& s = S();
    if (s.wantDevice && s.deviceOpen) return *s.device;
    return s.null;
}

float VolumeOf(const Voice& v, const AudioSource& src) {
    // Mute zeroes the level while the clock goes on. Volume 0.5, one-shot scale 1.5 and listener
    // volume 0.8 give 0.6; the clamp catches scales that push the product past 1.
    float own = src.mute() ? 0.0f : src.volume() * v.scale;
    return std::clamp(own * S().listenerVolume, 0.0f, 1.0f);
}

bool PausedOf(const AudioSource& src) {
    return src.isPaused() || S().listenerPaused;
}

// Sends only what differs from the values last sent, so a refresh that changes nothing costs no
// backend call. A one-shot keeps loop false whatever its source says.
void Update(Voice& v, const AudioSource& src, AudioBackend& backend) {
    float volume = VolumeOf(v, src);
    if (volume != v.volume) {
        v.volume = volume;
        backend.SetVolume(v.id, volume);
    }
    if (src.pitch() != v.pitch) {
        v.pitch = src.pitch();
        backend.SetPitch(v.id, v.pitch);
    }
    bool paused = PausedOf(src);
    if (paused != v.paused) {
        v.paused = paused;
        backend.SetPaused(v.id, paused);
    }
    if (!v.oneShot) v.loop = src.loop();
}

void Tick() {
    auto& s = S();
    AudioBackend& backend = Current();
    double dt = Time::unscaledDeltaTime();
    // Surviving voices are moved down over the removed ones, which keeps their order and needs no
    // second list.
    size_t kept = 0;
    for (size_t i = 0; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        bool keep = true;
        if (!v.source) {
            backend.Stop(v.id);
            keep = false;
        } else if (!v.paused) {
            if (!backend.Sounding(v.id)) {
                keep = false;
            } else {
                double length = v.clip->length();
                // Pitch is playback speed, so at pitch 2 a 1 s clip ends after 0.5 s.
                v.position += dt * v.pitch;
                if (v.position >= length) {
                    if (v.loop && length > 0.0) {
                        // Keeps the overshoot: in a 2 s loop, 1.9 plus 0.3 wraps to 0.2, so the
                        // loop does not drift. The length check above avoids fmod by zero for an
                        // empty clip, which finishes instead.
                        v.position = std::fmod(v.position, length);
                    } else {
                        backend.Finished(v.id);
                        keep = false;
                    }
                }
            }
        }
        if (keep) {
            if (kept != i) s.voices[kept] = std::move(v);
            ++kept;
        }
    }
    s.voices.resize(kept);
    // Runs only after the list is whole again, because a hook such as the fade tick may stop
    // sources and erase voices.
    for (auto& hook : s.frameHooks) hook();
}

void StopEverything() {
    auto& s = S();
    AudioBackend& backend = Current();
    for (auto& v : s.voices) backend.Stop(v.id);
    s.voices.clear();
}

// Frame hooks and the choice of backend survive a reset; voices and listener settings do not.
void ResetForTests() {
    StopEverything();
    auto& s = S();
    s.listenerVolume = 1.0f;
    s.listenerPaused = false;
    s.null.Reset();
}

}  // namespace

// ---- AudioMixer ----

void AudioMixer::EnsureInstalled() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    // Before Update, so what game code reads this frame already includes this frame's time.
    Application::AddSystem(Application::Phase::Input, Tick);
    Application::AddResetHook(ResetForTests);
}

VoiceId AudioMixer::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot,
                          float volumeScale) {
    EnsureInstalled();
    if (!clip) return 0;
    auto& s = S();
    // Ids start at 1, which leaves 0 free to mean no voice.
    Voice v{++s.nextVoice,
            &source,
            &source,
            std::move(clip),
            oneShot,
            volumeScale,
            !oneShot && source.loop(),
            0.0,
            source.pitch(),
            0.0f,
            PausedOf(source)};
    // Filled in afterwards because VolumeOf reads the voice's own scale.
    v.volume = VolumeOf(v, source);
    Audio::Backend().Start(v.id, *v.clip, {v.volume, v.pitch, v.loop, oneShot, v.paused});
    s.voices.push_back(std::move(v));
    return s.voices.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    auto& voices = S().voices;
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
    // The id of an ended voice is simply not found, so callers may keep stale ids.
    if (it == voices.end()) return;
    Current().Stop(voice);
    voices.erase(it);
}

void AudioMixer::StopAllOf(const AudioSource& source) {
    auto& voices = S().voices;
    if (voices.empty()) return;
    AudioBackend& backend = Current();
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [&](const Voice& v) {
                                    if (v.owner != &source) return false;
                                    backend.Stop(v.id);
                                    return true;
                                }),
                 voices.end());
}

bool AudioMixer::IsActive(VoiceId voice) {
    const auto& voices = S().voices;
    return std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::AnyActive(const AudioSource& source) {
    const auto& voices = S().voices;
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.owner == &source; });
}

double AudioMixer::Position(VoiceId voice) {
    for (const auto& v : S().voices) {
        if (v.id == voice) return v.position;
    }
    return 0.0;
}

void AudioMixer::Refresh(const AudioSource& source) {
    auto& voices = S().voices;
    if (voices.empty()) return;
    AudioBackend& backend = Current();
    for (auto& v : voices) {
        if (v.owner == &source) Update(v, source, backend);
    }
}

void AudioMixer::RefreshAll() {
    auto& voices = S().voices;
    if (voices.empty()) return;
    AudioBackend& backend = Current();
    for (auto& v : voices) {
        if (const AudioSource* src = v.source.Get()) Update(v, *src, backend);
    }
}

void AudioMixer::OnClipUnloaded(const AudioClip& clip) {
    auto& s = S();
    AudioBackend& backend = Current();
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(),
                                  [&](const Voice& v) {
                                      if (v.clip.get() != &clip) return false;
                                      backend.Stop(v.id);
                                      return true;
                                  }),
                   s.voices.end());
    // Told even when no voice was playing the clip, because the device may still hold data made
    // from it.
    if (s.device) s.device->ForgetClip(clip.id());
}

void AudioMixer::OnClipDestroyed(uint64_t clipId) {
    // A voice shares ownership of its clip, so no voice can be left on one being destroyed; only
    // device data remains.
    auto& s = S();
    if (s.device) s.device->ForgetClip(clipId);
}

void AudioMixer::AddFrameHook(std::function<void()> hook) {
    EnsureInstalled();
    S().frameHooks.push_back(std::move(hook));
}

// ---- Audio ----

void Audio::UseNullBackend() {
    auto& s = S();
    StopEverything();
    s.wantDevice = false;
    if (s.device) {
        // Closed but kept, so a later switch back opens the same object again.
        s.device->Close();
        s.deviceOpen = false;
    }
}

void Audio::UseDeviceBackend() {
    auto& s = S();
    // Asking again while the device is wanted does nothing, so a failed open is retried only after
    // UseNullBackend has come between.
    if (s.wantDevice) return;
    StopEverything();
    s.wantDevice = true;
    s.deviceFailed = false;
}

AudioBackend& Audio::Backend() {
    auto& s = S();
    if (s.wantDevice && !s.deviceOpen && !s.deviceFailed) {
        if (!s.device) s.device = std::make_unique<MixerAudioBackend>();
        std::string error;
        if (s.device->Open(error)) {
            s.deviceOpen = true;
        } else {
            s.deviceFailed = true;
            Log::Warning("No audio device (" + error + "): the game goes on without sound");
        }
    }
    if (s.wantDevice && s.deviceOpen) return *s.device;
    return s.null;
}

bool Audio::UsingDevice() {
    return S().wantDevice && S().deviceOpen;
}

NullAudioBackend& Audio::Null() {
    return S().null;
}

int Audio::VoiceCount() {
    return static_cast<int>(S().voices.size());
}

void Audio::StopAll() {
    StopEverything();
}

// ---- AudioListener ----

void AudioListener::SetVolume(float volume) {
    AudioMixer::EnsureInstalled();
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == S().listenerVolume) return;
    S().listenerVolume = v;
    AudioMixer::RefreshAll();
}

float AudioListener::GetVolume() {
    return S().listenerVolume;
}

void AudioListener::SetPause(bool paused) {
    AudioMixer::EnsureInstalled();
    if (paused == S().listenerPaused) return;
    S().listenerPaused = paused;
    AudioMixer::RefreshAll();
}

bool AudioListener::IsPaused() {
    return S().listenerPaused;
}

}  // namespace engine
