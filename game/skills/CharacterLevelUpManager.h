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
    X(Reward, 0) X(UnlockSkillLocations, 1) X(AutomaticHealAtCamp1, 2) X(UnlockAngelOfDeath, 3)          \
    X(UpgradeCampEat1, 5) X(RingSlot1, 6) X(IncreaseHealAoD1, 7) X(Potion1, 8) X(MaxHP1, 9)              \
    X(MaxHP2, 10) X(MaxHP3, 11) X(UpgradeMoneyFromCamp1, 12) X(AutomaticHealAtCamp2, 13)                 \
    X(AmuletSlot1, 14) X(IncreaseChanceAoD1, 15) X(CampsGiveMoreXP, 16) X(UnlockSmithLocation, 17)       \
    X(UpgradeCampEat2, 18) X(Potion2, 19) X(UnlockRefillPotionLocation, 20)                              \
    X(FullRestorationLocation, 21) X(InstantLevelUpLocation, 22) X(BountyChestChance, 23)                \
    X(HealAtLevelUp, 24) X(RageToXpLocation, 25) X(UnlockHelmet, 26) X(UnlockShield, 27)                 \
    X(EnemyDropMoreGold1, 29) X(MaxHP4, 30) X(MaxHP5, 31) X(MaxHP6, 32) X(MaxHP7, 33) X(RingSlot2, 34)   \
    X(Potion3, 35) X(MaxHP8, 37) X(MaxHP9, 38) X(MaxHP10, 39) X(MaxHP11, 40) X(EnemyDropMoreGold2, 42)   \
    X(HealAtLevelUp2, 45) X(IncreaseHealAoD2, 46) X(UpgradeMoneyFromCamp2, 47)                           \
    X(BetterBrewingPotion1, 48) X(BetterBrewingPotion2, 49) X(BetterBrewingPotion3, 50)                  \
    X(UpgradeCampEat3, 54) X(EnemyDropMoreGold3, 55) X(UpgradeBountyChest1, 57)                          \
    X(UpgradeBountyChest2, 58) X(UpgradeBountyChest3, 59) X(UpgradeCampEat4, 62) X(UpgradeCampEat5, 63)  \
    X(UpgradeCampEat6, 64) X(MaxHP12, 65) X(MakeShrineMoreCommon, 66) X(UpgradeMoneyFromCamp3, 68)       \
    X(UpgradeMoneyFromCamp4, 69) X(MaxHP13, 70) X(MaxHP14, 71) X(MaxHP15, 72) X(MaxHP16, 73)             \
    X(MaxHP17, 74) X(MaxHP18, 75) X(MaxHP19, 76) X(MaxHP20, 77) X(HealAtLevelUp3, 78)                    \
    X(HealAtLevelUp4, 79) X(HealAtLevelUp5, 80) X(HealAtLevelUp6, 81) X(AutomaticHealAtCamp3, 82)        \
    X(AutomaticHealAtCamp4, 83) X(AutomaticHealAtCamp5, 84) X(Potion4, 86) X(Potion5, 87)                \
    X(UpgradeCampEat7, 88) X(UpgradeCampEat8, 89) X(UpgradeBountyChest4, 98) X(UpgradeBountyChest5, 99)  \
    X(IncreaseHealAoD3, 100) X(IncreaseHealAoD4, 101) X(UpgradeMoneyFromCamp5, 102)                      \
    X(UpgradeMoneyFromCamp6, 103) X(EnemyDropMoreGold4, 104) X(BountyChestChance2, 105)                  \
    X(IncreaseChanceAoD2, 106) X(MakeShrineMoreCommon2, 112) X(FullRestorationChance, 114)               \
    X(ExperinceShrinesMoreCommon, 115) X(SkillPoint, 119) X(CauldronMoreCommon1, 120)                    \
    X(CauldronMoreCommon2, 121) X(InstantLevelUpMoreCommon1, 122) X(InstantLevelUpMoreCommon2, 123)      \
    X(FullRestorationChance2, 124) X(ExperinceShrinesMoreCommon2, 125) X(AutomaticHealAtCamp6, 126)      \
    X(AutomaticHealAtCamp7, 127) X(AutomaticHealAtCamp8, 128) X(CampsGiveMoreXP2, 129)                   \
    X(HealAtLevelUp7, 132) X(IncreaseHealAoD5, 137) X(UnlockBountyChests, 138) X(GoldenEnemy, 139)       \
    X(GoldenEnemyMoreCommon1, 140) X(GoldenEnemyMoreCommon2, 141) X(MaxHP21, 145)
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
