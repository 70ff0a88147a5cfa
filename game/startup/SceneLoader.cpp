/*
 * Switches between scenes and does the bookkeeping that belongs to each switch. Entering a fight
 * updates the party, saves, loads the scene and frees memory; returning to the world undoes the
 * fight's settings. CurrentScene is set after the load has been requested.
 */
#include "game/startup/SceneLoader.h"

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleImageCache.h"
#include "game/balancing/LevelExtensions.h"
#include "game/audio/SoundSettings.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"

namespace game {

void SceneLoader::LoadFightScene(LocationID locationID) {
    Party& party = Party::Instance();
    // Counted on entry, before the save below, so a fight that is abandoned still counts as a try.
    party.AddNumberOfTry(locationID);
    engine::AudioListener::SetVolume(SoundSettings::IsSFXMuted ? 0.0f : 1.0f);
    if (locationID == LocationID::TreasureLevel) {
        // Without a server time yet the clock answers device time, which still marks the day.
        const TimeHandler* clock = TimeHandler::Instance();
        party.GetHeroCharacter().DayOfLastTryTreasureGuards =
            clock ? clock->GetTimeNow(TimeSource::CachedServer) : engine::DateTime::Now();
    }
    if (ExtensionMethods::IsOfLevelType(locationID, LevelType::PvP)) party.IsInPvPFight = true;
    // Comes after all changes to the party above, so they are in place when the save is made.
    SaveHandler::Instance().SaveToFileAndSyncToCloud(true);
    engine::SceneManager::LoadScene(kFightScene);
    CleanUp();
    CurrentScene = CurrentScene::FightScene;
}

void SceneLoader::LoadWorldScene(bool comingFromFightScene) {
    if (comingFromFightScene) {
        Party::Instance().IsInPvPFight = false;
        // Only the clock's cache is refreshed; nobody waits for the answer.
        if (auto* clock = TimeHandler::Instance()) clock->GetServerTime();
        CleanUp();
    }
    // Undoes the zero volume a fight sets when effects are muted; otherwise the world would stay
    // silent too.
    engine::AudioListener::SetVolume(1.0f);
    engine::SceneManager::LoadScene(kWorldScene);
    CurrentScene = CurrentScene::WorldScene;
}

void SceneLoader::LoadIntroScene() {
    engine::SceneManager::LoadScene(kIntroScene);
    CurrentScene = CurrentScene::IntroScene;
}

void SceneLoader::LoadSplashScene() {
    engine::SceneManager::LoadScene(kSplashScene);
    CurrentScene = CurrentScene::SplashScene;
}

void SceneLoader::LoadTestScene() {
    engine::SceneManager::LoadScene(kTestScene);
    CleanUp();
}

void SceneLoader::CleanUp() {
    // Emptied first, so that images held only by the cache can count as unused in the next call.
    if (auto* cache = BattleImageCache::Instance()) cache->ClearCache();
    engine::Assets::UnloadUnused();
}

}  // namespace game
