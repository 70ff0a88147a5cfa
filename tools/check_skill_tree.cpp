// Validates the skill tree ("templates/skilltree.json") against the unlock catalogue
// ("levelupdata"): every node an unlock with a skill-point cost, at least one node open from the
// start, every line between two nodes and every prerequisite drawn, no node on top of another,
// every node reachable, and each node's cheapest chain of purchases within the skill points a
// level-50 hero has earned. Prints every problem and exits with 1 when there is any.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_skill_tree
#include <cstdio>
#include <string>

#include "engine/core/Assets.h"
#include "game/world/SkillTreeData.h"

int main() {
    std::printf("Checking the skill tree in %s\n", engine::Assets::Root().string().c_str());
    const auto problems = game::SkillTreeData::CheckShipped();
    for (const std::string& problem : problems) std::fprintf(stderr, "skilltree: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) found\n", problems.size());
        return 1;
    }
    const auto tree = game::SkillTreeData::Load();
    std::printf("The skill tree's %zu nodes and %zu lines are valid\n", tree->nodes.size(), tree->lines.size());
    return 0;
}
