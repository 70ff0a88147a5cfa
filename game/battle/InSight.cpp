/*
 * Answers which enemies a skill or hit can reach, as free functions over the current level's
 * EnemyRegistry. The registry is fetched anew on each call, so nothing here outlives a level
 * change. Lists are returned by value, so a caller can walk one while its hits change who is
 * alive; it then has to test each enemy again, as FightController does.
 */
#include "game/battle/InSight.h"

#include <algorithm>

#include "game/battle/Enemy.h"
#include "game/common/ExtensionMethods.h"
#include "game/battle/EnemyRegistry.h"

namespace game::InSight {

// Every answer comes from the level's registry; a scene without one (no level) has no enemies.

std::vector<Enemy*> AllEnemies() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetAllEnemies() : std::vector<Enemy*>{};
}

// Not limited by distance, which is why level-wide hits and stuns start from this one.
std::vector<Enemy*> AllEnemiesAlive() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetAllEnemiesAlive() : std::vector<Enemy*>{};
}

std::vector<Enemy*> Enemies() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetEnemiesWithinDistanceFromCharacter() : std::vector<Enemy*>{};
}

std::vector<Enemy*> EnemiesNotFighting() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetEnemiesWithinDistanceFromCharactarNoAttacking() : std::vector<Enemy*>{};
}

// Null can mean no registry or no enemy near enough; callers treat the two alike.
Enemy* First() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetNextEnemyWithinDistanceFromCharacter() : nullptr;
}

Enemy* NextBehindFrontline() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetNextEnemyBehindFrontline() : nullptr;
}

// An enemy in `exclude` is left out of the draw; an empty list rules nobody out.
Enemy* Random(const std::vector<Enemy*>& exclude) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetRandomEnemyWithinDistance(exclude, false) : nullptr;
}

Enemy* RandomBehindFrontline() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetRandomEnemyWithinDistanceBehindFrontline() : nullptr;
}

std::vector<Enemy*> RandomBehindFrontline(int count) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry != nullptr ? registry->GetRandomEnemiesWithinDistanceBehindFrontline(count) : std::vector<Enemy*>{};
}

}  // namespace game::InSight
