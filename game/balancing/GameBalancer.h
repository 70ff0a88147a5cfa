#pragma once
// The balancing rules: every question about levels, the hero's numbers, run odds, rewards, unlock
// gates and boss names is answered here from the loaded tables, the profile, the unlock tree and
// the hero's equipment. Besides the two tables it loads at start-up it holds no state; nothing is
// cached between calls.
//
// Two conventions run through the rules:
// - the value of an unlock entry X is CharacterLevelUpManager::GetValue(X, 0): its value when
//   bought in the skill tree, else 0; added to a whole number it is truncated first;
// - an item bonus is the sum over the hero's worn items, in percent.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/balancing/ChestViewChestType.h"
#include "game/balancing/ItemEnums.h"
#include "game/balancing/LevelData.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/PotionType.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/balancing/SkillID.h"
#include "game/views/ViewType.h"

namespace engine {
class Transform;
}

namespace game {

// A road stop to build: the template's name, and the rank its LevelLocation takes once the level
// builder has made it. Templates are shared, so the rank goes to the copy, not to the template.
struct LevelLocationPrefab {
    std::string Name;
    int Rank = 0;
};

class GameBalancer {
public:
    // --- Level kinds and hero progression ---------------------------------------------------
    static constexpr int SkillPointsPerObsidianLevel = 5;
    static constexpr int SkillPointsPerBossLevel = 2;
    static constexpr int StartingHP = 10;
    static constexpr float CriticalHitBaseModifer = 2.0f;
    static constexpr int BaseCriticalChance = 10;
    static constexpr int BaseDodgeChance = 10;
    static constexpr int MaxLevel = 60;
    static constexpr int SkillPointsPerLevel = 4;
    static constexpr int MaxNumberOfCommonSkillsInARow = 5;
    static constexpr float AngelOfDeathBaseHeal = 0.25f;
    static constexpr int MidLevelThresHold = 4;
    static constexpr int HighLevelThreshold = 6;
    // The requirement past the end of the experience curve: no hero gets that far.
    static constexpr int RequirementPastCurve = 1000000000;

    // --- Shop and cards ---------------------------------------------------------------------
    static constexpr int CostToUpgradeCard = 2;
    static constexpr int CostCardOffer = 150;
    static constexpr int CardsFromCardOffer = 80;

    // --- Fights that open the shop tiers ----------------------------------------------------
    static constexpr int UnlockSecondTierShop = 1002;
    static constexpr int UnlockThirdTierShop1 = 1008;
    static constexpr int UnlockThirdTierShop2 = 1012;
    static constexpr int UnlockFourthTierShop = 1020;
    static constexpr int UnlockFifthTierInShop1 = 1030;
    static constexpr int UnlockFifthTierInShop2 = 1034;

    // --- Tables, loaded once by the start-up ------------------------------------------------
    // Fills the level data from "leveldata". A row whose id is already present, or whose
    // "EndChestValue" or "GoldDropOffset" is no plain integer cell, stops the loading there (the
    // rows after it are not loaded) and is logged; false then. Every location id left without a
    // row is logged too: the rules answer neutral values for it.
    static bool LoadLevelData(const BalancingTable& data);
    // Appends each row's "LevelReq" to the experience curve; a cell that is no plain integer
    // stops the loading there (logged, false).
    static bool LoadBalancing(const BalancingTable& data);
    // The loaded rows, by id.
    static const std::map<LocationID, LevelData>& GetLevelData() { return levelData; }
    static const std::vector<int>& GetLevelUpRequirements() { return levelUpReq; }
    // Both tables empty again (tests).
    static void ResetForTests();

