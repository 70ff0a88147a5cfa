#include "game/battle/InSight.h"

#include <algorithm>

#include "game/battle/Enemy.h"
#include "game/common/ExtensionMethods.h"
#include "game/levels/LevelController.h"

namespace game::InSight {

// Every answer comes from the level's registry; a scene without one (no level) has no enemies.

std::vector<Enemy*> AllEnemies() {
    std::vector<Enemy*> enemies;
    if (const LevelController* registry = LevelController::Instance()) {
        for (const auto& enemy : registry->enemies) {
            if (Enemy* e = enemy.Get()) enemies.push_back(e);
        }
    }
    return enemies;
}

std::vector<Enemy*> AllEnemiesAlive() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetAllEnemiesAlive() : std::vector<Enemy*>{};
}

std::vector<Enemy*> Enemies() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetEnemiesWithinDistanceFromCharacter() : std::vector<Enemy*>{};
}

std::vector<Enemy*> EnemiesNotFighting() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetEnemiesWithinDistanceFromCharactarNoAttacking() : std::vector<Enemy*>{};
}

Enemy* First() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetNextEnemyWithinDistanceFromCharacter() : nullptr;
}

Enemy* NextBehindFrontline() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetNextEnemyBehindFrontline() : nullptr;
}

Enemy* Random(const std::vector<Enemy*>& exclude) {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetRandomEnemyWithinDistance(exclude) : nullptr;
}

Enemy* RandomBehindFrontline() {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetRandomEnemyWithinDistanceBehindFrontline() : nullptr;
}

std::vector<Enemy*> RandomBehindFrontline(int count) {
    const LevelController* registry = LevelController::Instance();
    return registry != nullptr ? registry->GetRandomEnemiesWithinDistanceBehindFrontline(count) : std::vector<Enemy*>{};
}

}  // namespace game::InSight
