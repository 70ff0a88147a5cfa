// Validates the packaged balancing tables "leveldata" and "miscdata". Prints every problem and
// exits with 1 when there is any, so a broken table fails the build's tests.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_tables
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/balancing/LevelTablesCheck.h"

namespace {

int Report(const char* table, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", table, problem.c_str());
    return static_cast<int>(problems.size());
}

int CheckTable(const char* table, std::vector<std::string> (*check)(const game::BalancingTable&)) {
    const auto rows = game::CSVReader::Read(table);
    if (!rows) {
        std::fprintf(stderr, "%s: the table is missing (assets/tables/%s.csv)\n", table, table);
        return 1;
    }
    return Report(table, check(*rows));
}

}  // namespace

int main() {
    std::printf("Checking tables in %s\n", engine::Assets::Root().string().c_str());
    int problems = 0;
    problems += CheckTable("leveldata", &game::LevelTablesCheck::CheckLevelData);
    problems += CheckTable("miscdata", &game::LevelTablesCheck::CheckMiscData);
    if (problems > 0) {
        std::fprintf(stderr, "%d problem(s) found\n", problems);
        return 1;
    }
    std::printf("leveldata and miscdata are valid\n");
    return 0;
}
