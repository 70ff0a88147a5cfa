#pragma once
// Volume fades on real time (the level-up pause does not hold music up), one step per frame.
// A source has at most one fade: a new one starts from whatever volume the source has now.
namespace engine {

class AudioSource;

class AudioFade {
public:
    // Moves the volume linearly to `target` over `seconds`; at once when seconds <= 0.
    // With `stopWhenDone` the source stops when the fade ends.
    static void FadeTo(AudioSource& source, float target, float seconds, bool stopWhenDone = false);
    // `from` fades out and stops while `to` fades in to `toVolume` (started from silence
    // unless it already plays).
    static void Crossfade(AudioSource& from, AudioSource& to, float seconds, float toVolume = 1.0f);
    static bool IsFading(const AudioSource& source);
    static void Cancel(const AudioSource& source);
};

}  // namespace engine
