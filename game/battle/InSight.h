#pragma once
// The questions about the level's enemies that the enemies and the fight's area operations ask,
// in the level's order, answered by the level's registry (LevelController): which are alive,
// which are in sight (alive and horizontally closer to the hero than his sight), which stand
// behind the front line. An enemy whose death is being processed counts as dead already. Every
// answer is a fresh list, read at the moment of the call, so callers may kill or add enemies
// while they walk it; without a registry there are no enemies.
#include <vector>

namespace game {

class Enemy;

namespace InSight {

// The hero's sight, in world units.
inline constexpr float kSight = 10.0f;

// The level's enemies, in level order, dead ones included.
std::vector<Enemy*> AllEnemies();
std::vector<Enemy*> AllEnemiesAlive();
std::vector<Enemy*> Enemies();
// Those in sight the hero is not fighting.
std::vector<Enemy*> EnemiesNotFighting();
// The first enemy in sight, or null.
Enemy* First();
// The second enemy in sight, or null when fewer than two are in sight.
Enemy* NextBehindFrontline();
// A random enemy in sight other than those listed, or null.
Enemy* Random(const std::vector<Enemy*>& exclude = {});
// A random enemy in sight that stands behind the front line, or null.
Enemy* RandomBehindFrontline();
// Up to `count` different random enemies in sight behind the front line.
std::vector<Enemy*> RandomBehindFrontline(int count);

}  // namespace InSight
}  // namespace game
