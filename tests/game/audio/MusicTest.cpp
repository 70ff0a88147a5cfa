// The world's ambience: the area table, the harp, the cross-fade timeline and the mute switch.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/audio/MusicHandler.h"
#include "game/meta/LoreClickableManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using game::InGameChoices;
using game::MusicClipID;
using game::MusicHandler;
using game::WorldID;

// Sends a MusicHandler travelling between areas and checks what the silent backend reports as
// sounding, how loud the source is and how many coroutines the handler owns. The fixture builds a
// fresh handler for each test. PlayWorldPartSound starts a fade that advances with the frames, so
// tests call it, run frames with RunFor or Settle, and then read Sounding and Volume. The harp
// tests also need a lore manager in the scene, the stories listed here in the Party, and the
// shared generator seeded just before the travel that rolls.
const InGameChoices kMusicLore[] = {InGameChoices::FinishedTowerLore,       InGameChoices::FinishedStormLore,
                                    InGameChoices::FinishedDesertLore,      InGameChoices::FinishWagonLore,
                                    InGameChoices::FinsihedMountainTopLore, InGameChoices::FinishedBonesLore,
                                    InGameChoices::FinishedDoorLore};

std::string SongAsset(MusicClipID id) {
    return MusicHandler::ClipAssetName(id);
}

class MusicTest : public AudioTest {
protected:
    // The base goes first: it installs and resets the silent backend and the game state that the
    // handler is then built on.
    void SetUp() override {
        AudioTest::SetUp();
        music_ = MakeMusicHandler();
    }

    // The source is added before the handler, and Init must follow because it loads the clips; a
    // handler that was only added knows none. Tests that replace the handler call this again.
    static MusicHandler* MakeMusicHandler() {
        auto* object = engine::GameObject::Create("Music");
        object->AddComponent<engine::AudioSource>();
        auto* music = object->AddComponent<MusicHandler>();
        music->Init();
        return music;
    }

    // Kept apart from the stories because the harp needs both, and one test leaves this object out
    // on purpose.
    static void AddLoreManager() {
        engine::GameObject::Create("Lore")->AddComponent<game::LoreClickableManager>();
    }
    static void FindAllMusicLore() {
        for (InGameChoices choice : kMusicLore) game::Party::Instance().AddInGameChoices(choice);
    }

    // Counts whole frames, so RunFor(0.3) takes six of 0.05. The 1e-9 absorbs rounding: without
    // it, a sum landing a hair below 0.3 would add a seventh frame and shift the timeline. A
    // length that is no multiple of the frame runs on to the next whole one.
    static void RunFor(double seconds, double frame = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
    }
    // Long enough for any cross-fade to end: 0.6 + 0.55 + 4 seconds.
    static void Settle() { RunFor(5.5); }

    // The ambience sounding now, if any.
    std::optional<std::string> Sounding() const {
        // One-shots are passed over because the ambience plays as the source's own clip. A stopped
        // source leaves no such voice, so the result is empty.
        for (const auto& voice : engine::Audio::Null().Active()) {
            if (!voice.oneShot) return voice.clip;
        }
        return std::nullopt;
    }
    // Reads the source, not a voice, so it also works while nothing sounds.
    float Volume() const { return music_->audioSource->volume(); }

    // Plain pointer to a component created through AddComponent. A test that destroys its object
    // must assign a new handler before using it again.
    MusicHandler* music_ = nullptr;
};

