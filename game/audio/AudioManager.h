#pragma once
// The sound effects of a scene. The world and the fight scene each hold one AudioManager with one
// audio source; when it wakes it loads the clips its scene can need, and every short sound of the
// game then plays on that source as a one-shot, unless the player muted sound effects.
#include <concepts>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioClipID.h"
#include "game/common/Singleton.h"

namespace game {

// Anything heard in a voice: beings carry `gettingHitSoundType`.
template <class T>
concept HasGettingHitSound = requires(const T& being) {
    { being.gettingHitSoundType } -> std::convertible_to<GettingHitSoundType>;
};

class AudioManager : public SceneSingleton<AudioManager> {
public:
    // The packaged asset of a sound: "Sounds/" + name + "_clip".
    static std::string ClipAssetName(AudioClipID audioClip);
    // Whether the current scene does without the clip (the world has no battle sounds, the fight
    // no world clickables).
    static bool SkipLoadingClip(int soundID);

    void Awake() override;

    // Once over whatever plays; 1 is full loudness. Nothing while sound effects are muted.
    void PlayAudio(AudioClipID audioClip, float volumeScale);
    // One of the clips, chosen uniformly; nothing at all for an empty list.
    void PlayRandomAudio(float volumeScale, std::span<const AudioClipID> audioClips);
    void PlayRandomAudio(float volumeScale, std::initializer_list<AudioClipID> audioClips) {
        PlayRandomAudio(volumeScale, std::span<const AudioClipID>(audioClips.begin(), audioClips.size()));
    }
    // The loaded clip, or null.
    std::shared_ptr<engine::AudioClip> GetAudioClip(AudioClipID audioClip) const;

    // The families. A voice without clips for the moment stays silent.
    void PlayGettingHit(GettingHitSoundType voice);
    void PlayDie(GettingHitSoundType voice);
    template <HasGettingHitSound Being>
    void PlayGettingHit(const Being& being) {
        PlayGettingHit(static_cast<GettingHitSoundType>(being.gettingHitSoundType));
    }
    template <HasGettingHitSound Being>
    void PlayDie(const Being& being) {
        PlayDie(static_cast<GettingHitSoundType>(being.gettingHitSoundType));
    }
    void PlayGruntDie();
    void PlaySwishSound();
    void PlayAttackSound();
    void PlayArmotHitSound();
    void PlayCritHitSound();
    void PlayCoinSound();
    void PlayButtonClick();
    void PlayGenericBuff();

    engine::AudioSource* audioSource = nullptr;
    std::map<AudioClipID, std::shared_ptr<engine::AudioClip>> audioClips;
};

}  // namespace game
