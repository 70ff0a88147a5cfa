#pragma once
// The fight scene's registry of the built level: every enemy and camp level building created, the
// card-enemy marks, and the spatial questions combat and skills ask. It holds no enemy state of its
// own: every answer is worked out afresh from the enemies at the moment of the call.
//
// Terms: alive means HP above 0 and not dying; in sight means alive and horizontally closer to the
// hero than his sight (strictly); registered alive is the enemy's own flag, which stays set 0.17 s
// past its death. An enemy is behind the line when a registered-alive enemy comes before it in
// level order. Only enemies stand in the line: asked about anything else (the hero), the answer is
// no.
#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/EnemyRegistry.h"
#include "game/common/Singleton.h"

namespace game {

class Being;
class Camp;
class Enemy;

// Registering a missing enemy or camp.
class LevelRegistryError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class LevelController : public SceneSingleton<LevelController>, public EnemyRegistry {
public:
    // Every spawned enemy in level order (OrderInLevel 1, 2, ...); dead ones stay.
    std::vector<engine::Ref<Enemy>> enemies;
    // The level's camps in the order of the template's fixed stops.
    std::vector<engine::Ref<Camp>> camps;

    // Answers the battle's and the skills' registry questions (EnemyRegistry) while it lives.
    void Awake() override;
    void OnDestroy() override;

    // --- Registration (level building) ------------------------------------------------------
    // Empties the enemies (not the camps).
    void ResetLevelController();
    // Raises LevelRegistryError("Enemy is null!") for null.
    void AddEnemy(Enemy* enemy);
    // Raises LevelRegistryError("levelLocation is null!") for null.
    void AddCampLocation(Camp* camp);
    // The first registered enemy becomes a card enemy; nothing when none is registered.
    void SetFirstEnemyBeCardEnemy();
    // The roll chain: chance c marks one, then c / 3 another, then c / 4 a third.
    void RollForCardEnemy(int numberOfEnemies);
    // One random enemy that is neither a boss nor a card enemy yet; nothing when none is.
    void SetOneRandomEnemyAsCardEnemy();

    // --- Queries: new lists in level order unless random ------------------------------------
    std::vector<Enemy*> GetAllEnemies() const override;
    std::vector<Enemy*> GetEnemiesWithinDistanceFromCharacter() const override;
    std::vector<Enemy*> GetEnemiesWithinDistanceFromCharacter(int count) const override;
    Enemy* GetNextEnemyWithinDistanceFromCharacter() const override;
    std::vector<Enemy*> GetAllEnemiesAlive() const override;
    std::vector<Enemy*> GetAllEnemiesAlive(int count) const override;
    std::vector<Enemy*> GetEnemiesWithinDistanceFromCharactarNoAttacking() const override;
    std::vector<Enemy*> GetNextEnemiesWithinDistanceFromCharacterNotAttackingPlayer(int count) const;
    std::vector<Enemy*> GetEnemiesWithinDistanceInBehind() const override;
    Enemy* GetRandomEnemyWithinDistanceBehindFrontline() const override;
    std::vector<Enemy*> GetRandomEnemiesWithinDistanceBehindFrontline(int count) const override;
    Enemy* GetRandomEnemyWithinDistance() const override;
    // `includeGroup` is accepted for the callers that pass it and changes nothing.
    Enemy* GetRandomEnemyWithinDistance(const std::vector<Enemy*>& exclude, bool includeGroup = false) const override;
    Enemy* GetNextEnemyBehindFrontline() const override;
    // The enemy in sight numbered one before / after the given one; none for a missing argument.
    Enemy* GetEnemyInFrontOfEnemy(const Enemy* enemy) const override;
    Enemy* GetEnemyBehindEnemy(const Enemy* enemy) const override;
    // Every boss, alive or not.
    std::vector<Enemy*> GetBosses() const;
    bool IsBehindTheLine(const Being& being) const override;
    Being* GetRandomEnemyWithinSight() const override;
    Being* GetRandomLivingInGroup(const Being& being) const override;

    // Alive as the registry counts it: HP above 0 and not dying.
    static bool IsAliveEnemy(const Enemy& enemy);

private:
    // The living enemies in the hero's sight, in level order; none without a hero.
    std::vector<Enemy*> EnemiesInSight() const;
};

}  // namespace game
