#pragma once
// One entry of the account-level catalogue: an unlock bought in the skill tree or reached by hero
// level, a fixed level reward (gold, rubies or an item), or the skill-point line shown for every
// level. The world hub shows and sells them; the catalogue builds them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Enum.h"

namespace game {

class Item;

// Stored by number in the save's set of bought unlocks and named in "levelupdata": never
// renumber or rename one.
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

// The kind of a level reward. Item rewards carry their item instead of an amount.
#define ASHROAD_RESOURCE_TYPE_LIST(X) X(Gold, 0) X(Ruby, 1) X(Item, 2)
ASHROAD_ENUM(ResourceType, int, ASHROAD_RESOURCE_TYPE_LIST)
#undef ASHROAD_RESOURCE_TYPE_LIST

// A gold or ruby amount.
struct Resource {
    ResourceType Type = ResourceType::Gold;
    int Amount = 0;

    Resource() = default;
    Resource(ResourceType type, int amount) : Type(type), Amount(amount) {}
    // "General.GoldParameter" or "General.RubyParameter" with the amount; the bare record name for
    // any other type.
    std::string ToString() const;
};

class LevelUnlock {
public:
    // Level of entries that can only be bought with skill points.
    static constexpr int kBoughtOnlyLevel = 999999;
    // Level of the skill-point line.
    static constexpr int kSkillPointLevel = 9999;

    LevelUnlock() = default;
    // A catalogue entry.
    LevelUnlock(LevelUnlockID id, int unlocksAtLevel, bool isBigUnlock, float value, std::string resourceName,
                int costToUnlock);
    // A gold or ruby reward of a level.
    LevelUnlock(int unlocksAtLevel, bool isBigUnlock, ::game::Resource resource);
    // An item reward of a level.
    LevelUnlock(int unlocksAtLevel, bool isBigUnlock, std::shared_ptr<::game::Item> item);
    // The skill-point line: `skillPoints` earned with the level.
    LevelUnlock(int unlocksAtLevel, bool isBigUnlock, int skillPoints);
    // The short form the balancing rules' tests build entries with: id, skill-point cost, value
    // and level.
    LevelUnlock(LevelUnlockID id, int costToUnlock, float value, int unlocksAtLevel)
        : ID(id), UnlocksAtLevel(unlocksAtLevel), Value(value), CostToUnlock(costToUnlock) {}

    // Empty for an item reward; the resource's text for a resource reward; otherwise the
    // translation of "LevelUpHeader." + ResourceName.
    std::string GetName() const;
    // The resource's text for a resource reward; otherwise the translation of "LevelUp." +
    // ResourceName.
    std::string GetDescription() const;
    // GetName with Value as {0}.
    std::string GetNameWithValues() const;
    // Unlocks: the description with its markup coloured and Value as {0}. Item rewards: the
    // item's name in "AfterFight.ItemReward". Resource rewards: the resource's text.
    std::string GetColoredDescriptionWithValues() const;

    LevelUnlockID ID = LevelUnlockID::Reward;
    int UnlocksAtLevel = 0;
    float Value = 0.0f;
    std::string ResourceName;
    bool IsBigUnlock = false;
    bool IsSkillPoint = false;
    int CostToUnlock = 0;
    std::optional<::game::Resource> Resource;
    std::shared_ptr<::game::Item> Item;
};

}  // namespace game
