#pragma once
// The checks of the run levels' data, shared by the data checker in tools/ and the tests: the enemy
// table read whole; every level template sound and every name it uses existing (enemy kinds with
// a table row and a template of a known class, backgrounds, stops and fixed stops); the enemy
// looks; and every template built as a fight builds it. Each answers its problems, one per line.
#include <string>
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/CSVReader.h"

namespace engine {
class GameObject;
}

namespace game::LevelDataCheck {

std::vector<std::string> CheckEnemyTable(const BalancingTable& rows);
// Needs the enemy catalogue loaded (EnemyFactory) and the templates registered (LevelAssets).
std::vector<std::string> CheckTemplates();
// The enemy variant and league colour tables: their keys and sizes.
std::vector<std::string> CheckLooks();

// A bare fight to build levels in: the fight controller, the registry and the builder, nothing
// else. Its objects (and each built level's) are destroyed at the end of the frame.
class BuildRig {
public:
    BuildRig();
    ~BuildRig();
    BuildRig(const BuildRig&) = delete;
    BuildRig& operator=(const BuildRig&) = delete;

    // Builds the location's level (its own template, hard-mode copies their normal level's) with
    // the seed, then removes it. Answers how many enemies the road held; what was logged as an
    // error goes to `problems`.
    int Build(LocationID id, int seed, std::vector<std::string>& problems);

private:
    engine::GameObject* fightObject;
    engine::GameObject* levelsObject;
};
// Every location the game can start (or, without the hard-mode copies, every template): each builds
// with no error and holds an end chest; all but the treasure level hold enemies.
std::vector<std::string> CheckBuilds(bool withHardModeCopies = true);

}  // namespace game::LevelDataCheck
