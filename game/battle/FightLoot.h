#pragma once
// The fight's loot as the battle and the skills drop it: what a killed enemy leaves, and gold and
// rage orbs spilled on the road. The level's loot manager (game/levels/LootManager) implements
// it; the fight reaches it through Battlefield::Loot().
#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"

namespace game {

class Enemy;

class FightLoot {
public:
    virtual ~FightLoot() = default;

    // The enemy died: its gold, rubies, rage, card pieces and the kill's counters.
    virtual void EnemyKilled(Enemy& enemy, DamageResult& damageResult) = 0;
    // Gold orbs at a world position (a chest's spill bursts higher).
    virtual void GenerateGoldInScene(int amount, bool isChest, float x, float y) = 0;
    virtual void GenerateGoldInSceneInFrontOfHero(int amount, bool isChest, float distanceInFront) = 0;
    // Rage orbs at a world position.
    virtual void GenerateXpInScene(int amount, engine::Vec3 position) = 0;
};

}  // namespace game
