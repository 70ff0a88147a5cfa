#pragma once
// The player's two sound switches: sound effects, and music with ambience. Both are process-wide,
// read from the preference store once at start-up and stored again the moment they change.
#include <string_view>

namespace game {

class SoundSettings {
public:
    static constexpr std::string_view MUTEAMBIENTKEY = "MUTEAMBIENTSOUND";
    static constexpr std::string_view MUTESFXKEY = "MUTESFX";
    static inline bool IsSFXMuted = false;
    static inline bool IsAmbientMuted = false;

    static void Init();
    // The key exists and holds a number other than 0.
    static bool IsMutedInPreferences(std::string_view key);
    static bool IsAmbientMutedInPreferences() { return IsMutedInPreferences(MUTEAMBIENTKEY); }
    static bool IsSFXMutedInPreferences() { return IsMutedInPreferences(MUTESFXKEY); }

    static void ToogleSFX(bool isMuted);
    // Also stops the world's ambience, or starts the current area's again.
    static void ToogleAmbientSound(bool isMuted);
    static void ToogleAudio(std::string_view key, bool isMuted);
};

}  // namespace game
