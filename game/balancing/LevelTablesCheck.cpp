/*
 * Checks the level table and the experience curve and returns the problems as readable lines; an
 * empty list means none were found. Where GameBalancer's loading stops at the first bad row, these
 * checks note the problem and go on, so one pass reports as much as it can. Each cell is checked
 * by itself first, and only numbers that pass are compared with their neighbours. The rows come in
 * as arguments and nothing is stored, but the expected types, the hard-mode pairs and the level
 * cap are taken from GameBalancer.
 */
#include "game/balancing/LevelTablesCheck.h"

#include <map>
#include <optional>
#include <variant>

#include "game/balancing/GameBalancer.h"

namespace game::LevelTablesCheck {
namespace {

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Counts from 1 for the reader: index 0 is "row 1".
std::string RowName(std::size_t index) {
    return "row " + std::to_string(index + 1);
}

// A whole number of 0 to `high`, or nothing (the problem noted).
std::optional<int> WholeNumber(const BalancingRow& row, std::string_view column, const std::string& where,
                               std::vector<std::string>& problems, int high) {
    const BalancingCell* cell = row.Find(column);
    if (cell == nullptr) {
        problems.push_back(where + ": no " + Quote(column));
        return std::nullopt;
    }
    // The cell must hold an integer as its type; a number stored as text or as a fraction is
    // refused, not converted.
    if (!std::holds_alternative<int32_t>(*cell)) {
        problems.push_back(where + ": " + Quote(column) + " is no whole number (" +
                           BalancingCellToString(*cell) + ")");
        return std::nullopt;
    }
    const int value = std::get<int32_t>(*cell);
    if (value < 0) {
        problems.push_back(where + ": " + Quote(column) + " is negative (" + std::to_string(value) + ")");
        return std::nullopt;
    }
    if (value > high) {
        problems.push_back(where + ": " + Quote(column) + " is " + std::to_string(value) + ", above " +
                           std::to_string(high));
        return std::nullopt;
    }
    return value;
}

// What the numbers may be: an end chest pays its gold coin by coin, so a huge one would stop
// the fight; the offsets and the experience curve stay far below where their sums would wrap.
constexpr int kMaxEndChest = 1000000;
constexpr int kMaxGoldDropOffset = 10000;
constexpr int kMaxExperience = 100000000;

// The numbers of a row that passed both range checks, kept for the comparisons between levels.
struct Row {
    int endChest = 0;
    int goldDropOffset = 0;
};

std::string Name(LocationID id) {
    return std::string(engine::EnumName(id));
}

// Walks the ids from first to last, both included. End-chest gold must rise strictly, while the
// drop offset may stay equal. An id without valid numbers is skipped, so with 1002 absent, 1003 is
// compared with 1001.
void CheckSeries(const std::map<LocationID, Row>& rows, int first, int last,
                 std::vector<std::string>& problems) {
    const Row* previous = nullptr;
    LocationID previousId = LocationID::None;
    for (int value = first; value <= last; ++value) {
        const auto id = static_cast<LocationID>(value);
        auto it = rows.find(id);
        if (it == rows.end()) continue;
        if (previous != nullptr) {
            if (it->second.endChest <= previous->endChest) {
                problems.push_back(Name(id) + ": \"EndChestValue\" " + std::to_string(it->second.endChest) +
                                   " does not rise above " + Name(previousId) + "'s " +
                                   std::to_string(previous->endChest));
            }
            if (it->second.goldDropOffset < previous->goldDropOffset) {
                problems.push_back(Name(id) + ": \"GoldDropOffset\" " +
                                   std::to_string(it->second.goldDropOffset) + " falls below " +
                                   Name(previousId) + "'s " + std::to_string(previous->goldDropOffset));
            }
        }
        // Moves on even after a complaint: chests of 10, 50, 20, 30 give one problem, at 20,
        // because 30 is then measured against 20.
        previous = &it->second;
        previousId = id;
    }
}

}  // namespace

std::vector<std::string> CheckLevelData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    if (rows.empty()) {
        problems.emplace_back("no rows");
        return problems;
    }