    // --- Location ids -----------------------------------------------------------------------
    // The type of the id's row. An id without a row answers the type its range stands for
    // (story, obsidian and hard copies Mission, 2000 Treasure, 3000-3007 PvP), logged once.
    static LevelType GetLevelType(LocationID locationID);
    // The type an id's range stands for; what "leveldata" must say for it.
    static LevelType ExpectedLevelType(LocationID locationID);
    static LocationID FromNormalToHardModeConvert(LocationID locationId);
    static LocationID ConvertFromHardModeToNormal(LocationID locationId);
    // The normal to hard-mode pairs, in their fixed order.
    static const std::vector<std::pair<LocationID, LocationID>>& GetHardModeConverter();
    // The id the world map shows and starts: the hard-mode copy while the profile plays the
    // location in hard mode.
    static LocationID GetLocationID(LocationID ID);
    // The level of the running fight; None outside a fight.
    static LocationID GetActiveLevelId();
    // The row's end-chest gold; 0 for an id without a row (logged once).
    static int GetGoldForEndChest(LocationID locationdID);
    static int GetNextLevelXPRequirement(int currentLevel);
    // The smallest level of at least 1 whose requirement exceeds the experience.
    static int GetLevelFromXP(int xp);

    // --- Hero base values -------------------------------------------------------------------
    static int GetStartingCritChance();
    static int GetStartingDodgeChanceRanged();
    static int GetStartingDodgeChanceMelee();
    static int GetStartingCriticalChanceHardMode(int hardMode);
    static int GetStartingDodgeChanceHardMode(int hardMode);

    // --- Rage and level-ups -----------------------------------------------------------------
    // The rage at which rage level L turns into L + 1.
    static int GetNextRageXPRequirement(int currentLevel);
    static int GetHealAtLevelUp();
    static SkillRarity GetRandomSkillRarity(bool excludeCommonSkills, float extraRareChance,
                                            float extraEpicChance);

    // --- Heals ------------------------------------------------------------------------------
    static int GetHealFromPotion(PotionType potionType);
    static int HealAtCamp();
    static float GetAngelOfDeathHealPercentage();
    // Any fighter with GetMaxHP(): the percentage of it, truncated.
    template <class BattleCharacter>
    static int GetAngelOfDeathHeal(const BattleCharacter& bc) {
        return static_cast<int>(GetAngelOfDeathHealPercentage() * static_cast<float>(bc.GetMaxHP()));
    }

    // --- Growth with level ------------------------------------------------------------------
    // Enlarges the figure with its level; the detectors (when given) keep their size in the world.
    static void SetCharacterTransformSizeIncrease(engine::Transform& transform, engine::Transform* detectors,
                                                  int level);

    // --- Hard mode --------------------------------------------------------------------------
    static float GetEnemyHpBoostInHardMode(int hardMode, LocationID locationID);
    // 0 outside hard mode: callers apply it only in hard mode.
    static float GetEnemyDamageBoostInHardMode(int hardMode, LocationID locationID);
    static int GetEnemyCastValueBoostInHarddMode(int hardMode);
    static float GetFeverDreamXPBonus(int hardMode);
    static float GetFeverDreamGoldBonus(int hardMode);

    // --- Run-generation odds ----------------------------------------------------------------
    static bool CardsAreUnlocked();
    static int ChanceForCardEnemy(int countEnemies);
    static int RollForNumberOfCards();
    static int ChanceForGoldDropEnemy();
    static int GetGoldFromEnemy(int level);
    // Any enemy with an IsBoss flag.
    template <class Enemy>
    static bool RollForGoldenEnemy(const Enemy& enemy) {
        return RollForGoldenEnemy(static_cast<bool>(enemy.IsBoss));
    }
    static bool RollForGoldenEnemy(bool isBoss);
    static float GetChanceForExtraXpOnKill();
    static float GetChanceForSuperExtraXpOnKill();
    // Any road-stop slot with its LevelLocationRank: a name drawn from the list below, and the
    // slot's rank.
    template <class LevelLocationGroup>
    static LevelLocationPrefab GetLevelLocationPrefab(const LevelLocationGroup& llg, int LevelLocationOrderInLevel,
                                                      const LevelKind& level) {
        return {DrawLevelLocationName(LevelLocationOrderInLevel, level), llg.LevelLocationRank};
    }
    static std::string DrawLevelLocationName(int LevelLocationOrderInLevel, const LevelKind& level);
    // The names the stop is drawn from, in order (the first step of GetLevelLocationPrefab).
    static std::vector<std::string> GetLevelLocationDrawList(int LevelLocationOrderInLevel,
                                                             const LevelKind& level);
    static void AddToListDrawList(std::vector<std::string>& names, std::string_view nameOfLevelLocation,
                                  int timesToAdd);
    static bool RollForSecretChestChance(int index, const LevelKind& level);
    static float GetChanceForBountyChest();
    static float GetChanceForAngelOfDeath();
    static float GetSkillShrineChance();
    static float GetChanceRefillPotion();
    static int GetChanceForRageToXpLocation();
    static int GetChanceForFullRestoration();
    static int GetChanceForInstantLevelUpLocation();

