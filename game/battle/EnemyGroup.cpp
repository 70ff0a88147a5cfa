/*
 * Links a group and its enemies in both directions; the living are picked afresh on each call,
 * passing over references that no longer yield an enemy.
 */
#include "game/battle/EnemyGroup.h"

#include "game/battle/Enemy.h"

namespace game {

void EnemyGroup::SetEntityGroup(Enemy* enemy) {
    if (enemy == nullptr) return;
    entities.emplace_back(enemy);
    enemy->entityGroup = this;
}

std::vector<Enemy*> EnemyGroup::GetAllLivingEntities() const {
    std::vector<Enemy*> living;
    for (const auto& ref : entities) {
        Enemy* enemy = ref.Get();
        if (enemy != nullptr && enemy->hp > 0) living.push_back(enemy);
    }
    return living;
}

}  // namespace game