TEST_F(MusicTest, AmbienceNamesAreThePackagedClips) {
    const std::vector<std::string> names = {"cave_ambience_loop",
                                            "wind_cold_howling_haunted_loop",
                                            "swamp_night_frogs_crickets_ducks_loop",
                                            "rain_light_hard_surface_loop",
                                            "wind_general_gusty_high_loop",
                                            "Vesperlund__forest_summer_roond",
                                            "Vesperlund_horror_mud_flats_oosterschelde_calm",
                                            "crickets_chirping_night_ambience_loop",
                                            "heavenly_harp"};
    // Stops here when an id is added without a name in the list, which the loop below would
    // otherwise not look at.
    ASSERT_EQ(engine::EnumCount<MusicClipID>(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // The cast relies on the ids running from 0 without gaps, in the order of the list.
        const auto id = static_cast<MusicClipID>(i);
        EXPECT_EQ(engine::EnumName(id), names[i]);
        EXPECT_EQ(SongAsset(id), "Songs/" + names[i]);
    }
}

TEST_F(MusicTest, InitLoopsTheSourceAndLoadsEveryAmbience) {
    EXPECT_TRUE(music_->audioSource->loop());
    // This is the loudness before any travel; it happens to equal that of World1.
    EXPECT_FLOAT_EQ(Volume(), 0.3f);
    // The harp is loaded along with the eight area clips, although it may not be played.
    ASSERT_EQ(music_->musicClips.size(), 9u);
    for (const auto& [id, clip] : music_->musicClips) EXPECT_EQ(clip->name(), SongAsset(id));
    EXPECT_FALSE(music_->PlayingHeavenlyHarp);
    // Init loads but starts nothing; the first sound waits for PlayWorldPartSound.
    EXPECT_FALSE(Sounding());
}

TEST_F(MusicTest, EachAreaHasItsAmbienceAndLoudness) {
    const struct {
        WorldID world;
        MusicClipID clip;
        float volume;
    } areas[] = {
        {WorldID::World1, MusicClipID::Vesperlund__forest_summer_roond, 0.3f},
        {WorldID::World2, MusicClipID::crickets_chirping_night_ambience_loop, 0.03f},
        {WorldID::World3, MusicClipID::swamp_night_frogs_crickets_ducks_loop, 0.12f},
        {WorldID::World4, MusicClipID::wind_general_gusty_high_loop, 0.18f},
        {WorldID::World5, MusicClipID::rain_light_hard_surface_loop, 0.12f},
        {WorldID::World6, MusicClipID::Vesperlund_horror_mud_flats_oosterschelde_calm, 0.15f},
        {WorldID::World7, MusicClipID::wind_cold_howling_haunted_loop, 0.1f},
        {WorldID::World8, MusicClipID::cave_ambience_loop, 0.35f},
    };
    // The first pass is an arrival from nowhere, and each later one a travel from the row before,
    // so the fade always starts from the previous row's clip and volume.
    WorldID previous = WorldID::None;
    for (const auto& area : areas) {
        music_->PlayWorldPartSound(area.world, previous);
        Settle();
        EXPECT_EQ(Sounding(), SongAsset(area.clip)) << area.world;
        EXPECT_FLOAT_EQ(Volume(), area.volume) << area.world;
        EXPECT_TRUE(music_->audioSource->isPlaying()) << area.world;
        previous = area.world;
    }
    // No story has been found in this test, so the harp stays out and cannot disturb the table.
    EXPECT_FALSE(music_->PlayingHeavenlyHarp);
}

TEST_F(MusicTest, AnythingOutsideTheEightAreasChangesNothing) {
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    // The areas are named up to World8, yet the value 8 lies outside them, so an enumerator's
    // number is not the digit in its name.
    for (WorldID outside : {WorldID::None, static_cast<WorldID>(8), static_cast<WorldID>(-7)}) {
        music_->PlayWorldPartSound(outside, WorldID::World1);
        // Checked before any frame runs: the call must not start a fade at all, not merely fade
        // back to the same clip.
        EXPECT_EQ(engine::Coroutines::CountOwnedBy(music_), 0) << outside;
        Settle();
        EXPECT_EQ(Sounding(), SongAsset(MusicClipID::Vesperlund__forest_summer_roond)) << outside;
        EXPECT_FLOAT_EQ(Volume(), 0.3f) << outside;
    }
}

TEST_F(MusicTest, TheCrossFadeFollowsItsTimeline) {
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    const std::string forest = SongAsset(MusicClipID::Vesperlund__forest_summer_roond);
    const std::string cave = SongAsset(MusicClipID::cave_ambience_loop);

    music_->PlayWorldPartSound(WorldID::World8, WorldID::World1);
    // Down to silence over 0.6 s.
    RunFor(0.3);
    // Halfway through the 0.6 s fall, 0.3 has dropped to 0.15. One frame moves it by 0.3 * 0.05 /
    // 0.6 = 0.025, so the tolerance allows for being one frame off.
    EXPECT_NEAR(Volume(), 0.15f, 0.03f);
    EXPECT_EQ(Sounding(), forest);
    RunFor(0.35);  // 0.65
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    // A silent pause until 1.15 s, the old clip still running under it.
    RunFor(0.45);  // 1.1
    EXPECT_EQ(Sounding(), forest);
    // The swap must not come early, even though the source is already silent.
    EXPECT_EQ(engine::Audio::Null().CountPlayed(cave), 0);
    RunFor(0.15);  // 1.25
    EXPECT_EQ(Sounding(), cave);
    EXPECT_EQ(engine::Audio::Null().CountPlayed(cave), 1);
    // About 0.1 s into the 4 s rise the volume is near 0.35 * 0.1 / 4 = 0.009, so the new clip
    // starts from silence and not at full loudness.
    EXPECT_LT(Volume(), 0.02f);
    // Up to the area's loudness over 4 s.
    RunFor(1.9);  // 3.15
    // Two seconds after the swap is half of the rise, hence half of 0.35.
    EXPECT_NEAR(Volume(), 0.175f, 0.02f);
    RunFor(2.25);  // 5.4: a frame or two of slack for the waits
    EXPECT_FLOAT_EQ(Volume(), 0.35f);
    // The fade has to end by itself and leave no coroutine that keeps writing the volume.
    EXPECT_EQ(engine::Coroutines::CountOwnedBy(music_), 0);
    EXPECT_EQ(engine::Audio::Null().CountPlayed(cave), 1);
}

TEST_F(MusicTest, TravellingAgainDuringTheFadePlaysOnlyTheLastArea) {
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    music_->PlayWorldPartSound(WorldID::World2, WorldID::World1);
    // At 0.4 s the fall from 0.3 has reached about 0.1, so the second travel interrupts the first
    // while the forest is still audible.
    RunFor(0.4);
    const float reached = Volume();
    // Without some volume left, the comparisons after the second travel would prove nothing.
    ASSERT_GT(reached, 0.0f);
    music_->PlayWorldPartSound(WorldID::World3, WorldID::World2);
    Step(0.05);
    // The new fade starts from where the old one got to.
    EXPECT_LE(Volume(), reached);
    // A fade that began with a jump to silence would fail here.
    EXPECT_GT(Volume(), 0.0f);
    // By now the first fade would have passed its swap at 1.15 s, while the second has not reached
    // its own. Crickets heard here would mean that the first fade was still running.
    RunFor(1.0);  // 1.4 s after the first travel, 1.05 after the second
    EXPECT_EQ(
        engine::Audio::Null().CountPlayed(SongAsset(MusicClipID::crickets_chirping_night_ambience_loop)), 0);
    Settle();
    // Asked again after everything has ended, so a late start of the abandoned clip shows up too.
    EXPECT_EQ(
        engine::Audio::Null().CountPlayed(SongAsset(MusicClipID::crickets_chirping_night_ambience_loop)), 0);
    EXPECT_EQ(Sounding(), SongAsset(MusicClipID::swamp_night_frogs_crickets_ducks_loop));
    EXPECT_FLOAT_EQ(Volume(), 0.12f);
}

TEST_F(MusicTest, TheHarpIsARollOnArrivalAndARarerOneOnTravel) {
    AddLoreManager();
    FindAllMusicLore();
    // The draw is out of 100. On arrival a draw below 50 wins, on travel one below 12. The rows
    // sit on both sides of each limit, and 49 wins on arrival but loses on travel.
    const struct {
        WorldID comingFrom;
        int draw;
        bool harp;
    } cases[] = {
        {WorldID::None, 0, true},    {WorldID::None, 49, true},    {WorldID::None, 50, false},
        {WorldID::World1, 11, true}, {WorldID::World1, 12, false}, {WorldID::World1, 49, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.comingFrom) + " " + std::to_string(c.draw));
        // A handler that plays the harp keeps it, so each row needs a new one. The Step lets the
        // destruction take effect before the next handler is made.
        engine::GameObject::Destroy(&music_->gameObject());
        Step();
        engine::Audio::Null().ClearPlayed();
        music_ = MakeMusicHandler();

        // Seeded last, after the handler is built, so that the roll is the next draw taken.
        ScriptNextDraw(100, c.draw);
        music_->PlayWorldPartSound(WorldID::World2, c.comingFrom);
        Settle();
        EXPECT_EQ(music_->PlayingHeavenlyHarp, c.harp);
        if (c.harp) {
            EXPECT_EQ(Sounding(), SongAsset(MusicClipID::heavenly_harp));
            // The harp brings its own loudness; the 0.03 of World2 does not apply to it.
            EXPECT_FLOAT_EQ(Volume(), 0.3f);
        } else {
            EXPECT_EQ(Sounding(), SongAsset(MusicClipID::crickets_chirping_night_ambience_loop));
            EXPECT_FLOAT_EQ(Volume(), 0.03f);
        }
    }
}

