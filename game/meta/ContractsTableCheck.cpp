/*
 * Goes over the contract table row by row, then over the achievement ids and the totals per type,
 * and returns each broken rule as a line of text. The row pass also counts the rows per id and per
 * type, and the later checks rest on those counts. Nothing stops at the first problem, so one run
 * reports them together; an empty list means that no check failed.
 */
#include "game/meta/ContractsTableCheck.h"

#include <map>

#include "engine/core/Enum.h"
#include "game/hero/Achievements.h"
#include "game/meta/AchievementManager.h"

namespace game::ContractsTableCheck {

std::vector<std::string> Check(const BalancingTable& rows) {
    std::vector<std::string> problems;
    std::map<AchievementID, int> rowsById;
    std::map<AchievementType, int> rowsByType;
    // Raised before its first use, so the first data row is reported as row 2, with 1 left for the
    // header line.
    int line = 1;
    for (const BalancingRow& row : rows) {
        ++line;
        const std::string where = "row " + std::to_string(line) + ": ";
        const auto id = engine::EnumParse<AchievementID>(row.GetString("ID"));
        const auto type = engine::EnumParse<AchievementType>(row.GetString("Type"));
        if (!id) problems.push_back(where + "ID \"" + row.GetString("ID") + "\" names no achievement");
        if (!type) problems.push_back(where + "Type \"" + row.GetString("Type") + "\" names no type");
        for (const char* column : {"ProgressToReach", "Reward", "OrderInUI"}) {
            if (!row.TryGetInt(column)) problems.push_back(where + column + " is not an integer");
        }
        for (const char* column : {"Name", "Description"}) {
            if (!row.Has(column)) problems.push_back(where + "the column " + column + " is missing");
        }
        if (row.GetInt("ProgressToReach") <= 0) problems.push_back(where + "ProgressToReach must be above 0");
        if (row.GetInt("Reward") < 0) problems.push_back(where + "Reward must not be negative");
        // A name that did not parse is not counted, so one misspelt ID can give two problems: one
        // for its row and one below for the achievement left without a row.
        if (id) ++rowsById[*id];
        if (type) ++rowsByType[*type];
    }
    for (AchievementID id : engine::EnumValues<AchievementID>()) {
        const int count = rowsById[id];
        if (count == 0) problems.push_back(engine::EnumToString(id) + " has no row (a hook feeds it)");
        if (count > 1) problems.push_back(engine::EnumToString(id) + " has " + std::to_string(count) + " rows");
    }
    if (rowsByType[AchievementType::Daily] < AchievementManager::kDailyContracts)
        problems.push_back("fewer Daily rows than one draw takes");
    if (rowsByType[AchievementType::Weekly] < AchievementManager::kWeeklyContracts)
        problems.push_back("no Weekly row");
    return problems;
}

}  // namespace game::ContractsTableCheck
