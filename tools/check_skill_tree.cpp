// Validates the skill tree ("templates/skilltree.json") against the unlock catalogue
// ("levelupdata"): every node an unlock with a skill-point cost, at least one node open from the
// start, every line between two nodes and every prerequisite drawn, no node on top of another,
// every node reachable, and each node's cheapest chain of purchases within the skill points a
// level-50 hero has earned. Prints every problem and exits with 1 when there is any.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_skill_tree
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/world/SkillTreeData.h"

int main() {
    std::printf("Checking the skill tree in %s\n", engine::Assets::Root().string().c_str());
    const auto rows = game::CSVReader::Read("levelupdata");
    if (!rows) {
        std::fprintf(stderr, "levelupdata: the table is missing\n");
        return 1;
    }
    // Only the costs matter here: the rows are read, the reward items are not made.
    std::vector<std::pair<game::LevelUnlockID, int>> costs;
    try {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const game::LevelUpRow row = game::CharacterLevelUpManager::ReadRow((*rows)[i], i + 1);
            if (row.ID != game::LevelUnlockID::Reward) costs.emplace_back(row.ID, row.Cost);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelupdata: %s\n", e.what());
        return 1;
    }
    const auto tree = game::SkillTreeData::Load();
    if (!tree) {
        std::fprintf(stderr, "%s: missing or unreadable\n", game::SkillTreeData::kFile);
        return 1;
    }
    const int points = game::SkillTreeData::PointsAtLevel(game::SkillTreeData::kTunedForLevel);
    const auto problems =
        game::SkillTreeData::Check(*tree, costs, points);
    for (const std::string& problem : problems) std::fprintf(stderr, "skilltree: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) found\n", problems.size());
        return 1;
    }
    std::printf("The skill tree's %zu nodes and %zu lines are valid\n", tree->nodes.size(), tree->lines.size());
    return 0;
}
