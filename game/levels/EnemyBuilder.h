#pragma once
// One row of "enemydata": an enemy kind's level, stats, attack timing and behaviour flags. Level
// building copies these values onto every enemy it spawns of the kind. Never changed once read.
#include "game/balancing/EnemyPrefab.h"
#include "game/levels/EnemyType.h"
#include "game/audio/AudioClipID.h"

namespace game {

struct EnemyBuilder {
    int Level = 0;
    EnemyPrefab PrefabName = EnemyPrefab::None;
    int MaxHP = 0;
    int MinDamage = 0;
    int MaxDamage = 0;
    float StartAttackRate = 0.0f;
    float MinContinuesAttackRate = 0.0f;
    float MaxContinuesAttackRate = 0.0f;
    bool IsBoss = false;
    bool IsRanged = false;
    bool IsPureCaster = false;
    bool DisablePvP = false;
    game::EnemyType EnemyType = game::EnemyType::Standard;
    int ArrowsPerAttack = 0;
    int CastValue = 0;
    bool IsArmorPiercer = false;
    bool UsePrepareAnimaton = false;
    bool ShouldEmote = false;
    game::GettingHitSoundType GettingHitSoundType = game::GettingHitSoundType::None;

    EnemyBuilder() = default;
    // The arguments in the table's reading order, which differs from the field order.
    EnemyBuilder(int level, EnemyPrefab prefabName, int maxHP, int minDamage, int maxDamage, bool isRanged,
                 bool isBoss, float startAttackRate, float minContinuesAttackRate, float maxContinuesAttackRate,
                 game::EnemyType enemyType, int arrowsPerAttack, int castValue, bool isPureCaster,
                 bool isArmorPiercer, bool usePrepareAnimaton, bool disablePvP,
                 game::GettingHitSoundType gettingHitSoundType, bool shouldEmote)
        : Level(level),
          PrefabName(prefabName),
          MaxHP(maxHP),
          MinDamage(minDamage),
          MaxDamage(maxDamage),
          StartAttackRate(startAttackRate),
          MinContinuesAttackRate(minContinuesAttackRate),
          MaxContinuesAttackRate(maxContinuesAttackRate),
          IsBoss(isBoss),
          IsRanged(isRanged),
          IsPureCaster(isPureCaster),
          DisablePvP(disablePvP),
          EnemyType(enemyType),
          ArrowsPerAttack(arrowsPerAttack),
          CastValue(castValue),
          IsArmorPiercer(isArmorPiercer),
          UsePrepareAnimaton(usePrepareAnimaton),
          ShouldEmote(shouldEmote),
          GettingHitSoundType(gettingHitSoundType) {}

    bool operator==(const EnemyBuilder&) const = default;
};

}  // namespace game
