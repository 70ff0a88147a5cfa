/*
 * Holds the map's ambience clips and swaps the one playing by fading the volume down, pausing,
 * changing the clip and fading up. Awake supplies the source and Init then loads the clips, so
 * both come before a request to play. PlayWorldPartSound chooses between the harp and the area's
 * own ambience and hands a clip and volume to FadeMusicInto, whose coroutine calls PlayMusic once
 * the old sound has faded. OnDestroy unloads the clips.
 */
#include "game/audio/MusicHandler.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundSettings.h"
#include "game/audio/StartFade.h"
#include "game/common/RandomHelper.h"

namespace game {

namespace {

constexpr float kHarpVolume = 0.3f;
// A first visit to the map is likelier to bring the harp than travelling.
constexpr int kHarpChanceOnArrival = 50;
constexpr int kHarpChanceOnTravel = 12;

// The new clip starts 0.6 + 0.55 = 1.15 seconds after the request and reaches its full volume 4
// seconds later, at about 5.15.
constexpr float kFadeOutSeconds = 0.6f;
constexpr float kSilenceSeconds = 0.55f;
constexpr float kFadeInSeconds = 4.0f;

std::optional<MusicSetting> AreaAmbience(WorldID worldId) {
    switch (worldId) {
        case WorldID::World1:
            return MusicSetting(MusicClipID::Vesperlund__forest_summer_roond, 0.3f);
        case WorldID::World2:
            return MusicSetting(MusicClipID::crickets_chirping_night_ambience_loop, 0.03f);
        case WorldID::World3:
            return MusicSetting(MusicClipID::swamp_night_frogs_crickets_ducks_loop, 0.12f);
        case WorldID::World4:
            return MusicSetting(MusicClipID::wind_general_gusty_high_loop, 0.18f);
        case WorldID::World5:
            return MusicSetting(MusicClipID::rain_light_hard_surface_loop, 0.12f);
        case WorldID::World6:
            return MusicSetting(MusicClipID::Vesperlund_horror_mud_flats_oosterschelde_calm, 0.15f);
        case WorldID::World7:
            return MusicSetting(MusicClipID::wind_cold_howling_haunted_loop, 0.1f);
        case WorldID::World8:
            return MusicSetting(MusicClipID::cave_ambience_loop, 0.35f);
        case WorldID::None:
            break;
    }
    return std::nullopt;
}

bool HarpCanPlay(WorldID moveToWorldId) {
    return ExtensionMethods::IsInFirstWorld(moveToWorldId) && MusicHandlerServices::Get().HarpEarned();
}

}  // namespace

std::string MusicHandler::ClipAssetName(MusicClipID soundID) {
    return "Songs/" + engine::EnumToString(soundID);
}

void MusicHandler::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();
}

void MusicHandler::OnDestroy() {
    for (auto& [id, clip] : musicClips) clip->UnloadAudioData();
    musicClips.clear();
}

void MusicHandler::Init() {
    audioSource->SetLoop(true);
    audioSource->SetVolume(0.3f);
    for (MusicClipID id : engine::EnumValues<MusicClipID>()) {
        auto clip = engine::AudioClips::Get(ClipAssetName(id));
        if (!clip) {
            engine::Log::Error("Missing musicfile for " + engine::EnumToString(id));
            continue;
        }
        musicClips[id] = std::move(clip);
    }
}

void MusicHandler::PlayWorldPartSound(WorldID moveToWorldId, WorldID comingFrom) {
    if (HarpCanPlay(moveToWorldId)) {
        // Returning here keeps a further move from restarting the harp or rolling for it again.
        if (PlayingHeavenlyHarp) return;
        // A lost roll falls through to the area's ambience. The chance is 50 when comingFrom is
        // None, otherwise 12.
        if (RandomHelper::Roll(comingFrom == WorldID::None ? kHarpChanceOnArrival : kHarpChanceOnTravel)) {
            PlayingHeavenlyHarp = true;
            FadeMusicInto(MusicSetting(MusicClipID::heavenly_harp, kHarpVolume));
            return;
        }
    }
    if (auto setting = AreaAmbience(moveToWorldId)) FadeMusicInto(*setting);
}

void MusicHandler::FadeMusicInto(MusicSetting setting) {
    // Without this, an older fade would go on writing the volume, and its pending PlayMusic could
    // replace the newer clip.
    StopAllCoroutines();
    StartCoroutine(FadeIntoMusic(setting));
}

engine::Routine MusicHandler::FadeIntoMusic(MusicSetting setting) {
    // Started as a routine of its own, so the wait below has to match its length for the switch to
    // happen in silence.
    StartCoroutine(ExtensionMethods::StartFade(*audioSource, kFadeOutSeconds, 0.0f, 0.0f));
    co_await engine::WaitForSeconds(kFadeOutSeconds);
    co_await engine::WaitForSeconds(kSilenceSeconds);
    PlayMusic(setting.ID);
    StartCoroutine(ExtensionMethods::StartFade(*audioSource, kFadeInSeconds, setting.Volume, 0.0f));
}

void MusicHandler::PlayMusic(MusicClipID soundID) {
    // Read when the clip is due, not when the fade was asked for, so muting during those 1.15
    // seconds still keeps the new clip from starting.
    if (SoundSettings::IsAmbientMuted) {
        audioSource->Stop();
        return;
    }
    auto clip = GetMusicClip(soundID);
    // The source is left untouched, so whatever it was playing goes on.
    if (!clip) {
        engine::Log::Error("Missing audiofile " + engine::EnumToString(soundID));
        return;
    }
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
}

std::shared_ptr<engine::AudioClip> MusicHandler::GetMusicClip(MusicClipID soundID) const {
    auto it = musicClips.find(soundID);
    return it == musicClips.end() ? nullptr : it->second;
}

void MusicHandler::StopMusic() {
    audioSource->Stop();
}

}  // namespace game
