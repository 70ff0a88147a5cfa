#include "game/battle/InSight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Enemy.h"
#include "game/battle/FightController.h"
#include "game/common/ExtensionMethods.h"

namespace game::InSight {

namespace {

// A dying enemy (its death hooks still running) counts as gone: no hook aims at it again.
bool IsStanding(const Enemy& enemy) { return !enemy.IsDeadOrDying(); }

bool IsInSight(Enemy& enemy, float heroX) {
    return IsStanding(enemy) && std::fabs(enemy.transform().position().x - heroX) < kSight;
}

// The enemies in sight, in level order; none without a hero.
std::vector<Enemy*> InSightOf(const std::vector<Enemy*>& enemies) {
    std::vector<Enemy*> seen;
    Being* hero = battlefx::Hero();
    if (hero == nullptr) return seen;
    const float heroX = hero->transform().position().x;
    for (Enemy* enemy : enemies) {
        if (IsInSight(*enemy, heroX)) seen.push_back(enemy);
    }
    return seen;
}

std::vector<Enemy*> BehindFrontline() {
    std::vector<Enemy*> behind;
    for (Enemy* enemy : Enemies()) {
        if (enemy->IsBehindTheLine()) behind.push_back(enemy);
    }
    return behind;
}

}  // namespace

std::vector<Enemy*> AllEnemies() {
    std::vector<Enemy*> enemies;
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>(true)) {
        if (!enemy->gameObject().IsDestroying()) enemies.push_back(enemy);
    }
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const Enemy* a, const Enemy* b) { return a->OrderInLevel < b->OrderInLevel; });
    return enemies;
}

std::vector<Enemy*> AllEnemiesAlive() {
    std::vector<Enemy*> alive;
    for (Enemy* enemy : AllEnemies()) {
        if (IsStanding(*enemy)) alive.push_back(enemy);
    }
    return alive;
}

std::vector<Enemy*> Enemies() { return InSightOf(AllEnemies()); }

std::vector<Enemy*> EnemiesNotFighting() {
    std::vector<Enemy*> enemies = Enemies();
    const FightController* controller = FightController::Instance();
    const Enemy* engaged = controller != nullptr ? controller->fightingOpponent.Get() : nullptr;
    std::erase(enemies, engaged);
    return enemies;
}

Enemy* First() {
    std::vector<Enemy*> enemies = Enemies();
    return enemies.empty() ? nullptr : enemies.front();
}

Enemy* NextBehindFrontline() {
    std::vector<Enemy*> enemies = Enemies();
    return enemies.size() < 2 ? nullptr : enemies[1];
}

Enemy* Random(const std::vector<Enemy*>& exclude) {
    std::vector<Enemy*> enemies = Enemies();
    std::erase_if(enemies, [&exclude](Enemy* e) { return std::find(exclude.begin(), exclude.end(), e) != exclude.end(); });
    return ExtensionMethods::GetRandomFromList(enemies);
}

Enemy* RandomBehindFrontline() { return ExtensionMethods::GetRandomFromList(BehindFrontline()); }

std::vector<Enemy*> RandomBehindFrontline(int count) {
    std::vector<Enemy*> behind = BehindFrontline();
    return ExtensionMethods::GetSeveralRandomFromListRemoveUsed(behind, count);
}

}  // namespace game::InSight