TEST_F(MusicTest, TheHarpNeedsAllMusicLoreTheLoreManagerAndNormalMode) {
    const struct {
        std::string name;
        bool loreManager;
        bool allLore;
        int hardMode;
        bool harp;
    } cases[] = {
        {"everything found", true, true, 0, true},
        {"no lore manager in the scene", false, true, 0, false},
        {"one story unread", true, false, 0, false},
        {"hard mode", true, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows must not inherit objects: the second expects no lore manager although the first
        // added one. The Party is reset for the same reason, because stories and hard mode live
        // there.
        engine::Application::ResetForTests();
        engine::Audio::Null().Reset();
        game::Party::Instance().ResetForTests();
        music_ = MakeMusicHandler();
        if (c.loreManager) AddLoreManager();
        FindAllMusicLore();
        // Taking away a single story is enough to rule the harp out.
        if (!c.allLore) game::Party::Instance().GetInGameChoices().erase(InGameChoices::FinishedDoorLore);
        game::Party::Instance().LoadCurrentHardMode(c.hardMode);

        // A roll that always wins, were it taken.
        ScriptNextDraw(100, 0);
        const auto before = engine::Random::Shared().GetState();
        music_->PlayWorldPartSound(WorldID::World4, WorldID::None);
        // The generator moves only when the other conditions hold, so a failed condition means no
        // roll rather than a lost one. It is compared before any frame runs, which places the roll
        // inside the call and not later in the fade.
        EXPECT_EQ(engine::Random::Shared().GetState() != before, c.harp);
        Settle();
        EXPECT_EQ(music_->PlayingHeavenlyHarp, c.harp);
        EXPECT_EQ(Sounding(),
                  SongAsset(c.harp ? MusicClipID::heavenly_harp : MusicClipID::wind_general_gusty_high_loop));
    }
}

TEST_F(MusicTest, OnceTheHarpPlaysItStaysWhereverThePlayerTravels) {
    AddLoreManager();
    FindAllMusicLore();
    ScriptNextDraw(100, 0);
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    ASSERT_TRUE(music_->PlayingHeavenlyHarp);

    // Ends with World1, where the harp began, so coming back does not restart it either.
    for (WorldID world : {WorldID::World5, WorldID::World8, WorldID::World1}) {
        const auto before = engine::Random::Shared().GetState();
        music_->PlayWorldPartSound(world, WorldID::World1);
        // Once the harp plays, travel takes no draw and starts no fade.
        EXPECT_EQ(engine::Random::Shared().GetState(), before) << world;
        EXPECT_EQ(engine::Coroutines::CountOwnedBy(music_), 0) << world;
        Settle();
        EXPECT_EQ(Sounding(), SongAsset(MusicClipID::heavenly_harp)) << world;
    }
    // One start over all the travels: the harp runs on and is not begun anew for each area.
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SongAsset(MusicClipID::heavenly_harp)), 1);
}

