// The start-up's wiring of the seams through which the lower folders ask the game above them:
// the clock's pause handling, the world ambience's harp, the hero's services.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/MusicHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle/PauseGame.h"
#include "game/common/TextExtensions.h"
#include "game/common/TimeHandler.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/LoreClickableManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/pvp/ServerManager.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/balancing/SkillID.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/InstallSeams.h"
#include "game/startup/StartupGame.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "game/meta/BreweryManager.h"
#include "game/world/GameInitializer.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

// The text helpers below the skills know a skill's rarity by number.
static_assert(static_cast<int>(SkillRarity::Common) == SkillRarityNumbers::Common);
static_assert(static_cast<int>(SkillRarity::Rare) == SkillRarityNumbers::Rare);
static_assert(static_cast<int>(SkillRarity::Epic) == SkillRarityNumbers::Epic);

void ConnectClock() {
    TimeHandlerHooks& clock = TimeHandler::Hooks();
    clock.PausedTimeFactor = [] { return PauseGame::IsGamePaused ? PauseGame::PauseGameModifer : 1.0f; };
    clock.RequestServerTime = [] { return ServerManager::Instance().GetServerTime(); };
    clock.FinishSaving = [] { SaveHandler::Instance().WaitForWrites(); };
    clock.SyncToCloud = [] { SaveHandler::Instance().SyncToCloud(); };
    clock.ReloadAllAds = [] { AdsManager::Instance().ReloadAllAds(); };
    clock.ShowTempSplash = [] {
        if (auto* hud = WorldHUD::Instance()) hud->ShowTempSplash();
    };
    clock.HideTempSplash = [] {
        if (auto* hud = WorldHUD::Instance()) hud->HideTempSplash();
    };
    clock.ShowCouldNotConnect = [] { DialogBoxHelper::CreateCouldNotConnectToInternet(); };
}

void ConnectAmbience() {
    MusicHandler::HarpEarned = [] {
        if (Party::Instance().GetCurrentHardMode(LocationID::None) != 0) return false;
        const LoreClickableManager* lore = LoreClickableManager::Instance();
        return lore && lore->HasUnlockedAllLoreForMusic();
    };
}

// Everything the profile, the hero and the items ask of the folders above them, wherever the
// answer exists; the hero battle character answers the skill counters, halting counters and
// potion slots.
void ConnectHeroServices() {
    HeroServices& services = HeroServices::Get();
    AchievementManager& achievements = AchievementManager::Instance();
    services.AddGetGoldProgress = [&achievements](int amount) { achievements.AddGetGoldProgress(amount); };
    services.AddSpendGoldProgress = [&achievements](int cost) { achievements.AddSpendGoldProgress(cost); };
    services.AddPremiumProgress = [&achievements](int cost) { achievements.AddPremiumProgress(cost); };
    services.AddTryDifferentSkillsProgress = [&achievements] { achievements.AddTryDifferentSkillsProgress(); };
    // The contract draw leaves the free gift's contract out while the gift cannot be taken.
    achievements.CanCollectFreeGift = [] { return IAPManager::Instance().CanCollectFreeIAP(); };

    AnalyticsManager::InstallHeroServices();
    BattleCharacter::InstallServices();

    // Asked only while the loaded scene has a world HUD.
    const auto withHud = [](auto act) {
        return [act](auto... args) {
            if (WorldHUD* hud = WorldHUD::Instance()) act(*hud, args...);
        };
    };
    services.IsWorldHudShown = [] { return WorldHUD::Instance() != nullptr; };
    services.SetGoldLabel = withHud([](WorldHUD& hud) { hud.SetGoldLabel(); });
    services.SetRubyLabel = withHud([](WorldHUD& hud) { hud.SetRubyLabel(); });
    services.AddGoldJustCollected = withHud([](WorldHUD& hud, int amount) { hud.AddGoldJustCollected(amount); });
    services.AddRubiesJustCollected =
        withHud([](WorldHUD& hud, int amount) { hud.AddRubiesJustCollected(amount); });

    services.GetPotionUnlockCount = [] { return CharacterLevelUpManager::GetPotionUnlockCount(); };
    services.GetNonRewardUnlockCosts = [] { return CharacterLevelUpManager::GetNonRewardUnlockCosts(); };
    services.IsItemFromLevelup = [](int seed) { return CharacterLevelUpManager::IsItemFromLevelup(seed); };

    // Without the world map to fade (another scene), the world reloads at once.
    services.FadeToDarkAndThenFadeToLight = [](std::function<void()> atDark) {
        if (WorldMovement* movement = WorldMovement::Instance()) {
            movement->FadeToDarkAndThenFadeToLight(std::move(atDark));
        } else if (atDark) {
            atDark();
        }
    };
    services.LoadWorldScene = [](bool comingFromFightScene) { SceneLoader::LoadWorldScene(comingFromFightScene); };
}

}  // namespace

void StartupGame::ConnectServices() {
    InstallSeams();
    ConnectClock();
    ConnectAmbience();
    ConnectHeroServices();
}

}  // namespace game
