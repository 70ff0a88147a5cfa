#pragma once
// The account-level unlock tree as the rest of the game asks it: the catalogue read from
// "levelupdata" and the queries over it and the profile's purchases. Without a catalogue nothing
// bought has a value and nothing gated by the hero's level is open.
#include <vector>

#include "engine/core/Enum.h"
#include "game/common/CSVReader.h"

namespace game {

// Stored by number in the save's list of bought unlocks: never renumber.
// clang-format off
#define ASHROAD_LEVEL_UNLOCK_ID_LIST(X)                                                                  \
    X(Reward, 0) X(UnlockSkillLocations) X(AutomaticHealAtCamp1) X(UnlockAngelOfDeath)                   \
    X(UnlockMoneyFromCamps) X(UpgradeCampEat1) X(RingSlot1) X(IncreaseHealAoD1) X(Potion1) X(MaxHP1)     \
    X(MaxHP2) X(MaxHP3) X(UpgradeMoneyFromCamp1) X(AutomaticHealAtCamp2) X(AmuletSlot1)                  \
    X(IncreaseChanceAoD1) X(CampsGiveMoreXP) X(UnlockSmithLocation) X(UpgradeCampEat2) X(Potion2)        \
    X(UnlockRefillPotionLocation) X(FullRestorationLocation) X(InstantLevelUpLocation)                   \
    X(BountyChestChance) X(HealAtLevelUp) X(RageToXpLocation) X(UnlockHelmet) X(UnlockShield)            \
    X(HealingFountain1) X(EnemyDropMoreGold1) X(MaxHP4) X(MaxHP5) X(MaxHP6) X(MaxHP7) X(RingSlot2)       \
    X(Potion3) X(HealingFountain2) X(MaxHP8) X(MaxHP9) X(MaxHP10) X(MaxHP11) X(SmithUpgrade1)            \
    X(EnemyDropMoreGold2) X(PotionRefillLocationUpgrade1) X(CauldronHealIfPotionsFull) X(HealAtLevelUp2) \
    X(IncreaseHealAoD2) X(UpgradeMoneyFromCamp2) X(BetterBrewingPotion1) X(BetterBrewingPotion2)         \
    X(BetterBrewingPotion3) X(UpgradeSkillShrine1) X(HealingFountain3) X(CauldronUpgradesPotion)         \
    X(UpgradeCampEat3) X(EnemyDropMoreGold3) X(SmithUpgrade2) X(UpgradeBountyChest1)                     \
    X(UpgradeBountyChest2) X(UpgradeBountyChest3) X(HealingFountain4) X(HealingFountain5)                \
    X(UpgradeCampEat4) X(UpgradeCampEat5) X(UpgradeCampEat6) X(MaxHP12) X(MakeShrineMoreCommon)          \
    X(HealingFountain6) X(UpgradeMoneyFromCamp3) X(UpgradeMoneyFromCamp4) X(MaxHP13) X(MaxHP14)          \
    X(MaxHP15) X(MaxHP16) X(MaxHP17) X(MaxHP18) X(MaxHP19) X(MaxHP20) X(HealAtLevelUp3)                  \
    X(HealAtLevelUp4) X(HealAtLevelUp5) X(HealAtLevelUp6) X(AutomaticHealAtCamp3)                        \
    X(AutomaticHealAtCamp4) X(AutomaticHealAtCamp5) X(LootChestContainsRubies) X(Potion4) X(Potion5)     \
    X(UpgradeCampEat7) X(UpgradeCampEat8) X(UpgradeCampEat9) X(UpgradeCampEat10) X(SmithUpgrade3)        \
    X(SmithUpgrade4) X(SmithUpgrade5) X(HealingFountain7) X(HealingFountain8) X(HealingFountain9)        \
    X(UpgradeBountyChest4) X(UpgradeBountyChest5) X(IncreaseHealAoD3) X(IncreaseHealAoD4)                \
    X(UpgradeMoneyFromCamp5) X(UpgradeMoneyFromCamp6) X(EnemyDropMoreGold4) X(BountyChestChance2)        \
    X(IncreaseChanceAoD2) X(UpgradeSkillShrine2) X(UpgradeSkillShrineEpic1) X(UpgradeSkillShrineEpic2)   \
    X(BetterNonBrewable) X(FullRestoriationShrineRepairs) X(MakeShrineMoreCommon2)                       \
    X(InstantLevelUpHeals1) X(FullRestorationChance) X(ExperinceShrinesMoreCommon)                       \
    X(IncreaseBonusFromExperinceShrines) X(MoreGoldLootChests1) X(MoreGoldLootChests2) X(SkillPoint)     \
    X(CauldronMoreCommon1) X(CauldronMoreCommon2) X(InstantLevelUpMoreCommon1)                           \
    X(InstantLevelUpMoreCommon2) X(FullRestorationChance2) X(ExperinceShrinesMoreCommon2)                \
    X(AutomaticHealAtCamp6) X(AutomaticHealAtCamp7) X(AutomaticHealAtCamp8) X(CampsGiveMoreXP2)          \
    X(PotionRefillLocationUpgrade2) X(HealingFountain10) X(HealAtLevelUp7) X(InstantLevelUpHeals2)       \
    X(InstantLevelUpHeals3) X(InstantLevelUpHeals4) X(SmithUpgrade6) X(IncreaseHealAoD5)                 \
    X(UnlockBountyChests) X(GoldenEnemy) X(GoldenEnemyMoreCommon1) X(GoldenEnemyMoreCommon2)             \
    X(GoldenEnemyMoreGold1) X(GoldenEnemyMoreGold2) X(SmithUpgrade7) X(MaxHP21) X(GoldenEnemyMoreGold3)
// clang-format on
ASHROAD_ENUM(LevelUnlockID, int, ASHROAD_LEVEL_UNLOCK_ID_LIST)
#undef ASHROAD_LEVEL_UNLOCK_ID_LIST

// One entry of the unlock catalogue.
struct LevelUnlock {
    LevelUnlockID ID = LevelUnlockID::Reward;
    int CostToUnlock = 0;  // skill points
    float Value = 0.0f;
    int UnlocksAtLevel = 0;
};

class CharacterLevelUpManager {
public:
    // Reads the catalogue entries of "levelupdata": an entry with a cost is bought in the tree,
    // one without opens at its level. The level rewards come with the unlock tree itself.
    static void Init(const BalancingTable& rows);
    // Reward and the three better-brewing entries open with the hero's level (at least the entry's
    // UnlocksAtLevel); SkillPoint never; every other entry once bought in the tree.
    static bool IsUnlocked(LevelUnlockID id);
    // The entry's Value when bought in the tree, else defaultValue. Callers truncate it where they
    // add it to a whole number.
    static float GetValue(LevelUnlockID id, float defaultValue);
    // Any of Potion1 .. Potion5 is unlocked.
    static bool HasUnlockedAnyPotion();

    // The catalogue entries, in catalogue order; tests add entries directly.
    static void AddLevelUnlock(const LevelUnlock& entry);
    static const LevelUnlock* FindLevelUnlock(LevelUnlockID id);
    static void ResetForTests();

private:
    static inline std::vector<LevelUnlock> levelUnlocks;
};

}  // namespace game
