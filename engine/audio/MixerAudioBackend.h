#pragma once
// The sound device through SDL_mixer. Each voice gets a mixer channel: looping sources (music,
// ambience, fire) on a few reserved channels so effects never take them, effects on the rest,
// the oldest effect giving way when all are busy. Clips are converted to the device format once
// per clip and pitch, and kept until the clip goes. SDL_mixer itself is loaded when the device
// first opens, so a program that never plays a sound never loads it.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 4;

    MixerAudioBackend();
    ~MixerAudioBackend() override;

    // Opens the device; false with the reason when there is none.
    bool Open(std::string& error);
    void Close();

    const char* Name() const override { return "SDL_mixer"; }
    void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // Pitch is baked into the converted clip: a change takes effect at the next play.
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Finished(VoiceId voice) override;
    bool Sounding(VoiceId voice) override;
    void ForgetClip(uint64_t clipId) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
