#pragma once
// The silent backend: plays nothing and remembers what it was asked to play, so tests (and
// headless runs) can see which clips sounded, how loud and when.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    float volume = 0;  // listener volume included
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double startTime = 0;  // unscaled seconds
};

class NullAudioBackend : public AudioBackend {
public:
    // The most recent plays, oldest first; long headless runs keep only the last kMaxRecords.
    static constexpr size_t kMaxRecords = 4096;
    const std::deque<PlayedSound>& Played() const { return played_; }
    int CountPlayed(std::string_view clip) const;
    void ClearPlayed() { played_.clear(); }

    // What would be heard now, in the order it started.
    struct Voice {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        bool oneShot;
        bool paused;
    };
    std::vector<Voice> Active() const;
    void Reset();

    const char* Name() const override { return "null"; }
    void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Finished(VoiceId voice) override { voices_.erase(voice); }
    bool Sounding(VoiceId) override { return true; }
    void ForgetClip(uint64_t) override {}

private:
    std::deque<PlayedSound> played_;
    std::map<VoiceId, Voice> voices_;  // ids grow, so this is start order
};

}  // namespace engine
