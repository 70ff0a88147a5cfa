/*
 * Checks the two item tables cell by cell and gathers the problems as text lines instead of
 * stopping at the first. CheckItemsData sends single numbers through Whole and comma lists through
 * WholeList, and both append to the vector it hands down. CheckItemNames builds its column names
 * itself and looks for a letter in each cell. A bad cell does not end the run, so one pass can
 * report several faults.
 */
#include "game/hero/items/ItemTablesCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "game/balancing/ItemEnums.h"

namespace game::ItemTablesCheck {
namespace {

// Item levels 0 .. 10, one row each.
constexpr std::size_t kItemLevels = 11;
// Far beyond any item, well within what the sums over a hero's gear can hold.
constexpr int kMaxArmor = 10000;
constexpr int kMaxDamage = 100000;
constexpr int kMaxCost = 10000000;

// Each kind is joined to each band without a separator, as in "SwordLow", so a row needs 12 x 3 =
// 36 columns. These strings are part of the column names and must match the table's header.
constexpr const char* kNameKinds[] = {"Sword", "Axe",  "Scythe", "Dagger", "Chest",  "Gloves",
                                      "Boots", "Legs", "Helmet", "Shield", "Ring", "Amulet"};
constexpr const char* kBands[] = {"Low", "Medium", "High"};

// The index counts from 0 and the text from 1, so the row of item level 0 is reported as row 1.
std::string Where(std::size_t index, std::string_view column) {
    return "row " + std::to_string(index + 1) + ", column \"" + std::string(column) + "\"";
}

// Gives the number only when the cell exists, holds an integer and lies within low to high, both
// ends included. Each failure adds one line and gives nullopt, so a caller can tell a sound value
// from a reported one.
std::optional<int> Whole(const BalancingRow& row, std::size_t index, std::string_view column, int low, int high,
                         std::vector<std::string>& problems) {
    const BalancingCell* cell = row.Find(column);
    if (cell == nullptr) {
        problems.push_back(Where(index, column) + ": the column is missing");
        return std::nullopt;
    }
    // The cell must hold the integer type itself; text made of digits is refused here.
    const auto* value = std::get_if<int32_t>(cell);
    if (value == nullptr) {
        problems.push_back(Where(index, column) + ": \"" + BalancingCellToString(*cell) + "\" is no whole number");
        return std::nullopt;
    }
    if (*value < low || *value > high) {
        problems.push_back(Where(index, column) + ": " + std::to_string(*value) + " is outside " +
                           std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return *value;
}

void WholeList(const BalancingRow& row, std::size_t index, std::string_view column, int low, int high,
               std::vector<std::string>& problems) {
    const BalancingCell* cell = row.Find(column);
    if (cell == nullptr) {
        problems.push_back(Where(index, column) + ": the column is missing");
        return;
    }
    // The cell is turned into text first, so a lone number counts as a list of one entry.
    const std::string text = BalancingCellToString(*cell);
    if (text.empty()) {
        problems.push_back(Where(index, column) + ": the list is empty");
        return;
    }
    // A bad entry does not end the loop: with limits 0 to 12, "1,x,20" gives two lines, one for
    // "x" and one for 20.
    for (const std::string& part : engine::Split(text, ",")) {
        const auto value = engine::TryParseInt32(part);
        if (!value) {
            problems.push_back(Where(index, column) + ": \"" + part + "\" is no whole number");
        } else if (*value < low || *value > high) {
            problems.push_back(Where(index, column) + ": " + std::to_string(*value) + " is outside " +
                               std::to_string(low) + " to " + std::to_string(high));
        }
    }
}

}  // namespace

std::vector<std::string> CheckItemsData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    // A wrong row count is only noted; the rows that are there are still checked below.
    if (rows.size() != kItemLevels) {
        problems.push_back(std::to_string(rows.size()) + " rows, expected " + std::to_string(kItemLevels) +
                           " (item levels 0 to " + std::to_string(kItemLevels - 1) + ")");
    }
    // Taken from the enum, so the limit follows when a bonus kind is added.
    const int bonusKinds = static_cast<int>(engine::EnumValues<ItemBonusType>().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalancingRow& row = rows[i];
        const auto low = Whole(row, i, "MinArmor", 0, kMaxArmor, problems);
        const auto high = Whole(row, i, "MaxArmor", 0, kMaxArmor, problems);
        // Compared only when both cells passed, since a failed one already has its own line. Equal
        // values are accepted.
        if (low && high && *low > *high) {
            problems.push_back("row " + std::to_string(i + 1) + ": \"MinArmor\" " + std::to_string(*low) +
                               " is above \"MaxArmor\" " + std::to_string(*high));
        }
        WholeList(row, i, "NumberOfItemBonusSpread", 0, bonusKinds, problems);
        WholeList(row, i, "MinDamage", 0, kMaxDamage, problems);
        WholeList(row, i, "MaxDamage", 0, kMaxDamage, problems);
        // The value is not needed here; the call is made for the problem it may add.
        Whole(row, i, "BaseCost", 0, kMaxCost, problems);
    }
    return problems;
}

std::vector<std::string> CheckItemNames(const BalancingTable& rows) {
    std::vector<std::string> problems;
    // Without this line an empty table would run through the loops untouched and pass as sound.
    if (rows.empty()) problems.emplace_back("no rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const char* kind : kNameKinds) {
            for (const char* band : kBands) {
                const std::string column = std::string(kind) + band;
                const BalancingCell* cell = rows[i].Find(column);
                if (cell == nullptr) {
                    problems.push_back(Where(i, column) + ": the column is missing");
                    continue;
                }
                // One letter is enough, so "Axe 2" passes, while a name without characters fails.
                // The test takes unsigned char because isalpha is undefined for negative values,
                // which bytes of accented letters can have.
                const std::string name = BalancingCellToString(*cell);
                // A name is words: a number there is a damaged cell, not an item's name.
                if (!std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c) != 0; })) {
                    problems.push_back(Where(i, column) + ": \"" + name + "\" is no item name");
                }
            }
        }
    }
    return problems;
}

}  // namespace game::ItemTablesCheck
