// The start-up's implementations of the interfaces through which the lower folders ask the game
// above them: what the balancing rules read, the clock's pause handling, the world ambience's
// harp, the hero's services, the offers' and the inventory's.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/MusicHandler.h"
#include "game/balancing/BalancingFacts.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Potion.h"
#include "game/battle/SkillChecker.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle/PauseGame.h"
#include "game/common/NotYetBuilt.h"
#include "game/common/TextExtensions.h"
#include "game/gear/ViewItemView.h"
#include "game/common/TimeHandler.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/LoreClickableManager.h"
#include "game/meta/MetaRedDots.h"
#include "game/gear/ViewItemView.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/pvp/ServerManager.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/Level.h"
#include "game/balancing/SkillID.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/InstallSeams.h"
#include "game/world/InventoryServices.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/world/RedDot.h"
#include "game/startup/StartupGame.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "game/meta/BreweryManager.h"
#include "game/skills/SkillFactory.h"
#include "game/world/GameInitializer.h"
#include "game/world/InventoryServices.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

// The text helpers below the skills know a skill's rarity by number.
static_assert(static_cast<int>(SkillRarity::Common) == SkillRarityNumbers::Common);
// The build stops here if either side is renumbered, instead of the text helpers quietly taking
// one rarity for another.
static_assert(static_cast<int>(SkillRarity::Rare) == SkillRarityNumbers::Rare);
static_assert(static_cast<int>(SkillRarity::Epic) == SkillRarityNumbers::Epic);

// What the balancing rules read: the profile, the hero, the unlock tree, the running fight and
// the item factories.
class StartupBalancingFacts final : public BalancingFacts {
public:
    // These answers come from the profile itself; the ones further down go through its hero
    // character or other systems. Nothing is cached, so each question sees the state of that
    // moment.
    int CurrentHardMode(LocationID location) override { return Profile().GetCurrentHardMode(location); }
    int LevelLocationCount(LevelLocationType type) override { return Profile().GetLevelLocationCount(type); }
    int TimesOpenedChest(ChestViewChestType type) override { return Profile().GetTimesOpenedChest(type); }
    int ProfileCreateDateHash() override { return Profile().LocalCreateDate.GetHashCode(); }
    int NumberOfTriesLevel(LocationID location) override { return Profile().GetNumberOfTriesLevel(location); }
    int Trophies() override { return Profile().GetTrophies(); }

    bool HasFinishedMission(LocationID location) override { return Hero().HasFinishedMission(location); }
    float HeroItemBonus(ItemBonusType type) override {
        const Character& hero = Hero();
        // The bonus manager belongs to the hero and still takes the hero as an argument, so both
        // must come from the same character, as they do here.
        return hero.itemBonusManager.GetItemBonusValue(type, hero);
    }
    int HeroTotalArmorValue() override { return Hero().equipment.GetTotalArmorValue(); }
    // Answers -1 when the hero has no item of the category, which keeps "none" apart from an item
    // at level 0. With items of that category at levels 4 and 7 the answer is 7. Empty entries in
    // the equipment are skipped.
    int HighestHeroItemLevel(ItemCategory category) override {
        int highest = -1;
        for (const ItemPtr& item : Hero().equipment.GetAllItems()) {
            if (item && item->ItemCategory == category) highest = std::max(highest, item->ItemLevel);
        }
        return highest;
    }

    bool IsUnlocked(LevelUnlockID id) override { return CharacterLevelUpManager::IsUnlocked(id); }
    float UnlockValue(LevelUnlockID id) override { return CharacterLevelUpManager::GetValue(id, 0.0f); }
    bool HasUnlockedAnyPotion() override { return CharacterLevelUpManager::HasUnlockedAnyPotion(); }

    // Null outside a fight, and also when the battlefield holds no active level, so a caller must
    // check the answer before reading from it.
    const LevelKind* ActiveLevel() override {
        const Battlefield* fight = Battlefield::Instance();
        return fight != nullptr ? fight->ActiveLevel.Get() : nullptr;
    }
    bool HasSkill(SkillID id) override { return SkillChecker::HasSkill(id); }
    float SkillValue(SkillID id) override { return SkillChecker::GetSkillValue(id, nullptr, 0.0f); }

    ItemPtr CreateChestItem(int level, ItemCategory category, ItemRarity rarity, int seed) override {
        // The factory raises rare and epic items again, so the item ends at the chosen level.
        if (rarity == ItemRarity::Epic) level -= ItemsFactory::EpicItemLevelIncrease;
        // The two tests exclude each other, so at most one raise is taken off, and any other
        // rarity keeps the level as given. If the rare raise were 2, for example, a rare item
        // wanted at level 20 would be ordered at 18. The chest's seed is not used directly:
        // CreateSeed first combines it with the category.
        if (rarity == ItemRarity::Rare) level -= ItemsFactory::RareItemLevelIncrease;
        return ItemsFactory::CreateNewItem(level, category, rarity, ItemSeedController::CreateSeed(category, seed), 0);
    }
    ItemPtr RandomNonOwnedSetItem(int seed) override { return SetItemsFactory::GetRandomNonOwnedSetItem(seed); }
    // Reads through the pointer without a check, so the item must not be null, unlike the entries
    // HighestHeroItemLevel goes through.
    ItemCategory CategoryOf(const ItemPtr& item) override { return item->ItemCategory; }
    int MaxBaseLevelForItems() override { return ItemsFactory::MaxBaseLevelForItems; }

private:
    // Both helpers look the profile up on every call instead of keeping a reference, so this
    // object holds no state of its own and a changed hero is seen by the next question.
    static Party& Profile() { return Party::Instance(); }
    static Character& Hero() { return Party::Instance().GetHeroCharacter(); }
};

