// The two sound switches and the preference store they live in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using game::SoundSettings;

// Drives the two mute switches through their static flags and compares them with the preference
// store, both the shared one and one opened again on the same file. A test toggles a switch or
// writes a key, looks at the flag and the stored number, and may then call Restart to show that
// the state comes back from the store. Flags and shared store are static, so a change made early
// in a test is still there for its later steps.
class SoundSettingsTest : public AudioTest {
protected:
    // A new process: the switches forgotten and the store read back from its file.
    static void Restart() {
        // Cleared before Init, so a flag that is true afterwards can only have been set from the
        // store.
        SoundSettings::IsSFXMuted = false;
        SoundSettings::IsAmbientMuted = false;
        // Has to come before Init, which would otherwise see the store still held in memory
        // instead of the one read from the file.
        platform::Preferences::ResetSharedForTests();
        SoundSettings::Init();
    }
};

TEST_F(SoundSettingsTest, AFreshInstallStartsWithSoundOn) {
    // Both flags begin at the opposite of the expected value, so an Init that left them untouched
    // would fail.
    SoundSettings::IsSFXMuted = true;
    SoundSettings::IsAmbientMuted = true;
    SoundSettings::Init();
    EXPECT_FALSE(SoundSettings::IsSFXMuted);
    EXPECT_FALSE(SoundSettings::IsAmbientMuted);
}

TEST_F(SoundSettingsTest, TheSwitchesSurviveARestart) {
    const struct {
        bool sfx;
        bool ambient;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sfx) + " " + std::to_string(c.ambient));
        SoundSettings::ToogleSFX(c.sfx);
        SoundSettings::ToogleAmbientSound(c.ambient);
        EXPECT_EQ(SoundSettings::IsSFXMuted, c.sfx);
        EXPECT_EQ(SoundSettings::IsAmbientMuted, c.ambient);

        // Written at once, under the store's own keys.
        platform::Preferences file(platform::Preferences::Shared().File());
        // The fallback of -1 differs from both stored numbers, so a key that was never written
        // cannot pass as unmuted, which is stored as 0.
        EXPECT_EQ(file.GetInt("MUTESFX", -1), c.sfx ? 1 : 0);
        EXPECT_EQ(file.GetInt("MUTEAMBIENTSOUND", -1), c.ambient ? 1 : 0);

        Restart();
        EXPECT_EQ(SoundSettings::IsSFXMuted, c.sfx);
        EXPECT_EQ(SoundSettings::IsAmbientMuted, c.ambient);
    }
}

TEST_F(SoundSettingsTest, AKeyCountsAsMutedWhenItHoldsANumberOtherThanZero) {
    auto& preferences = platform::Preferences::Shared();
    const struct {
        std::string name;
        void (*store)(platform::Preferences&);
        bool muted;
    } cases[] = {
        {"missing", [](platform::Preferences&) {}, false},
        {"zero", [](platform::Preferences& p) { p.SetInt("MUTESFX", 0); }, false},
        {"one", [](platform::Preferences& p) { p.SetInt("MUTESFX", 1); }, true},
        {"two", [](platform::Preferences& p) { p.SetInt("MUTESFX", 2); }, true},
        {"negative", [](platform::Preferences& p) { p.SetInt("MUTESFX", -1); }, true},
        {"text", [](platform::Preferences& p) { p.SetString("MUTESFX", "1"); }, false},
    };
    for (const auto& c : cases) {
        // Each case must start from an empty store, or the key left by the case before would
        // decide the result. The string "1" in the last case does not count as a number.
        preferences.DeleteAll();
        c.store(preferences);
        EXPECT_EQ(SoundSettings::IsMutedInPreferences("MUTESFX"), c.muted) << c.name;
        EXPECT_EQ(SoundSettings::IsSFXMutedInPreferences(), c.muted) << c.name;
        EXPECT_FALSE(SoundSettings::IsAmbientMutedInPreferences()) << c.name;
    }
}

TEST_F(SoundSettingsTest, ToogleAudioStoresUnderTheGivenKey) {
    SoundSettings::ToogleAudio("MUTEAMBIENTSOUND", true);
    EXPECT_TRUE(SoundSettings::IsAmbientMutedInPreferences());
    EXPECT_FALSE(SoundSettings::IsAmbientMuted);  // only the store changes
    Restart();
    EXPECT_TRUE(SoundSettings::IsAmbientMuted);
}

TEST_F(SoundSettingsTest, TheAmbienceSwitchOutsideTheWorldOnlyStores) {
    game::SceneLoader::CurrentScene = game::CurrentScene::FightScene;
    SoundSettings::ToogleAmbientSound(true);
    SoundSettings::ToogleAmbientSound(false);
    Step();
    EXPECT_TRUE(engine::Audio::Null().Played().empty());
    EXPECT_FALSE(SoundSettings::IsAmbientMutedInPreferences());
}

}  // namespace
}  // namespace audiotest