    std::map<LocationID, Row> valid;
    std::map<LocationID, std::size_t> seenAt;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalancingRow& row = rows[i];
        const std::string idText = row.GetString("LocationID");
        const auto id = engine::EnumParse<LocationID>(idText);
        if (!id || *id == LocationID::None) {
            problems.push_back(RowName(i) + ": " + Quote(idText) + " is no location id");
            continue;
        }
        const std::string where = RowName(i) + " (" + Name(*id) + ")";
        // The first row with an id counts; a repeat is reported with that row's number and its
        // other cells are not looked at.
        if (auto seen = seenAt.find(*id); seen != seenAt.end()) {
            problems.push_back(where + ": repeats " + RowName(seen->second));
            continue;
        }
        // Noted before the other cells are checked, so that a row with bad numbers is not also
        // reported as absent further down.
        seenAt.emplace(*id, i);

        const std::string typeText = row.GetString("LevelType");
        const auto type = engine::EnumParse<LevelType>(typeText);
        // Taken from the id's range, not from GetLevelType, which would answer from the loaded
        // table.
        const LevelType expected = GameBalancer::ExpectedLevelType(*id);
        if (!type) {
            problems.push_back(where + ": " + Quote(typeText) + " is no level type");
        } else if (*type != expected) {
            problems.push_back(where + ": level type " + std::string(engine::EnumName(*type)) +
                               ", expected " + std::string(engine::EnumName(expected)));
        }

        const auto endChest = WholeNumber(row, "EndChestValue", where, problems, kMaxEndChest);
        const auto offset = WholeNumber(row, "GoldDropOffset", where, problems, kMaxGoldDropOffset);
        // Both cells have been read by now, so each reports its own problem. A wrong level type
        // does not keep the numbers out of the comparisons.
        if (endChest && offset) valid.emplace(*id, Row{*endChest, *offset});
    }

    for (LocationID id : engine::EnumValues<LocationID>()) {
        if (id != LocationID::None && !seenAt.contains(id)) problems.push_back("no row for " + Name(id));
    }

    // Each range is a series of its own: 3000 is not measured against 1034, nor 4001 against 3007.
    CheckSeries(valid, 1001, 1034, problems);
    CheckSeries(valid, 3000, 3007, problems);
    CheckSeries(valid, 4001, 4034, problems);
    CheckSeries(valid, 5000, 5003, problems);
    CheckSeries(valid, 6000, 6003, problems);

    for (const auto& [normal, hard] : GameBalancer::GetHardModeConverter()) {
        auto n = valid.find(normal);
        auto h = valid.find(hard);
        // A pair lacking valid numbers on either side can't be compared; the cause is already in
        // the list.
        if (n == valid.end() || h == valid.end()) continue;
        if (h->second.endChest < n->second.endChest || h->second.goldDropOffset < n->second.goldDropOffset) {
            problems.push_back(Name(hard) + " pays less than its normal level " + Name(normal));
        }
    }
    return problems;
}

// Checks the experience curve, where the position of a row is its level. A wrong row count is
// noted, but the rows present are still checked. With a cap of 60, the rows run from level 0 to
// level 59.
std::vector<std::string> CheckMiscData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    const auto expectedRows = static_cast<std::size_t>(GameBalancer::MaxLevel);
    if (rows.size() != expectedRows) {
        problems.push_back(std::to_string(rows.size()) + " rows, expected " + std::to_string(expectedRows) +
                           " (the levels 0 .. " + std::to_string(expectedRows - 1) + "; level " +
                           std::to_string(GameBalancer::MaxLevel) + " is the cap)");
    }
    int previous = 0;
    bool hasPrevious = false;  // a plain flag: GCC 12 warns falsely on an optional here
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows count from 0 here: row i is the total experience to leave level i.
        const std::string where = "level " + std::to_string(i);
        const auto requirement = WholeNumber(rows[i], "LevelReq", where, problems, kMaxExperience);
        if (!requirement) {
            // Unlike in CheckSeries, an unusable cell breaks the chain: after 100, a bad cell and
            // 50, the 50 is not compared with the 100.
            hasPrevious = false;
            continue;
        }
        if (hasPrevious && *requirement <= previous) {
            problems.push_back(where + ": \"LevelReq\" " + std::to_string(*requirement) +
                               " does not rise above the level before (" + std::to_string(previous) + ")");
        }
        previous = *requirement;
        hasPrevious = true;
    }
    return problems;
}

}  // namespace game::LevelTablesCheck