// The clock's pause handling: the level-up pause, the game server's time, the saves, the adverts
// and the world HUD's splash cover.
class StartupClock final : public TimeHandlerServices {
public:
    // 1 is the neutral factor while the game runs; during a pause PauseGame's own modifier takes
    // its place, so the speed of paused time is set there and not here.
    float PausedTimeFactor() override { return PauseGame::IsGamePaused ? PauseGame::PauseGameModifer : 1.0f; }
    // The time arrives through the task, not on return, so the caller has to wait for it or
    // continue from it.
    platform::Task<std::string> RequestServerTime() override { return ServerManager::Instance().GetServerTime(); }
    void FinishSaving() override { SaveHandler::Instance().WaitForWrites(); }
    void SyncToCloud() override { SaveHandler::Instance().SyncToCloud(); }
    void ReloadAllAds() override { AdsManager::Instance().ReloadAllAds(); }
    void ShowTempSplash() override {
        // Showing and hiding each look the HUD up again, because the scene may have changed
        // between the two calls. In a scene without a world HUD both do nothing.
        if (auto* hud = WorldHUD::Instance()) hud->ShowTempSplash();
    }
    void HideTempSplash() override {
        if (auto* hud = WorldHUD::Instance()) hud->HideTempSplash();
    }
    void ShowCouldNotConnect() override { DialogBoxHelper::CreateCouldNotConnectToInternet(); }
};

// Decides whether the harp joins the world ambience: the profile must be outside hard mode and all
// the lore that counts for the music must be unlocked.
class StartupAmbience final : public MusicHandlerServices {
public:
    bool HarpEarned() override {
        // 0 is normal mode: ScriptedRun loads 0 for a normal mission and 1 for its hard-mode copy.
        // In hard mode the answer is false before the lore is looked at.
        if (Party::Instance().GetCurrentHardMode(LocationID::None) != 0) return false;
        const LoreClickableManager* lore = LoreClickableManager::Instance();
        // Without a lore manager the harp counts as not earned, so the answer can change once one
        // exists.
        return lore && lore->HasUnlockedAllLoreForMusic();
    }
};

// Everything the profile, the hero and the items ask of the folders above them, wherever the
// answer exists; the hero battle character answers the skill counters, halting counters and
// potion slots.
class StartupHeroServices final : public HeroServices {
public:
    void AddGetGoldProgress(int amount) override { AchievementManager::Instance().AddGetGoldProgress(amount); }
    void AddSpendGoldProgress(int cost) override { AchievementManager::Instance().AddSpendGoldProgress(cost); }
    void AddPremiumProgress(int cost) override { AchievementManager::Instance().AddPremiumProgress(cost); }
    void AddTryDifferentSkillsProgress() override { AchievementManager::Instance().AddTryDifferentSkillsProgress(); }

