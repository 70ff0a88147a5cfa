#include "game/startup/ProcessState.h"

#include "game/battle_ui/PauseGame.h"
#include "game/startup/DataBetweenScenes.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/RemoteConfigValues.h"
#include "game/startup/SceneLoader.h"
#include "game/audio/SoundSettings.h"
#include "game/startup/StartupGame.h"
#include "game/hero/CloudManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/BreweryManager.h"
#include "game/meta/Shop.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/skills/CharacterLevelUpManager.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillServices.h"

namespace game {

void ResetProcessStateForTests() {
    StartupGame::ResetForTests();
    RemoteConfigHandler::remoteConfigFetched = false;
    RemoteConfigValues::Instance().ResetForTests();
    LocalizationManager::Instance().ResetForTests();
    SceneLoader::CurrentScene = CurrentScene::WorldScene;
    DataBetweenScenes::Reset();
    DataBetweenScenes::SetCurrentWorld(WorldID::World1);
    PauseGame::IsGamePaused = false;
    SoundSettings::IsSFXMuted = false;
    SoundSettings::IsAmbientMuted = false;
    HeroServices::Reset();
    GameBalancer::ResetForTests();
    CharacterLevelUpManager::ResetForTests();
    SkillFactory::ResetForTests();
    SkillServices::Reset();
    ItemSeedController::ResetForTests();
    ItemsNameFactory::ResetForTests();
    ItemsFactory::ResetForTests();
    SetItemsFactory::ResetForTests();
    CapeFactory::ResetForTests();
    EnemyFactory::ResetForTests();
    Party::Instance().ResetForTests();
    SaveHandler::Instance().ResetForTests();
    CloudManager::Instance().ResetForTests();
    AchievementManager::Instance().ResetForTests();
    BreweryManager::Instance().ResetForTests();
    Shop::Instance().ResetForTests();
    BlackMarketManager::Instance().ResetForTests();
    PvPSeasonChest::Instance().ResetForTests();
    IAPManager::Instance().ResetForTests();
    IAPPurchaseHistoryManager::Instance().ResetForTests();
    IAPRotationManager::Instance().ResetForTests();
    AdsManager::Instance().ResetSavedDataForTests();
}

}  // namespace game