TEST_F(MusicTest, MutedAmbienceStaysSilentAndComesBackOnUnmute) {
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    ASSERT_TRUE(music_->audioSource->isPlaying());

    // True means muted. The source stops at once, without a fade or a frame in between.
    game::SoundSettings::ToogleAmbientSound(true);
    EXPECT_FALSE(music_->audioSource->isPlaying());
    EXPECT_FALSE(Sounding());

    // Travel still runs the fade, but nothing sounds at its end.
    engine::Audio::Null().ClearPlayed();
    // The stored world and the travel call are kept in agreement, so World5 is the current area
    // whichever of them is consulted on unmuting.
    game::DataBetweenScenes::CurrentWorld = WorldID::World5;
    music_->PlayWorldPartSound(WorldID::World5, WorldID::World1);
    EXPECT_GT(engine::Coroutines::CountOwnedBy(music_), 0);
    Settle();
    EXPECT_FALSE(music_->audioSource->isPlaying());
    EXPECT_TRUE(engine::Audio::Null().Played().empty());

    game::SoundSettings::ToogleAmbientSound(false);
    // Long enough for the 0.6 s fall and the 0.55 s pause of a fade; the full loudness is checked
    // only after Settle.
    RunFor(1.25);
    EXPECT_EQ(Sounding(), SongAsset(MusicClipID::rain_light_hard_surface_loop));
    Settle();
    EXPECT_FLOAT_EQ(Volume(), 0.12f);

    game::SoundSettings::ToogleAmbientSound(true);
    EXPECT_FALSE(Sounding());
}

