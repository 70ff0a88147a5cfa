#pragma once
// One enemy group of a level template: either an exact list of kinds, or a number of slots drawn
// from a pool of kinds within a level budget, optionally with one kind guaranteed.
#include <vector>

#include "engine/core/Object.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/battle/EntityGroup.h"

namespace game {

class Enemy;

class EnemyGroup : public EntityGroup {
public:
    // Written by the build: the group's index among the level's groups, from 0. Enemies of a
    // group above 0 start hidden until the hero comes near.
    int Order = 0;
    // How many enemy slots a pool draw fills.
    int EligibleGroupLenghtMax = 0;
    // The sum of the drawn enemies' levels may not exceed this.
    int MaxTotalLevel = 0;
    // When not empty the group is exactly this list, in order; None stands for a random kind of
    // forcedPool.
    std::vector<EnemyPrefab> forcedEnemies;
    // The kinds a pool draw chooses from.
    std::vector<EnemyPrefab> forcedPool;
    // The spawned enemies in spawn order (filled by the build).
    std::vector<engine::Ref<Enemy>> entities;
    // When the first entry is a kind, a pool draw holds at least one of it; later entries are
    // ignored.
    std::vector<EnemyPrefab> guranteeEnemyFromPool;

    // Appends the enemy and makes this its group.
    void SetEntityGroup(Enemy* enemy);
    // A new list of the group's enemies whose HP is above 0, in spawn order.
    std::vector<Enemy*> GetAllLivingEntities() const;
};

}  // namespace game
