/*
 * Switches scenes through static functions that ask the engine for a scene by name and, except for
 * the test scene, record it as the current one. Entering a fight changes the party first and saves
 * second, so the written record can hold the counted try and the marks. Clean-up runs on entering
 * or leaving a fight and for the test scene: the registered listeners let go of their things, then
 * the engine unloads what nobody uses.
 */
#include "game/hero/SceneLoader.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "game/balancing/LevelExtensions.h"
#include "game/audio/SoundSettings.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"

namespace game {

void SceneLoader::LoadFightScene(LocationID locationID) {
    Party& party = Party::Instance();
    party.AddNumberOfTry(locationID);
    engine::AudioListener::SetVolume(SoundSettings::IsSFXMuted ? 0.0f : 1.0f);
    if (locationID == LocationID::TreasureLevel) {
        // Without a server time yet the clock answers device time, which still marks the day.
        const TimeHandler* clock = TimeHandler::Instance();
        party.GetHeroCharacter().DayOfLastTryTreasureGuards =
            clock ? clock->GetTimeNow(TimeSource::CachedServer) : engine::DateTime::Now();
    }
    // Set here but not cleared for other level types; coming back through LoadWorldScene(true)
    // clears it.
    if (ExtensionMethods::IsOfLevelType(locationID, LevelType::PvP)) party.IsInPvPFight = true;
    // The record is built inside this call, so party changes that belong in it must stand above.
    // The answer is ignored: the fight starts even when nothing could be handed over.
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

void SceneLoader::AddCleanUpListener(SceneCleanUpListener* listener) {
    if (listener == nullptr) return;
    if (std::find(cleanUpListeners.begin(), cleanUpListeners.end(), listener) != cleanUpListeners.end()) return;
    cleanUpListeners.push_back(listener);
}

void SceneLoader::RemoveCleanUpListener(SceneCleanUpListener* listener) {
    // An unregistered or null listener matches nothing and changes nothing.
    std::erase(cleanUpListeners, listener);
}

void SceneLoader::CleanUp() {
    // A copy: a listener may go away while it is told.
    const std::vector<SceneCleanUpListener*> listeners = cleanUpListeners;
    for (SceneCleanUpListener* listener : listeners) listener->OnSceneCleanUp();
    // Has to come after the listeners, or pictures they still hold would count as used and stay in
    // memory.
    engine::Assets::UnloadUnused();
}

}  // namespace game
