#pragma once
// The enemy kinds. A value's name is also the name of the kind's enemy template and its key in
// "enemydata"; None (-1) is a placeholder in template lists and has no row.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_ENEMY_PREFAB_LIST(X) \
    X(None, -1) X(StandardSoldier1, 0) X(StandardSoldier2) X(StandardSoldier3) X(StandardSoldier4) \
    X(StandardSoldier5) X(StandardSoldier6) X(Archer1) X(Archer2) X(Archer3) X(Archer4) X(Boss1) \
    X(OrientalArcher1) X(OrientalArcher2) X(OrientalSoldier1) X(OrientalSoldier2) \
    X(OrientalSoldier3) X(OrientalSoldier4) X(Giant1) X(Giant2) X(Giant3) X(GiantBoss) \
    X(StandardZombie1) X(StandardZombie2) X(StandardZombie3) X(StandardZombie4) X(StandardZombie5) \
    X(StandardZombie6) X(HealerZombie1) X(HealerZombie2) X(RangedZombie1) X(RangedZombie2) \
    X(AggresiveZombie1) X(AggresiveZombie2) X(AggresiveZombie3) X(OrientalBoss1) \
    X(OrientalSoldier5) X(OrientalArcher3) X(MountainStandard1) X(MountainStandard2) \
    X(MountainStandard3) X(MountainStandard4) X(MountainStandard5) X(MountainArcher1) \
    X(MountainArcher2) X(MountainArmorPiercer1) X(MountainArmorPiercer2) X(MountainBrother1) \
    X(MountainBrother2) X(MountainBrother3) X(MountainBigBlocker) X(MountainArmorPiercer3) \
    X(SkeletonSoldier1) X(SkeletonSoldier2) X(SkeletonSoldier3) X(SkeletonSoldier4) \
    X(SkeletonSoldier5) X(SkeletonSoldier6) X(SkeletonWitch1) X(SkeletonWitch2) X(SkeletonArcher1) \
    X(SkeletonArcher2) X(SkeletonExploding1) X(SkeletonExploding2) X(SnowSoldier1) X(SnowSoldier2) \
    X(SnowSoldier3) X(SnowSoldier4) X(SnowSoldier5) X(SnowArcher1) X(SnowArcher2) \
    X(SnowBerserker1) X(SnowBerserker2) X(SnowHugeArcher) X(SnowHardStartBoss) X(WorldBoss_Thorn) \
    X(WorldBoss_Hvespa) X(WorldBoss_WitchCanibales) X(WorldBoss_Gorlak) X(WorldBoss_Madstone) \
    X(WorldBoss_Ashen) X(WorldBoss_Ulfgar) X(UnnamedSoldier1) X(UnnamedSoldier2) \
    X(UnnamedSoldier3) X(UnnamedSoldier4) X(UnnamedArcher1) X(UnnamedArcher2) X(UnnamedArcher3) \
    X(InvisibleSoldier1) X(InvisibleSoldier2) X(InvisibleSoldier3) X(InvisibleSoldier4) \
    X(InvisibleArcher1) X(KingsGuard1) X(KingsGuard2) X(KingsGuard3) X(KingsGuard4) X(ThroneBoss) \
    X(Giant4) X(TreasureGuard_1) X(TreasureGuard_2) X(TreasureGuard_3) X(TreasureGuard_4) \
    X(TreasureGuard_5) X(TreasureGuard_6) X(Treasure_Archer_1) X(Treasure_Archer_2) X(Giant1_1) \
    X(Giant1_2) X(Giant1_3) X(TreasureGuard_7)
// clang-format on
ASHROAD_ENUM(EnemyPrefab, int, ASHROAD_ENEMY_PREFAB_LIST)
#undef ASHROAD_ENEMY_PREFAB_LIST

}  // namespace game
