// The checks of the item tables the start-up runs: the packaged tables pass, and each damage is
// named by its row and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/hero/items/ItemTablesCheck.h"

namespace {

// Looks for the text anywhere within a message, so a test can quote just the part that matters.
// Other problems in the list do no harm, and an empty list gives false.
bool Has(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST(ItemTablesCheck, ThePackagedTablesPass) {
    const auto items = game::CSVReader::Read("itemsdata");
    const auto names = game::CSVReader::Read("itemnames");
    // Both reads may come back without a table, and the checks below dereference them, so the test
    // must stop here if one is missing.
    ASSERT_TRUE(items && names);
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the problems found.
    EXPECT_EQ(game::ItemTablesCheck::CheckItemsData(*items), std::vector<std::string>{});
    EXPECT_EQ(game::ItemTablesCheck::CheckItemNames(*names), std::vector<std::string>{});
}

TEST(ItemTablesCheck, ItemsDataDamageIsNamedByRowAndColumn) {
    const std::string header = "MinArmor,MaxArmor,NumberOfItemBonusSpread,MinDamage,MaxDamage,BaseCost\n";
    // Eleven good rows form the base table. It is checked on its own first, so a problem found
    // later must come from the row that was exchanged.
    std::string sound;
    for (int level = 0; level < 11; ++level) sound += "1,2,\"0,1\",\"1,2\",\"2,3\",10\n";
    EXPECT_TRUE(game::ItemTablesCheck::CheckItemsData(game::CSVReader::ReadFromString(header + sound)).empty());
    struct Case {
        std::string row;
        const char* problem;
    };
    // Each row departs from the good one in a single respect. Lists of numbers are quoted so that
    // their commas do not split the cell, and only the bad entry is named, as with -7 in "1,-7".
    // The minimum above the maximum concerns two columns, so that message begins with the row
    // alone. 2147483648 is one more than a 32-bit signed integer can hold, and the last row stops
    // after five of the six cells.
    const Case cases[] = {
        // A spread of a hundred million bonuses looped for ever in the item generation.
        {"1,2,\"0,100000000\",\"1,2\",\"2,3\",10\n", "row 1, column \"NumberOfItemBonusSpread\": 100000000 is outside 0 to 12"},
        {"1,2,\"0,x\",\"1,2\",\"2,3\",10\n", "row 1, column \"NumberOfItemBonusSpread\": \"x\" is no whole number"},
        {"1,2,\"0,1\",\"1,-7\",\"2,3\",10\n", "row 1, column \"MinDamage\": -7 is outside 0 to 100000"},
        {"3,2,\"0,1\",\"1,2\",\"2,3\",10\n", "row 1: \"MinArmor\" 3 is above \"MaxArmor\" 2"},
        {"1,2,\"0,1\",\"1,2\",\"2,3\",2147483648\n", "row 1, column \"BaseCost\": \"2147483648\" is no whole number"},
        {"1,2,\"0,1\",\"1,2\",\"2,3\",abc\n", "row 1, column \"BaseCost\": \"abc\" is no whole number"},
        {"1,2,\"0,1\",\"1,2\",\"2,3\"\n", "row 1, column \"BaseCost\": the column is missing"},
    };
    for (const Case& c : cases) {
        // Cuts off the first good row so the damaged one can take its place. The table keeps
        // eleven rows, which avoids a row count problem, and the damage is always in row 1.
        const std::string rest = sound.substr(sound.find('\n') + 1);
        const auto problems = game::ItemTablesCheck::CheckItemsData(game::CSVReader::ReadFromString(header + c.row + rest));
        EXPECT_TRUE(Has(problems, c.problem)) << c.problem << "\n" << (problems.empty() ? "" : problems[0]);
    }
    // The single row is well formed, so what is wrong is the number of rows.
    const auto fewer = game::ItemTablesCheck::CheckItemsData(game::CSVReader::ReadFromString(header + "1,2,\"0\",\"1\",\"2\",10\n"));
    EXPECT_TRUE(Has(fewer, "1 rows, expected 11"));
}

TEST(ItemTablesCheck, AnItemNameThatIsANumberOrMissingIsNamed) {
    auto names = game::CSVReader::Read("itemnames");
    ASSERT_TRUE(names.has_value());
    // The damage is done to a copy, and the packaged table stays intact for the second case. Index
    // 0 here is row 1 in the messages.
    game::BalancingTable table = *names;
    table[0].Set("SwordLow", std::string("2147483648"));
    EXPECT_TRUE(Has(game::ItemTablesCheck::CheckItemNames(table), "row 1, column \"SwordLow\": \"2147483648\" is no item name"));
    table = *names;
    // The missing cell is made by copying the last row without that one column, and the shortened
    // row then replaces the full one.
    game::BalancingRow shorter;
    for (const auto& [column, cell] : table.back().cells()) {
        if (column != "AmuletHigh") shorter.Set(column, cell);
    }
    table.back() = shorter;
    // Rows are counted from 1, so the last row's number equals the size of the table.
    EXPECT_TRUE(Has(game::ItemTablesCheck::CheckItemNames(table),
                    "row " + std::to_string(table.size()) + ", column \"AmuletHigh\": the column is missing"));
    // A table with no rows at all must be reported too, not pass because there was nothing to look
    // at.
    EXPECT_TRUE(Has(game::ItemTablesCheck::CheckItemNames({}), "no rows"));
}

}  // namespace
