/*
 * Gathers damage in the shipped data as plain text lines and leaves it to the caller to log or
 * refuse; an empty result means nothing was found. One static list of table names and checkers
 * drives both the list of names and the table pass, which reads each file, tests its shape and
 * only then hands the parsed rows to the checker. The template pass reads no table itself and
 * relies on state loaded earlier, so the start-up loads the tables between the two passes.
 */
#include "game/startup/StartupDataCheck.h"

#include "engine/core/Assets.h"
#include "game/balancing/LevelTablesCheck.h"
#include "game/common/CSVReader.h"
#include "game/hero/items/ItemTablesCheck.h"
#include "game/levels/LevelDataCheck.h"
#include "game/levels/StopTemplates.h"
#include "game/skills/SkillTablesCheck.h"
#include "game/world/SkillTreeData.h"

namespace game::StartupDataCheck {
namespace {

using Check = std::vector<std::string> (*)(const BalancingTable&);

// The bare name serves twice: "itemnames" becomes the path "tables/itemnames.csv" and also the
// prefix of that table's problem lines.
struct Table {
    const char* name;
    Check check;
};

// The order here is the order of the reported problems, and the start-up's error screen shows the
// first one. A table added here is both listed and checked.
const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        {"itemnames", &ItemTablesCheck::CheckItemNames},     {"itemsdata", &ItemTablesCheck::CheckItemsData},
        {"enemydata", &LevelDataCheck::CheckEnemyTable},     {"skillsdata", &SkillTablesCheck::CheckSkillsData},
        {"levelupdata", &SkillTablesCheck::CheckLevelUpData}, {"miscdata", &LevelTablesCheck::CheckMiscData},
        {"leveldata", &LevelTablesCheck::CheckLevelData},
    };
    return tables;
}

// The UTF-8 mark some editors put before the text; it takes three bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

const std::vector<std::string>& ShippedTables() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Table& table : Tables()) list.emplace_back(table.name);
        return list;
    }();
    return names;
}

std::vector<std::string> CheckTableShape(const std::string& text) {
    std::vector<std::string> problems;
    std::string_view content = text;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    const std::vector<std::string_view> lines = CSVReader::SplitLines(content);
    std::size_t header = 0;
    bool seenHeader = false;
    // Counts non-empty lines after the header, so it can differ from the line number in the file.
    // With a header of 5 fields, a blank line and then a line of 4, the report says "row 1 has 4
    // fields, the header 5".
    std::size_t row = 0;
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        const std::size_t fields = CSVReader::SplitFields(line).size();
        if (!seenHeader) {
            header = fields;
            seenHeader = true;
            continue;
        }
        ++row;
        if (fields != header) {
            problems.push_back("row " + std::to_string(row) + " has " + std::to_string(fields) + " fields, the header " +
                               std::to_string(header));
        }
    }
    // Reached for a text of blank lines too. A header with no rows passes here, and missing rows
    // are left to the table's own checker.
    if (!seenHeader) problems.emplace_back("the table is empty");
    return problems;
}

namespace {
void Add(std::vector<std::string>& problems, const std::string& what, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) problems.push_back(what + ": " + line);
}
}  // namespace

std::vector<std::string> CheckShippedTables() {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& what, const std::vector<std::string>& lines) { Add(problems, what, lines); };
    for (const Table& table : Tables()) {
        const std::string file = "tables/" + std::string(table.name) + ".csv";
        const auto text = engine::Assets::TryLoadText(file);
        if (!text) {
            problems.push_back(std::string(table.name) + ": the table is missing (assets/" + file + ")");
            continue;
        }
        const std::vector<std::string> shape = CheckTableShape(*text);
        add(table.name, shape);
        // A checker is given only rows as wide as the header; a misshapen table is reported by its
        // shape alone, and the loop goes on to the next table.
        if (!shape.empty()) continue;
        add(table.name, table.check(CSVReader::ReadFromString(*text)));
    }
    return problems;
}

std::vector<std::string> CheckShippedTemplates(std::vector<std::string>* levelProblems) {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& what, const std::vector<std::string>& lines) { Add(problems, what, lines); };
    for (const std::string& line : LevelDataCheck::CheckTemplates()) {
        // One level's own template spoils that fight only; the rest of the game plays.
        if (line.rfind("Level_", 0) == 0 && levelProblems != nullptr) {
            // Passed on without the "templates: " prefix. When the caller gives no list, the same
            // line lands in the returned problems, so it is never dropped.
            levelProblems->push_back(line);
        } else {
            problems.push_back("templates: " + line);
        }
    }
    add("enemyvariants", LevelDataCheck::CheckLooks());
    // A tree that cannot be read would leave the skill points with nothing to buy.
    add("skilltree", SkillTreeData::CheckShipped());
    // Without its own template a stop would stand on the road as a bare marker that does nothing.
    for (const std::string& stop : StopTemplates::RequiredNames()) {
        if (StopTemplates::Find(stop) == nullptr) {
            problems.push_back("stops: the stop " + stop + " could not be read from " + StopTemplates::kFile);
        }
    }
    return problems;
}

// Loads nothing between the two passes, so the tables and templates must already be in place when
// this is called.
std::vector<std::string> CheckShippedData(std::vector<std::string>* levelProblems) {
    std::vector<std::string> problems = CheckShippedTables();
    for (std::string& line : CheckShippedTemplates(levelProblems)) problems.push_back(std::move(line));
    return problems;
}

}  // namespace game::StartupDataCheck
