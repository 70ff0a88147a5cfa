// Validates the packaged tables "leveldata", "miscdata" and the league's "usernames". Prints every problem and
// exits with 1 when there is any, so a broken table fails the build's tests.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_tables
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Text.h"
#include "game/common/CSVReader.h"
#include "game/balancing/LevelTablesCheck.h"
#include "platform/namefilter/NameFilter.h"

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

// The league's name table: enough rows for a race, none too long for a name or holding a bad word.
std::vector<std::string> CheckUserNames(const game::BalancingTable& rows) {
    std::vector<std::string> problems;
    if (rows.size() < 200) problems.push_back("has " + std::to_string(rows.size()) + " names, fewer than 200");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string name = rows[i].GetString("Names");
        const std::string where = "row " + std::to_string(i + 1) + " (" + name + ")";
        if (name.empty()) problems.push_back(where + ": no name");
        if (engine::Utf16Length(name) > 16) problems.push_back(where + ": longer than 16 characters");
        if (platform::NameFilter::Shared().ContainsBadWord(name)) problems.push_back(where + ": a bad word");
    }
    return problems;
}

}  // namespace

int main() {
    std::printf("Checking tables in %s\n", engine::Assets::Root().string().c_str());
    int problems = 0;
    problems += CheckTable("leveldata", &game::LevelTablesCheck::CheckLevelData);
    problems += CheckTable("miscdata", &game::LevelTablesCheck::CheckMiscData);
    problems += CheckTable("usernames", &CheckUserNames);
    if (problems > 0) {
        std::fprintf(stderr, "%d problem(s) found\n", problems);
        return 1;
    }
    std::printf("leveldata, miscdata and usernames are valid\n");
    return 0;
}
