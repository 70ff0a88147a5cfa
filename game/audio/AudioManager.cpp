/*
 * Loads the sound clips the current scene can need and plays them as one-shots through a single
 * source. Awake must run first: it finds or adds the source and fills the clip map, passing over
 * ids on the scene's sorted skip list. The family methods pick an id and a loudness, hit and death
 * sounds by way of a voice table, and end in PlayAudio, which checks the mute switch and looks the
 * clip up. A clip that was skipped or failed to load logs an error when played.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/CurrentScene.h"
#include "game/audio/SoundSettings.h"

namespace game {

namespace {

using enum AudioClipID;

// first, first + 1, ... last.
std::vector<AudioClipID> Range(AudioClipID first, AudioClipID last) {
    std::vector<AudioClipID> ids;
    // Walks the numbers, both ends included, so it relies on a family's ids standing next to each
    // other in the enumeration: KnockDoor1 to KnockDoor3 gives 148, 149, 150. A last below first
    // gives an empty list.
    for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id)
        ids.push_back(static_cast<AudioClipID>(id));
    return ids;
}

std::vector<AudioClipID> Join(std::initializer_list<std::vector<AudioClipID>> parts) {
    std::vector<AudioClipID> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    // Contains uses a binary search, so the joined list must be ordered whatever order the parts
    // are written in.
    std::sort(all.begin(), all.end());
    return all;
}

bool Contains(const std::vector<AudioClipID>& sorted, int soundID) {
    return std::binary_search(sorted.begin(), sorted.end(), static_cast<AudioClipID>(soundID));
}

// The world clickables and backdrops; the fight keeps KnockWood1 and NewLore.
const std::vector<AudioClipID>& FightSceneSkips() {
    static const auto skips = Join({
        Range(KnockDoor1, KnockDoor3),
        {KnockWood2},
        Range(KnockStone1, KnockStone5),
        Range(Tree1, Tree5),
        Range(Tent1, Tent3),
        {GeneralInterActWorld, Bones, Ice, Snow},
        {BackgroundSand1, BackgroundSand2, BackgroundForest1, BackgroundAsh, BackgroundSwamp,
         BackgroundTower},
        {Water, Dirt, DeepWoosh, StoneDragging},
    });
    return skips;
}

// Everything only a fight makes: weapons, voices, battle effects.
const std::vector<AudioClipID>& WorldSceneSkips() {
    // The range from ZombieGettingHit_1 to Oriental_Die3 spans 69 to 117 and takes in the voices
    // between them, so the female, skeleton and giant sounds need no entry of their own.
    static const auto skips = Join({
        {AttackBow1, AttackBow2, Cooking, ReceiveRage, HealingFountain, AoDGain, AoDUse, GainSkill},
        Range(GettingHitMale1, GettingHitMale9),
        Range(AttackSound1, AttackSound8),
        Range(MaleDie1, MaleDie6),
        {AttackSoundCritical, Swish1, Swish2, Dodge, Heal, FootStep1, Stun, BodyExplode},
        {EnemyHeal, EnemyBerserk, EnemyBuff},
        Range(ZombieGettingHit_1, Oriental_Die3),
        {Drain, Lose},
        Range(SnowMaleGettingHit1, SnowMaleDie4),
        {Execute, Deflect, GenericBuff},
        Range(ArmorHit_1, ArmorHit_5),
        {Marked, Ignite},
    });
    return skips;
}

// The hit and death clips of one voice, with the loudness of its hits. Deaths share kDieVolume
// instead.
struct Voice {
    std::vector<AudioClipID> gettingHit;
    float gettingHitVolume = 0.0f;
    std::vector<AudioClipID> dying;
};

constexpr float kDieVolume = 0.4f;

// Null for a voice that has no sounds at all (None, or a number outside the list).
const Voice* FindVoice(GettingHitSoundType voice) {
    // All the voices are built on the first call, whichever is asked for, and being static they
    // stay valid behind the returned pointer.
    static const Voice male{Range(GettingHitMale1, GettingHitMale9), 0.2f, Range(MaleDie1, MaleDie6)};
    static const Voice zombie{Range(ZombieGettingHit_1, ZombieGettingHit_4), 0.4f,
                              Range(ZombieDie_1, ZombieDie_4)};
    static const Voice female{Range(Female_GettingHit1, Female_GettingHit5), 0.2f,
                              Range(Female_Die1, Female_Die5)};
    // No hit clips: PlayRandomAudio returns on the empty list, so the loudness of 0 is never used.
    static const Voice grunt{{}, 0.0f, {MountainGrunt_Die}};
    static const Voice skeleton{
        Range(Skeleton_GetHit1, Skeleton_GetHit4), 0.4f, {Skeleton_Die1, Skeleton_Die2}};
    static const Voice unnamed{Range(UnnamedSoldier_GettingHit1, UnnamedSoldier_GettingHit5), 0.4f,
                               Range(UnnamedSoldier_Die1, UnnamedSoldier_Die3)};
    static const Voice giant{Range(Giant_GettingHit1, Giant_GettingHit5), 0.4f, {Giant_Die1, Giant_Die2}};
    static const Voice oriental{Range(Oriental_GettingHit_1, Oriental_GettingHit_6), 0.4f,
                                Range(Oriental_Die1, Oriental_Die3)};
    static const Voice snowMale{Range(SnowMaleGettingHit1, SnowMaleGettingHit7), 0.4f,
                                Range(SnowMaleDie1, SnowMaleDie4)};
    switch (voice) {
        case GettingHitSoundType::Male:
            return &male;
        case GettingHitSoundType::Zombie:
            return &zombie;
        case GettingHitSoundType::Female:
            return &female;
        case GettingHitSoundType::MountainGrunt:
            return &grunt;
        case GettingHitSoundType::Skeleton:
            return &skeleton;
        case GettingHitSoundType::Unnamed:
            return &unnamed;
        case GettingHitSoundType::Giant:
            return &giant;
        case GettingHitSoundType::OrientalMale:
            return &oriental;
        case GettingHitSoundType::SnowMale:
            return &snowMale;
        case GettingHitSoundType::None:
            break;
    }
    return nullptr;
}

}  // namespace

std::string AudioManager::ClipAssetName(AudioClipID audioClip) {
    return "Sounds/" + engine::EnumToString(audioClip) + "_clip";
}

bool AudioManager::SkipLoadingClip(int soundID) {
    // The answer depends on the scene at the moment of the call, and Awake asks just once per id,
    // so CurrentScene has to be set before the manager wakes.
    switch (SceneLoaderState::CurrentScene) {
        case CurrentScene::FightScene:
            return Contains(FightSceneSkips(), soundID);
        case CurrentScene::WorldScene:
            return Contains(WorldSceneSkips(), soundID);
        default:
            // Other scenes load the whole list.
            return false;
    }
}

void AudioManager::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    // A scene built without one still gets its sounds.
    if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();

    for (AudioClipID id : engine::EnumValues<AudioClipID>()) {
        if (id == None || SkipLoadingClip(static_cast<int>(id))) continue;
        auto clip = engine::AudioClips::Get(ClipAssetName(id));
        // One missing asset is logged and passed over, so the remaining clips still load.
        if (!clip) {
            engine::Log::Error("Missing audiofile for " + engine::EnumToString(id));
            continue;
        }
        audioClips[id] = std::move(clip);
    }
}

void AudioManager::PlayAudio(AudioClipID audioClip, float volumeScale) {
    // The mute test comes before the lookup, so a muted game logs no errors for clips the scene
    // left out.
    if (SoundSettings::IsSFXMuted) return;
    auto clip = GetAudioClip(audioClip);
    if (!clip) {
        engine::Log::Error("Missing audiofile " + engine::EnumToString(audioClip));
        return;
    }
    if (audioSource) audioSource->PlayOneShot(std::move(clip), volumeScale);
}

void AudioManager::PlayRandomAudio(float volumeScale, std::span<const AudioClipID> clips) {
    // A pick from nothing would be the enumeration's first value, a coin.
    if (clips.empty()) return;
    // The index is valid only while Range leaves out its upper bound: eight clips must give 0 to
    // 7.
    const int32_t index = engine::Random::Shared().Range(0, static_cast<int32_t>(clips.size()));
    PlayAudio(clips[static_cast<size_t>(index)], volumeScale);
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(AudioClipID audioClip) const {
    auto it = audioClips.find(audioClip);
    return it == audioClips.end() ? nullptr : it->second;
}

void AudioManager::PlayGettingHit(GettingHitSoundType voice) {
    // An unknown voice gives null and a voice without hit clips gives an empty list; both end in
    // silence without an error.
    if (const Voice* v = FindVoice(voice)) PlayRandomAudio(v->gettingHitVolume, v->gettingHit);
}

void AudioManager::PlayDie(GettingHitSoundType voice) {
    if (const Voice* v = FindVoice(voice)) PlayRandomAudio(kDieVolume, v->dying);
}

void AudioManager::PlayGruntDie() {
    PlayAudio(MountainGrunt_Die, kDieVolume);
}

void AudioManager::PlaySwishSound() {
    // The braced list picks the initializer_list overload; its storage lasts until the call
    // returns, long enough for the span made from it.
    PlayRandomAudio(0.25f, {Swish1, Swish2});
}

void AudioManager::PlayAttackSound() {
    static const auto clips = Range(AttackSound1, AttackSound8);
    PlayRandomAudio(0.1f, clips);
}

void AudioManager::PlayArmotHitSound() {
    static const auto clips = Range(ArmorHit_1, ArmorHit_5);
    PlayRandomAudio(0.02f, clips);
}

void AudioManager::PlayCritHitSound() {
    PlayAudio(AttackSoundCritical, 0.35f);
}

void AudioManager::PlayCoinSound() {
    // Not 8 and not 10.
    PlayRandomAudio(1.0f, {PickUpCoins1, PickUpCoins2, PickUpCoins3, PickUpCoins4, PickUpCoins5, PickUpCoins6,
                           PickUpCoins7, PickUpCoins9});
}

void AudioManager::PlayButtonClick() {
    PlayAudio(ButtonClick, 0.12f);
}

void AudioManager::PlayGenericBuff() {
    PlayAudio(GenericBuff, 0.25f);
}

}  // namespace game
