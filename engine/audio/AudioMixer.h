#pragma once
// The voices behind every AudioSource: which clip plays, how far it got and how loud it is.
// Playback advances on unscaled time at the start of each frame, the same way whichever
// backend sounds it, so a clip ends after its length even headless. Internal to engine/audio:
// game code uses AudioSource, AudioListener and AudioFade.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioMixer {
public:
    // Hooks the frame and the test reset, once.
    static void EnsureInstalled();

    static VoiceId Start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot,
                         float volumeScale);
    static void Stop(VoiceId voice);
    static void StopAllOf(const AudioSource& source);
    static bool IsActive(VoiceId voice);
    static bool AnyActive(const AudioSource& source);
    static double Position(VoiceId voice);
    // The source's volume, mute, pitch, loop or pause changed: bring its voices up to date.
    static void Refresh(const AudioSource& source);
    static void RefreshAll();

    static void OnClipUnloaded(const AudioClip& clip);
    static void OnClipDestroyed(uint64_t clipId);

    // Another frame hook run after the voices advance (the fades use it).
    static void AddFrameHook(std::function<void()> hook);
};

}  // namespace engine
