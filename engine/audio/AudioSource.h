#pragma once
// A component that plays clips: one main clip (Play, Stop, Pause, loop) and any number of
// one-shots over it (PlayOneShot). Loudness is volume x one-shot scale x listener volume.
// Setting the volume is cheap, so fades may set it every frame. Disabling or destroying the
// source stops everything it plays.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip playing now; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed, clamped to 0.1..3
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // silent, but time goes on
    bool playOnAwake() const { return playOnAwake_; }
    // Play the clip whenever the source becomes enabled.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the clip from the start (restarting it if it plays); nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume x volumeScale; never loops.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing and the source is not paused. Becomes false when a
    // non-looping clip reaches its end.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    VoiceId main_ = 0;
};

}  // namespace engine