    void TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost) override {
        AnalyticsManager::Instance().TrackPremiumCurrencySpend(view, spentOn, cost);
    }
    // Despite its name this asks nothing: it reports the level to the analytics and returns no
    // answer.
    void HasTriedLevel(LocationID id) override { AnalyticsManager::Instance().HasTriedLevel(id); }
    void StartAttemptLevel(LocationID id) override { AnalyticsManager::Instance().StartAttemptLevel(id); }
    void LevelUp(int levelUpTo) override { AnalyticsManager::Instance().LevelUp(levelUpTo); }
    void SendFinishGameStats() override { AnalyticsManager::Instance().SendFinishGameStats(); }

    // Asked only while the loaded scene has a world HUD.
    bool IsWorldHudShown() override { return WorldHUD::Instance() != nullptr; }
    // The four currency calls reach the HUD only while one exists. An amount passed to
    // AddGoldJustCollected or AddRubiesJustCollected without a HUD is dropped here, not kept for a
    // later one.
    void SetGoldLabel() override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->SetGoldLabel();
    }
    void AddGoldJustCollected(int amount) override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->AddGoldJustCollected(amount);
    }
    void SetRubyLabel() override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->SetRubyLabel();
    }
    void AddRubiesJustCollected(int amount) override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->AddRubiesJustCollected(amount);
    }

    int GetPotionUnlockCount() override { return CharacterLevelUpManager::GetPotionUnlockCount(); }
    std::vector<std::pair<LevelUnlockID, int>> GetNonRewardUnlockCosts() override {
        return CharacterLevelUpManager::GetNonRewardUnlockCosts();
    }
    bool IsItemFromLevelup(int itemSeedNumber) override {
        return CharacterLevelUpManager::IsItemFromLevelup(itemSeedNumber);
    }

    void IncreaseCountIfPlayerHasIt(SkillID skill) override { SkillChecker::IncreaseCountIfPlayerHasIt(skill); }
    void ResetCountIfPlayerHasIt(SkillID skill) override { SkillChecker::ResetCountIfPlayerHasIt(skill); }
    void ResetHaltingCounters() override { BattleCharacter::ResetHeroHaltingCounters(); }
    void CountAttackSinceHalting() override { BattleCharacter::CountHeroAttackSinceHalting(); }
    // Each call makes a new slot and hands its ownership to the caller; nothing here keeps a
    // reference to it.
    std::shared_ptr<PotionSlot> CreatePotionSlot() override { return std::make_shared<PotionSlot>(); }

    // Without the world map to fade (another scene), the world reloads at once.
    void FadeToDarkAndThenFadeToLight(std::function<void()> atDark) override {
        // The callback is moved into the world movement, which then decides when to run it, so
        // atDark must not be used after this call in this branch.
        if (WorldMovement* movement = WorldMovement::Instance()) {
            movement->FadeToDarkAndThenFadeToLight(std::move(atDark));
        } else if (atDark) {
            // Runs before this method returns, unlike a fade that takes time, so callers must be
            // ready for the callback to have finished by then. The test before it matters because
            // calling an empty std::function throws.
            atDark();
        }
    }
    void LoadWorldScene(bool comingFromFightScene) override { SceneLoader::LoadWorldScene(comingFromFightScene); }
};

// The offers' reports and views.
class StartupMonetisation final : public MonetisationServices {
public:
    void SetFreeIAPButton() override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->SetFreeIAPButton();
    }
    void AddPurchaseHistory(double dollarCost, bool validated, float localizedPrice, std::string_view currency,
                            std::string_view storeSpecificId, std::string_view receipt) override {
        // A string_view only borrows its text and does not turn into a std::string by itself, so
        // the three texts are copied explicitly for the server manager.
        ServerManager::Instance().AddPurchaseHistory(dollarCost, validated, localizedPrice, std::string(currency),
                                                     std::string(storeSpecificId), std::string(receipt));
    }
    void ShowItem(ItemPtr item) override {
        ViewManagerWorld* views = ViewManagerWorld::Instance();
        // Two things can be absent, the view manager and the item view within it. The conditional
        // keeps GetView from being called on a null manager, and in either case the item is simply
        // not shown.
        if (auto* view = views ? views->GetView<ViewItemView>(ViewType::ViewItem) : nullptr) view->ShowItem(item);
    }
};

// The meta screens' red dots and the new-lore notice, on the world HUD while one is loaded.
class StartupMetaRedDots final : public MetaRedDots {
public:
    // The dots go straight to RedDotManager whether or not a HUD is loaded; only the lore notice
    // below needs one and is dropped without it.
    void CheckDot(RedDotType type) override { RedDotManager::Check(type); }
    void ForceOffDot(RedDotType type) override { RedDotManager::ForceOff(type); }
    void ShowNewLoreNotice() override {
        if (WorldHUD* hud = WorldHUD::Instance()) hud->ShowNewLore();
    }
};

// What the inventory asks of the folders above it. Its red dot call ends in the same
// RedDotManager::ForceOff as StartupMetaRedDots::ForceOffDot, so a change there reaches both.
class StartupInventory final : public InventoryServices {
public:
    void ForceTurnOffRedDot(RedDotType type) override { RedDotManager::ForceOff(type); }
    int GetCurrentCardTier() override { return SkillFactory::GetCurrentCardTier(); }
};

}  // namespace

// Installs one object for each interface. Install receives a bare address, so the objects are
// function statics: they are built on the first call and live until the program ends, where plain
// locals would leave dangling pointers behind. A second call installs the same addresses again.
// This has to run before code uses one of these interfaces. A new service class needs both a
// static object and an Install line here.
void InstallStartupServices() {
    static StartupBalancingFacts balancing;
    static StartupClock clock;
    static StartupAmbience ambience;
    static StartupHeroServices hero;
    static StartupMonetisation monetisation;
    static StartupInventory inventory;
    BalancingFacts::Install(&balancing);
    TimeHandlerServices::Install(&clock);
    MusicHandlerServices::Install(&ambience);
    HeroServices::Install(&hero);
    MonetisationServices::Install(&monetisation);
    InventoryServices::Install(&inventory);
    static StartupMetaRedDots metaRedDots;
    MetaRedDots::Install(&metaRedDots);
}

// Only passes the call on to InstallSeams; InstallStartupServices above is not called from here
// directly.
void StartupGame::ConnectServices() { InstallSeams(); }

}  // namespace game
