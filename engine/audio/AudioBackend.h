#pragma once
// Where voices end up: the sound device, or nothing at all (headless runs and tests). The mixer
// decides what plays and for how long; a backend only sounds it.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

struct VoiceSettings {
    float volume = 1.0f;  // final loudness 0..1: source volume, one-shot scale and listener volume
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // The voice reached its end on the mixer's clock; a device lets the last samples ring out.
    virtual void Finished(VoiceId voice) = 0;
    // False once the device stopped sounding the voice on its own (its channel was taken).
    virtual bool Sounding(VoiceId voice) = 0;
    // The clip is gone or unloaded: drop anything made from it.
    virtual void ForgetClip(uint64_t clipId) = 0;
};

}  // namespace engine
