// Switching scenes and the data handed from one to the next.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleImageCache.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "tests/game/startup/StartupFixture.h"

namespace {

using game::DataBetweenScenes;
using game::LocationID;
using game::SceneLoader;
using game::WorldID;

// Checks what a scene request does at the moment of the call and what shows only once frames have
// run. The fixture builds the party, the hero and the clock itself instead of going through the
// start-up, so tries and saves start from zero and a test can count those its own requests cause.
// The later tests use DataBetweenScenes alone, without loading a scene. Its level, area and
// results are static and outlive a test, so each of those tests puts World1 back before it ends.
class SceneLoading : public startuptest::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        LoadItemWorld();
        game::Party::Instance().Init();
        game::Party::Instance().GetHeroCharacter().SetupNewCharacter();
        // The clock lives in the splash scene and survives every load after it.
        engine::GameObject::Create("TimeHandler")->AddComponent<game::TimeHandler>();
    }

    // Goes straight to the engine's scene manager, past SceneLoader, so this entry counts no try
    // and asks for no save. A failed ASSERT in here leaves only the helper; the calling test goes
    // on.
    static void EnterFightScene() {
        engine::SceneManager::LoadScene(SceneLoader::kFightScene);
        Run(0.125);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "FightScene");
    }
    // One entry is enough for IsEmpty to tell a cleared cache from one that was never filled. The
    // tests call this after a scene has been loaded and run.
    static void CachePicture() {
        game::BattleImageCache::Instance()->AddToCache(game::SkillID::IncreaseGoldDrop,
                                                       &engine::SpriteLibrary::Get("Skill_IncreaseGoldDrop"));
    }
};

TEST_F(SceneLoading, ARetryFromTheFightCountsTheTrySavesAndLoadsTheFightAgain) {
    engine::LogCapture log;
    EnterFightScene();
    CachePicture();
    const auto firstFight = game::BattleImageCache::Instance()->InstanceId();

    SceneLoader::LoadFightScene(LocationID::Fight_1_2);
    EXPECT_EQ(SceneLoader::CurrentScene, game::CurrentScene::FightScene) << "set at the request";
    EXPECT_TRUE(game::BattleImageCache::Instance()->IsEmpty()) << "the leaving fight's pictures go at once";
    // Lets the first reload take place, so the next request again comes from a running fight and
    // not on top of a pending load.
    Run(0.125);
    SceneLoader::LoadFightScene(LocationID::Fight_1_2);
    Run(0.125);

    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FightScene");
    // The scene's name is the same after a retry, so the new instance id is what shows that the
    // fight was built afresh.
    EXPECT_NE(game::BattleImageCache::Instance()->InstanceId(), firstFight);
    // Three loads: one by EnterFightScene and two retries. Tries and saves below stop at two
    // because the first entry went past SceneLoader.
    EXPECT_EQ(log.Count("Loading scene FightScene", engine::LogLevel::Info), 3);
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_2), 2);
    // SaveCount moves when a write is finished, not when it is asked for, so the writes are waited
    // for before it is read.
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, 2);
    EXPECT_TRUE(game::SaveHandler::Instance().SavedGameExists());
    EXPECT_NE(game::TimeHandler::Instance(), nullptr) << "the clock survives the loads";
}

