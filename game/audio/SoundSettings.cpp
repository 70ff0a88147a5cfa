/*
 * Keeps the two mute flags in memory for the sound players to read, and writes a toggled flag
 * through to the preferences at once. Both start as false, so Init has to run before they reflect
 * the stored choice.
 */
#include "game/audio/SoundSettings.h"

#include "game/audio/MusicHandler.h"
#include "game/common/ProcessReset.h"
#include "game/common/SceneHandOver.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

[[maybe_unused]] const bool kProcessReset = ProcessReset::Register("SoundSettings", [] {
    SoundSettings::IsSFXMuted = false;
    SoundSettings::IsAmbientMuted = false;
});

void Store(std::string_view key, bool isMuted) {
    auto& preferences = platform::Preferences::Shared();
    preferences.SetInt(key, isMuted ? 1 : 0);
    preferences.Save();
}

}  // namespace

void SoundSettings::Init() {
    IsAmbientMuted = IsAmbientMutedInPreferences();
    IsSFXMuted = IsSFXMutedInPreferences();
}

bool SoundSettings::IsMutedInPreferences(std::string_view key) {
    const auto& preferences = platform::Preferences::Shared();
    return preferences.HasKey(key) && preferences.GetInt(key) != 0;
}

void SoundSettings::ToogleSFX(bool isMuted) {
    IsSFXMuted = isMuted;
    Store(MUTESFXKEY, isMuted);
}

void SoundSettings::ToogleAmbientSound(bool isMuted) {
    // Set before the music is touched, because PlayMusic reads this flag and would stop the source
    // if it still said muted.
    IsAmbientMuted = isMuted;
    if (MusicHandler* music = MusicHandler::Instance()) {
        if (isMuted) {
            music->StopMusic();
        } else {
            music->PlayWorldPartSound(SceneHandOver::CurrentWorld, SceneHandOver::CurrentWorld);
        }
    }
    Store(MUTEAMBIENTKEY, isMuted);
}

void SoundSettings::ToogleAudio(std::string_view key, bool isMuted) {
    // Stores the value and leaves the flags in memory alone; Init picks it up when it next reads
    // the preferences.
    Store(key, isMuted);
}

}  // namespace game
