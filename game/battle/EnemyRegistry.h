#pragma once
// The built level's registry of enemies as the battle and the skills ask it: which are alive, in
// sight, in front of or behind one another. The level's registry (game/levels/LevelController)
// implements it and installs itself while it lives; outside a built level there is none
// (Current() answers null) and no enemies.
//
// Terms: alive means HP above 0 and not dying; in sight means alive and horizontally closer to the
// hero than his sight (strictly). Every answer is a new list in level order unless random.
#include <vector>

#include "engine/core/Object.h"
#include "game/common/Installed.h"

namespace game {

class Being;
class Enemy;

class EnemyRegistry : public InstalledInterface<EnemyRegistry> {
public:
    static constexpr const char* kInterfaceName = "EnemyRegistry";
    virtual ~EnemyRegistry() = default;

    // Every spawned enemy in level order; dead ones stay.
    virtual std::vector<Enemy*> GetAllEnemies() const = 0;
    virtual std::vector<Enemy*> GetEnemiesWithinDistanceFromCharacter() const = 0;
    virtual std::vector<Enemy*> GetEnemiesWithinDistanceFromCharacter(int count) const = 0;
    virtual Enemy* GetNextEnemyWithinDistanceFromCharacter() const = 0;
    virtual std::vector<Enemy*> GetAllEnemiesAlive() const = 0;
    virtual std::vector<Enemy*> GetAllEnemiesAlive(int count) const = 0;
    virtual std::vector<Enemy*> GetEnemiesWithinDistanceFromCharactarNoAttacking() const = 0;
    virtual std::vector<Enemy*> GetEnemiesWithinDistanceInBehind() const = 0;
    virtual Enemy* GetRandomEnemyWithinDistanceBehindFrontline() const = 0;
    virtual std::vector<Enemy*> GetRandomEnemiesWithinDistanceBehindFrontline(int count) const = 0;
    virtual Enemy* GetRandomEnemyWithinDistance() const = 0;
    virtual Enemy* GetRandomEnemyWithinDistance(const std::vector<Enemy*>& exclude, bool includeGroup) const = 0;
    virtual Enemy* GetNextEnemyBehindFrontline() const = 0;
    // The enemy in sight numbered one before / after the given one; none for a missing argument.
    virtual Enemy* GetEnemyInFrontOfEnemy(const Enemy* enemy) const = 0;
    virtual Enemy* GetEnemyBehindEnemy(const Enemy* enemy) const = 0;
    // Another living enemy stands in front of this one (never for anything but an enemy).
    virtual bool IsBehindTheLine(const Being& being) const = 0;
    // A random enemy in sight, as a being; null when none.
    virtual Being* GetRandomEnemyWithinSight() const = 0;
    // A random living member of the being's enemy group; null when none.
    virtual Being* GetRandomLivingInGroup(const Being& being) const = 0;
};

}  // namespace game