TEST_F(SceneLoading, TheTreasureLevelStampsTheDayOfItsTryFromTheGameClock) {
    auto& hero = game::Party::Instance().GetHeroCharacter();
    // No server time yet: the clock answers device time.
    SceneLoader::LoadFightScene(LocationID::TreasureLevel);
    EXPECT_EQ(hero.DayOfLastTryTreasureGuards, engine::DateTime::Now());

    // With a server time cached: that time, moved on by play, in the device's standard offset.
    auto* clock = game::TimeHandler::Instance();
    // Both parts are whole days in milliseconds, so this is a midnight in UTC. With the 90 seconds
    // below, the stamp must read 00:01:30 of that day, shifted by the standard offset.
    const auto server = engine::DateTime::FromUnixTimeMilliseconds(1767225600000 + 86400000LL * 40);
    clock->SetCachedServerTime(server);
    // No frame runs between this line and the request, so the stamp is built from exactly 90
    // seconds.
    clock->SecondsSinceCache = 90.0;
    SceneLoader::LoadFightScene(LocationID::TreasureLevel);
    EXPECT_EQ(hero.DayOfLastTryTreasureGuards,
              server.AddSeconds(90.0) + engine::DateTime::StandardUtcOffset());

    // Other levels leave the day alone.
    const auto stamped = hero.DayOfLastTryTreasureGuards;
    // Moves the clock well past the last stamp; otherwise a wrongly repeated stamp would give the
    // same value and go unnoticed.
    clock->SecondsSinceCache = 5000.0;
    SceneLoader::LoadFightScene(LocationID::Fight_1_1);
    EXPECT_EQ(hero.DayOfLastTryTreasureGuards, stamped);
}

TEST_F(SceneLoading, APvPFightIsMarkedBeforeItLoadsAndClearedOnTheWayBack) {
    EnterFightScene();
    SceneLoader::LoadFightScene(LocationID::PvPLevel3);
    // Read before any frame runs, so the mark comes from the request itself and not from the scene
    // that it loads.
    EXPECT_TRUE(game::Party::Instance().IsInPvPFight);
    EXPECT_TRUE(game::SaveHandler::Instance().GetSaveData().isInPvpFight) << "saved with the mark";
    Run(0.125);
    CachePicture();

    // True means a return from a fight: the mark and the pictures go during the call, while the
    // clock's refresh is looked for after the second that follows.
    SceneLoader::LoadWorldScene(true);
    EXPECT_FALSE(game::Party::Instance().IsInPvPFight);
    EXPECT_TRUE(game::BattleImageCache::Instance()->IsEmpty());
    EXPECT_EQ(SceneLoader::CurrentScene, game::CurrentScene::WorldScene);
    Run(1.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
    EXPECT_TRUE(game::TimeHandler::Instance()->HasCatchedServerTime) << "coming back refreshes the clock";
}

TEST_F(SceneLoading, AWorldReloadThatIsNoReturnFromAFightLeavesClockAndCacheAlone) {
    engine::SceneManager::LoadScene(SceneLoader::kWorldScene);
    Run(0.125);
    CachePicture();
    SceneLoader::LoadWorldScene(false);
    // Checked before the reload runs, while the cache of the scene being left is still the one in
    // place.
    EXPECT_FALSE(game::BattleImageCache::Instance()->IsEmpty());
    // The same second in which a return from a fight gets its server time, so a refresh started by
    // mistake would have time to show.
    Run(1.0);
    EXPECT_FALSE(game::TimeHandler::Instance()->HasCatchedServerTime);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
}

TEST_F(SceneLoading, FightsAreHeardOnlyWhenSoundEffectsAreOnAndTheWorldAlways) {
    game::SoundSettings::IsSFXMuted = true;
    SceneLoader::LoadFightScene(LocationID::Fight_1_1);
    EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    SceneLoader::LoadWorldScene(true);
    // The mute is still on here: the world sets full volume regardless of it, at the request and
    // without a frame.
    EXPECT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    game::SoundSettings::IsSFXMuted = false;
    SceneLoader::LoadFightScene(LocationID::Fight_1_1);
    EXPECT_EQ(engine::AudioListener::GetVolume(), 1.0f);
}

TEST_F(SceneLoading, IntroAndSplashLoadsRecordTheirScene) {
    SceneLoader::LoadIntroScene();
    EXPECT_EQ(SceneLoader::CurrentScene, game::CurrentScene::IntroScene);
    Run(0.125);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "IntroScene");
    // Only the record is checked for the splash scene; no frame follows, so its load is not
    // observed.
    SceneLoader::LoadSplashScene();
    EXPECT_EQ(SceneLoader::CurrentScene, game::CurrentScene::SplashScene);
}

