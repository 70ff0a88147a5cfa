// Validates the packaged balancing tables "skillsdata" and "levelupdata" and their English texts.
// Prints every problem and exits with 1 when there is any, so a broken table fails the tests.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_skill_tables
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/skills/SkillTablesCheck.h"

namespace {

int CheckTable(const char* table, std::vector<std::string> (*check)(const game::BalancingTable&)) {
    const auto rows = game::CSVReader::Read(table);
    if (!rows) {
        std::fprintf(stderr, "%s: the table is missing (assets/tables/%s.csv)\n", table, table);
        return 1;
    }
    const std::vector<std::string> problems = check(*rows);
    for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", table, problem.c_str());
    return static_cast<int>(problems.size());
}

}  // namespace

int main() {
    std::printf("Checking tables in %s\n", engine::Assets::Root().string().c_str());
    int problems = 0;
    problems += CheckTable("skillsdata", &game::SkillTablesCheck::CheckSkillsData);
    problems += CheckTable("levelupdata", &game::SkillTablesCheck::CheckLevelUpData);
    if (problems > 0) {
        std::fprintf(stderr, "%d problem(s) found\n", problems);
        return 1;
    }
    std::printf("skillsdata and levelupdata are valid\n");
    return 0;
}
