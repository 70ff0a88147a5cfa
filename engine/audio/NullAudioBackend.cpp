/*
 * Keeps two separate records of playback and makes no sound: Start appends to a capped history and
 * also enters the voice in a map of live voices. The setters change just the live entry, so the
 * history keeps the values a play began with. A voice id that is not in the map is ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

int NullAudioBackend::CountPlayed(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Active() const {
    std::vector<Voice> out;
    for (const auto& [id, v] : voices_) out.push_back(v);
    return out;
}

void NullAudioBackend::Reset() {
    played_.clear();
    voices_.clear();
}

void NullAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& s) {
    played_.push_back({clip.name(), s.volume, s.pitch, s.loop, s.oneShot, Time::unscaledTime()});
    // Drops the oldest record once the cap is passed, so CountPlayed can miss early plays.
    if (played_.size() > kMaxRecords) played_.pop_front();
    voices_[voice] = {clip.name(), s.volume, s.pitch, s.loop, s.oneShot, s.paused};
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.pitch = pitch;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
}

}  // namespace engine