TEST(DataBetweenScenesTest, LoadingPictureByLeagueOrArea) {
    struct Case {
        int level;
        WorldID world;
        const char* picture;
    };
    // For the levels from 3000 to 3007 the level decides and the area is ignored: 3000 gives the
    // forest even in World5. The picture's number does not follow the level, as 3002 gives 4 and
    // 3003 gives 3. Level 3008 and the lower levels take the area's picture, and without an area
    // the name is empty.
    const std::vector<Case> cases = {
        {3000, WorldID::World5, "1 Forest"},
        {3002, WorldID::World1, "4 Cliff"},
        {3003, WorldID::World1, "3 Swamp"},
        {3005, WorldID::World1, "6 Desert-Ruins"},
        {3005, WorldID::None, "6 Desert-Ruins"},
        {3007, WorldID::World2, "8 Dark-Ash-Cliffs"},
        {1001, WorldID::World3, "3 Swamp"},
        {1001, WorldID::World8, "8 Dark-Ash-Cliffs"},
        {2000, WorldID::World4, "4 Cliff"},
        {3008, WorldID::World5, "5 Stoney-Field"},
        {1001, WorldID::None, ""},
    };
    for (const Case& c : cases) {
        DataBetweenScenes::SetData(c.level);
        DataBetweenScenes::SetCurrentWorld(c.world);
        EXPECT_EQ(DataBetweenScenes::GetBackground(), c.picture) << c.level << " in " << c.world;
    }
    // Reset clears the level but leaves the area, so the area has to be put back by its own call.
    DataBetweenScenes::Reset();
    DataBetweenScenes::SetCurrentWorld(WorldID::World1);
}

TEST(DataBetweenScenesTest, BackgroundTemplateAndDustByArea) {
    struct Case {
        WorldID world;
        const char* prefab;
        engine::Color32 dust;
    };
    // The value 8 is not World8, as the two rows expect different answers. It stands outside the
    // listed areas and is treated like None: an empty template name and opaque white dust.
    const std::vector<Case> cases = {
        {WorldID::World1, "Background_Forest", {252, 178, 87, 90}},
        {WorldID::World4, "Background_Cliffs", {183, 154, 66, 193}},
        {WorldID::World7, "Background_Snow", {201, 209, 184, 194}},
        {WorldID::World8, "Background_AshCliffs", {80, 83, 89, 192}},
        {WorldID::None, "", {255, 255, 255, 255}},
        {static_cast<WorldID>(8), "", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        DataBetweenScenes::SetCurrentWorld(c.world);
        EXPECT_EQ(DataBetweenScenes::GetBackgroundPrefab(), c.prefab) << c.world;
        EXPECT_EQ(DataBetweenScenes::GetDustColor(), c.dust) << c.world;
    }
    DataBetweenScenes::SetCurrentWorld(WorldID::World1);
}

TEST(DataBetweenScenesTest, ResetClearsTheFightButKeepsTheArea) {
    DataBetweenScenes::SetCurrentWorld(WorldID::World6);
    DataBetweenScenes::SetData(1020);
    DataBetweenScenes::SetDidBeatLevel(true);
    DataBetweenScenes::PvPTrophyResult = -12;
    DataBetweenScenes::Reset();
    EXPECT_EQ(DataBetweenScenes::Level, 0);
    EXPECT_FALSE(DataBetweenScenes::DidBeatLevel);
    EXPECT_EQ(DataBetweenScenes::PvPTrophyResult, 0);
    EXPECT_EQ(DataBetweenScenes::CurrentWorld, WorldID::World6);

    // Set again after the reset, so the false expected below can only come from SetData.
    DataBetweenScenes::SetDidBeatLevel(true);
    DataBetweenScenes::SetData(1021);
    EXPECT_FALSE(DataBetweenScenes::DidBeatLevel) << "a new fight starts unbeaten";
    DataBetweenScenes::Reset();
    DataBetweenScenes::SetCurrentWorld(WorldID::World1);
}

}  // namespace
