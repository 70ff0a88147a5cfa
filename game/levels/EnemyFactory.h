#pragma once
// The enemy kinds and their stats, one description per row of "enemydata", read once by the
// start-up. The level builder turns them into enemies; until it exists they are only kept.
#include "game/common/CSVReader.h"

namespace game {

class EnemyFactory {
public:
    // Appends one description per row ("Level", "PrefabName", "HP", "MinDamage", "MaxDamage",
    // "StartAttackRate", "MinContinuesAttackRate", "MaxContinuesAttackRate", "IsRanged", "IsBoss",
    // "EnemyType", "ArrowsPerAttack", "CastValue", "IsPureCaster", "IsArmorPiercer",
    // "UsePrepareAnimaton", "DisablePVP", "GettingHitSoundType", "ShouldEmote").
    static void CreateEnemies(const BalancingTable& rows) {
        enemies.insert(enemies.end(), rows.begin(), rows.end());
    }
    static const BalancingTable& GetEnemies() { return enemies; }

    static void ResetForTests() { enemies.clear(); }

private:
    static inline BalancingTable enemies;
};

}  // namespace game