TEST_F(MusicTest, AMissingAmbienceIsLoggedWhenPlayed) {
    auto* object = engine::GameObject::Create("Bare music");
    auto* bare = object->AddComponent<MusicHandler>();  // never initialised: nothing loaded
    engine::LogCapture log;
    // Called directly, without travel or fade. The error carries the id's name rather than its
    // asset path, and the call returns without playing.
    bare->PlayMusic(MusicClipID::heavenly_harp);
    EXPECT_EQ(log.Count("Missing audiofile heavenly_harp", engine::LogLevel::Error), 1);
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SongAsset(MusicClipID::heavenly_harp)), 0);
}

TEST_F(MusicTest, LeavingTheWorldUnloadsTheAmbiences) {
    music_->PlayWorldPartSound(WorldID::World1, WorldID::None);
    Settle();
    // This handle is kept so that the clip can still be asked about after its handler is gone.
    auto forest = music_->GetMusicClip(MusicClipID::Vesperlund__forest_summer_roond);
    ASSERT_TRUE(forest);
    // Loaded explicitly, so that finding it unloaded below is the work of the teardown and not a
    // clip that had no data to begin with.
    ASSERT_TRUE(forest->LoadAudioData());
    engine::GameObject::Destroy(&music_->gameObject());
    Step();
    EXPECT_FALSE(forest->isLoaded());
    EXPECT_FALSE(Sounding());
    // The shared instance must be cleared as well, or later callers would reach a destroyed
    // handler.
    EXPECT_EQ(MusicHandler::Instance(), nullptr);
}

}  // namespace
}  // namespace audiotest
