/*
 * Checks how table text becomes rows of typed cells, and how those cells are read back. The
 * parameterized suite feeds short texts to the parser and compares whole tables through one
 * helper, which looks at the type of a cell as well as its value. The remaining tests call the
 * field splitter, the typed getters and the loaders directly. Loading is tested on a table name
 * that does not exist, so the answer shows whether given text or the packaged table was used.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/CSVReader.h"
#include "game/startup/StartupGame.h"

namespace {

using game::BalancingCell;
using game::BalancingRow;
using game::BalancingTable;
using game::CSVReader;

using ExpectedRow = std::vector<std::pair<std::string, BalancingCell>>;

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// Each expected row lists column and cell pairs, and their order does not matter because cells are
// looked up by column.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<ExpectedRow> rows;
};

// The prefixes must stay in the order of the cell's variant alternatives, because index() picks
// one. With the prefix a 7 read as an integer differs from a 7 read as a float, which would
// otherwise print alike.
std::string Describe(const BalancingCell& cell) {
    static const char* kinds[] = {"int32 ", "int64 ", "float ", "text "};
    return kinds[cell.index()] + game::BalancingCellToString(cell);
}

// Equal cell counts plus a successful lookup of each expected column rule out extra columns. The
// assertions need a void function, and a failing one leaves only this helper, not the calling
// test.
void ExpectTable(const BalancingTable& table, const std::vector<ExpectedRow>& rows) {
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(table[r].size(), rows[r].size());
        for (const auto& [column, expected] : rows[r]) {
            const BalancingCell* cell = table[r].Find(column);
            // Stops before the null cell is dereferenced below.
            ASSERT_NE(cell, nullptr) << "column " << column;
            EXPECT_EQ(Describe(*cell), Describe(expected)) << "column " << column;
        }
    }
}

// The sign is spelled as its two UTF-8 bytes, so the test does not depend on the source file's
// encoding. The parser treats it as a line break: 4, the sign and 5 give two rows.
const std::string kCurrency = "\xC2\xA4";

class CSVParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CSVParse, GivesTheRowsAndTypedCells) {
    ExpectTable(CSVReader::ReadFromString(GetParam().text), GetParam().rows);
}

// A row whose first field is empty is dropped, so ",5" leaves no row. Numbers take the narrowest
// type that fits: 2147483647 is 32-bit, 2147483648 is 64-bit, and twenty nines become a float.
// Backslashes go before typing, so 1\2 is the integer 12. In the unbalanced case the first comma
// of x,"y,z has one quote after it and does not split, while the second has none and does, which
// gives two fields and no column C.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"HeaderOnly", "ID,Value", {}},
        ParseCase{"HeaderAndLineBreak", "ID,Value\n", {}},
        ParseCase{"EmptyLineSkipped",
                  "ID,Value\n1,2\n\n3,4",
                  {{{"ID", 1}, {"Value", 2}}, {{"ID", 3}, {"Value", 4}}}},
        ParseCase{"LeadingCommaSkipped", "ID,Value\n,5\n6,7", {{{"ID", 6}, {"Value", 7}}}},
        ParseCase{"QuotedCommasStayInOneField",
                  "ID,List\n1,\"3,5,8\"",
                  {{{"ID", 1}, {"List", std::string("3,5,8")}}}},
        ParseCase{"Integers", "A,B,C\n7,-7, 7", {{{"A", 7}, {"B", -7}, {"C", 7}}}},
        ParseCase{"Int32Limits",
                  "A,B,C\n2147483647,-2147483648,2147483648",
                  {{{"A", INT32_MAX}, {"B", INT32_MIN}, {"C", int64_t{2147483648}}}}},
        ParseCase{"Floats", "A,B,C\n0.25,1e3,-.5", {{{"A", 0.25f}, {"B", 1000.0f}, {"C", -0.5f}}}},
        ParseCase{"BeyondInt64IsAFloat", "A\n99999999999999999999", {{{"A", 1e20f}}}},
        ParseCase{"GroupedNumberAndWordStayText",
                  "A,B\n\"1,000\",abc",
                  {{{"A", std::string("1,000")}, {"B", std::string("abc")}}}},
        ParseCase{"BackslashRemoved", "A\na\\b", {{{"A", std::string("ab")}}}},
        ParseCase{"BackslashRemovedBeforeTyping", "A\n1\\2", {{{"A", 12}}}},
        ParseCase{"QuoteRunsTrimmedInnerKept",
                  "A,B\n\"\"x\"y\"\",\"\"",
                  {{{"A", std::string("x\"y")}, {"B", std::string()}}}},
        ParseCase{"MixedLineEndingsAndCurrencySign",
                  "ID\r\n1\n\r2\r3\n4" + kCurrency + "5\r\n",
                  {{{"ID", 1}}, {{"ID", 2}}, {{"ID", 3}}, {{"ID", 4}}, {{"ID", 5}}}},
        ParseCase{"CrLfCrIsOneBreakThenAnEmptyLine", "ID\r\n\r7", {{{"ID", 7}}}},
        ParseCase{"ShortLineLacksColumnsLongLineIgnoresExtra",
                  "A,B,C\n1\n2,3,4,5",
                  {{{"A", 1}}, {{"A", 2}, {"B", 3}, {"C", 4}}}},
        ParseCase{"LaterColumnOfTheSameNameWins", "A,A\n1,2", {{{"A", 2}}}},
        ParseCase{"HeaderNamesKeepQuotesAndSpaces",
                  "\"A\", B\n1,2",
                  {{{"\"A\"", 1}, {" B", 2}}}},
        ParseCase{"UnbalancedQuoteNeverFails",
                  "A,B,C\nx,\"y,z\n1,\"2",
                  {{{"A", std::string("x,\"y")}, {"B", std::string("z")}},
                   {{"A", std::string("1,\"2")}}}},
        ParseCase{"OnlyQuotes", "A\n\"\"\"", {{{"A", std::string()}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSVReader, FieldSplitFollowsTheQuoteParityAfterEachComma) {
    // Two commas: the first has three quotes after it (odd, no split), the second none.
    auto fields = CSVReader::SplitFields("a,\"b\"c\",d");
    // Asserted because the next lines index both fields.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], "a,\"b\"c\"");
    EXPECT_EQ(fields[1], "d");
    // The field count is one more than the number of splitting commas, so empty text is still one
    // empty field.
    EXPECT_EQ(CSVReader::SplitFields("").size(), 1u);
    EXPECT_EQ(CSVReader::SplitFields(",,").size(), 3u);
}

// The return value and the cell answer different questions: false with a cell means empty text,
// false with null means no such column. A zero counts as a value.
TEST(CSVReader, TryGetBalancingOnEmptyTextZeroAndAbsentColumn) {
    const auto table = CSVReader::ReadFromString("ID,Name,Count\nx,\"\",0");
    ASSERT_EQ(table.size(), 1u);
    const BalancingRow& row = table[0];

    const BalancingCell* cell = nullptr;
    EXPECT_FALSE(game::ExtensionMethods::TryGetBalancing(row, "Name", cell));
    ASSERT_NE(cell, nullptr);  // the empty cell is still handed out
    EXPECT_EQ(std::get<std::string>(*cell), "");

    EXPECT_TRUE(game::ExtensionMethods::TryGetBalancing(row, "Count", cell));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::get<int32_t>(*cell), 0);

    // The pointer still holds the Count cell here, so the null below proves that a failed lookup
    // clears it.
    EXPECT_FALSE(game::ExtensionMethods::TryGetBalancing(row, "Missing", cell));
    EXPECT_EQ(cell, nullptr);
}

TEST(CSVReader, TypedReadsConvertWhatTheyCanAndRefuseTheRest) {
    // The cells parse as 32-bit integer, 64-bit integer, two floats and two texts, so each getter
    // below meets types other than its own.
    const auto table = CSVReader::ReadFromString("I,L,F,W,T,B\n5,5000000000,2.5,4.0,abc,TRUE");
    ASSERT_EQ(table.size(), 1u);
    const BalancingRow& row = table[0];
    EXPECT_EQ(row.GetInt("I"), 5);
    EXPECT_EQ(row.TryGetInt("L"), std::nullopt);  // beyond 32 bits
    EXPECT_EQ(row.GetLong("L"), 5000000000);
    EXPECT_EQ(row.TryGetInt("F"), std::nullopt);  // not whole
    // 4.0 is stored as a float but is whole, so it converts, unlike 2.5 above.
    EXPECT_EQ(row.GetInt("W"), 4);
    EXPECT_FLOAT_EQ(row.GetFloat("F"), 2.5f);
    EXPECT_FLOAT_EQ(row.GetFloat("I"), 5.0f);
    // The fallback is used both for text that is no number and, on the next line, for a column
    // that is absent.
    EXPECT_EQ(row.GetInt("T", -1), -1);
    EXPECT_EQ(row.GetInt("Missing", -1), -1);
    EXPECT_TRUE(row.GetBool("B"));
    // A number other than zero reads as true, here 5.
    EXPECT_TRUE(row.GetBool("I"));
    EXPECT_EQ(row.GetString("F"), "2.5");
    EXPECT_EQ(row.GetString("L"), "5000000000");
    EXPECT_EQ(row.GetString("Missing"), "");
}

// Text is rebuilt from the float rather than kept from the table, so 35.0 loses its fraction and
// 1e7 comes back in exponent form.
TEST(CSVReader, FloatCellsPrintInTheGeneralFormat) {
    const auto table = CSVReader::ReadFromString("A,B,C,D\n62.5,35.0,0.1,1e7");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].GetString("A"), "62.5");
    EXPECT_EQ(table[0].GetString("B"), "35");
    EXPECT_EQ(table[0].GetString("C"), "0.1");
    EXPECT_EQ(table[0].GetString("D"), "1E+07");
}

TEST(CSVReader, MissingTableIsLoggedAndAnswersNothing) {
    // The capture has to exist before the read whose message it counts.
    engine::LogCapture log;
    EXPECT_FALSE(CSVReader::Read("no_such_table").has_value());
    EXPECT_EQ(log.Count("Could not load: no_such_table", engine::LogLevel::Error), 1);
    // A name that tries to leave the tables folder is no table either.
    EXPECT_FALSE(CSVReader::Read("../config/save").has_value());
}

TEST(CSVReader, StartupLoadReadsThePackagedTableUnlessGivenText) {
    // With local balancing off and a text given, the text is parsed instead of the asset.
    auto fromText = game::StartupGame::Load("no_such_table", "Names\nAda\nBo", false);
    ASSERT_TRUE(fromText.has_value());
    ASSERT_EQ(fromText->size(), 2u);
    EXPECT_EQ(fromText->at(1).GetString("Names"), "Bo");

    // Started after the successful load, so the count of two belongs to the two calls below. The
    // first ignores its text because local balancing is on, the second has no text to parse, and
    // both fall back to the table that does not exist.
    engine::LogCapture log;
    EXPECT_FALSE(game::StartupGame::Load("no_such_table", "Names\nAda", true).has_value());
    EXPECT_FALSE(game::StartupGame::Load("no_such_table", "", false).has_value());
    EXPECT_EQ(log.Count("Could not load: no_such_table"), 2);
}

}  // namespace