    // --- Rewards and economy ----------------------------------------------------------------
    static int GetGoldForBountyChest();
    static int GetChooseHealAtLevelUp();
    static int GetChooseXPAtLevelUp();
    static int GetChooseGoldAtLevelUp();
    // Minutes.
    static double GetPotionCraftingTime(PotionType pt);
    static int GetPotionBrewingSlotCost(int numberOfUnlockedSlots);
    static int GetChestViewChestTypeCost(ChestViewChestType type);
    static std::string GetChestViewChestTypeName(ChestViewChestType type);
    // The three seeds of the next chest of the type, from the profile's creation date and the
    // number of chests of the type opened so far.
    static std::vector<int32_t> GetChestViewChestSeeds(ChestViewChestType type);
    static std::vector<ItemPtr> GetItemForChestViewChest(ChestViewChestType chestViewChestType);
    // Null only for a set piece when the hero owns every one.
    static ItemPtr GetItemForChestInChestView(ItemRarity itemRarity, int seed,
                                              const std::vector<ItemPtr>& itemsForExludingCategory);
    static ItemCategory GetItemCategoryForChestInChestView(int seed,
                                                           const std::vector<ItemCategory>& excludeCategoies);
    static int GetItemLevelForChestInChestView(ItemCategory itemCategory, ItemRarity itemRarity);
    static int GetGoldForWorldInteractableAd(int level);

    // --- Unlock gates -----------------------------------------------------------------------
    static bool IsStoreTier1Unlocked();
    static bool IsStoreTier2Unlocked();
    static bool IsStoreTier3Unlocked();
    static bool IsStoreTier4Unlocked();
    static bool IsStoreTier5Unlocked();
    static bool IsStoreButtonUnlocked();
    static LocationID GetFightThatUnlocksBuilding(ViewType viewType);
    static bool HasFinishedMissionToUnlock(ViewType viewType);
    static ViewType GetBuildingUnlockedByFight(LocationID locationID);
    static bool HasFinishedMissionToUnlockCapeui();
    static bool ShowStartFightView();
    static bool IsBrewingPotionTypeUnlocked(PotionType type);
    static bool IsBountyChestUnlocked();
    static bool CanOpenPvPChest(int numberOfTrophies);

    // --- Bosses and level names -------------------------------------------------------------
    static std::string GetBossName(EnemyPrefab enemyPrefab);
    static std::string GetBossPicture(EnemyPrefab enemyPrefab, bool feathered);
    static EnemyPrefab GetBossFromLocationID(LocationID locationID);
    static int GetNumberofBossesAlive();
    static std::string GetLocationName(LocationID id);
    static std::string GetLevelName(std::string_view localizationID, bool forceEnglish);

private:
    static const LevelData* FindLevelData(LocationID locationID);

    static inline std::map<LocationID, LevelData> levelData;
    static inline std::vector<int> levelUpReq;
    // Ids asked for without a row, each reported once.
    static inline std::set<LocationID> reportedMissing;
};

}  // namespace game
