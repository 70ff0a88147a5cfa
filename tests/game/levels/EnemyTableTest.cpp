// The enemy table: cell typing, whole-table validation and the catalogue queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/common/CSVReader.h"
#include "game/levels/EnemyFactory.h"

namespace game {
namespace {

// Nineteen column names, closed by a newline so that rows can be appended straight to it. Row and
// the handwritten rows below keep this order, so a column added or moved here has to be added or
// moved there too.
const std::string kHeader =
    "Level,PrefabName,HP,MinDamage,MaxDamage,StartAttackRate,MinContinuesAttackRate,MaxContinuesAttackRate,"
    "IsRanged,IsBoss,EnemyType,ArrowsPerAttack,CastValue,IsPureCaster,IsArmorPiercer,UsePrepareAnimaton,"
    "DisablePVP,GettingHitSoundType,ShouldEmote\n";

// Builds one valid row in which just four cells vary: Level, PrefabName, StartAttackRate and
// IsRanged. Row("Archer1") starts 1,Archer1,10,1,3,1.5,1.6,2.8,False,False,Standard. The rate and
// the flag are passed as text because the spelling of a cell decides how it is typed. Several
// tests cut or replace pieces of this text, so its layout matters to them.
std::string Row(const std::string& kind, int level = 1, const std::string& rate = "1.5",
                const std::string& boolCell = "False") {
    return std::to_string(level) + "," + kind + ",10,1,3," + rate + ",1.6,2.8," + boolCell +
           ",False,Standard,0,0,False,False,False,False,Male,True\n";
}

class EnemyTableTest : public ::testing::Test {
protected:
    // EnemyFactory keeps its table in static state, so rows added by one test would still be there
    // in the next; the table is cleared on both sides of each test.
    void SetUp() override { EnemyFactory::ResetForTests(); }
    void TearDown() override { EnemyFactory::ResetForTests(); }

    // Runs the reader on the header plus the given rows and hands back only the messages; whether
    // records came out is dropped.
    static std::vector<std::string> Problems(const std::string& text) {
        std::vector<std::string> problems;
        EnemyFactory::ReadRows(CSVReader::ReadFromString(kHeader + text), problems);
        return problems;
    }
};

TEST_F(EnemyTableTest, ReadsEveryColumnIntoTheRecord) {
    const std::string text = kHeader +
                             "7,Archer3,42,3,9,2.5,1.25,3.5,True,True,Oriental,2,5,True,True,True,True,"
                             "OrientalMale,False\n";
    EnemyFactory::CreateEnemies(CSVReader::ReadFromString(text));
    ASSERT_EQ(EnemyFactory::GetEnemies().size(), 1u);
    // The constructor takes the ranged and boss flags before the three rates, while the columns
    // have them after, so the arguments do not follow column order. The rates 2.5, 1.25 and 3.5
    // have exact binary forms, so whole records can be compared without a tolerance.
    const EnemyBuilder expected(7, EnemyPrefab::Archer3, 42, 3, 9, true, true, 2.5f, 1.25f, 3.5f, EnemyType::Oriental,
                                2, 5, true, true, true, true, GettingHitSoundType::OrientalMale, false);
    EXPECT_EQ(EnemyFactory::GetEnemies()[0], expected);
}

TEST_F(EnemyTableTest, CellsReadByTheirTypedForm) {
    struct Case {
        const char* kind;
        const char* rate;
        const char* boolCell;
        // When this is false the two fields below are not looked at, and the refused cases just
        // fill them in.
        bool valid;
        bool ranged;
        EnemyPrefab expected;
    };
    // A number in a bool column counts as true unless it is zero, which is why 0.5 makes a ranged
    // enemy. A number in PrefabName is taken as an enum value: 0 is StandardSoldier1, 110 is
    // TreasureGuard_7 and 111 names nothing. The word None is refused although EnemyPrefab has
    // such a member.
    const std::vector<Case> cases = {
        {"Archer1", "2.0", "1", true, true, EnemyPrefab::Archer1},
        {"Archer1", "2.0", "TRUE", true, true, EnemyPrefab::Archer1},
        {"Archer1", "2.0", "true", true, true, EnemyPrefab::Archer1},
        {"Archer1", "2.0", "0", true, false, EnemyPrefab::Archer1},
        {"Archer1", "2.0", "False", true, false, EnemyPrefab::Archer1},
        {"Archer1", "2.0", "0.5", true, true, EnemyPrefab::Archer1},
        {"0", "2.0", "False", true, false, EnemyPrefab::StandardSoldier1},
        {"110", "2.0", "False", true, false, EnemyPrefab::TreasureGuard_7},
        // A whole number in a float column is typed int and refused.
        {"Archer1", "2", "False", false, false, EnemyPrefab::None},
        {"Archer1", "2.0", "yes", false, false, EnemyPrefab::None},
        // Names are case-sensitive; numbers must name a kind of the catalogue.
        {"archer1", "2.0", "False", false, false, EnemyPrefab::None},
        {"111", "2.0", "False", false, false, EnemyPrefab::None},
        {"500", "2.0", "False", false, false, EnemyPrefab::None},
        {"-1", "2.0", "False", false, false, EnemyPrefab::None},
        {"None", "2.0", "False", false, false, EnemyPrefab::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.rate + " " + c.boolCell);
        std::vector<std::string> problems;
        auto records = EnemyFactory::ReadRows(CSVReader::ReadFromString(kHeader + Row(c.kind, 1, c.rate, c.boolCell)),
                                              problems);
        // A mismatch ends the test here, so records->at(0) is not reached on an empty optional.
        ASSERT_EQ(records.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(records->at(0).PrefabName, c.expected);
            EXPECT_EQ(records->at(0).IsRanged, c.ranged);
            EXPECT_FLOAT_EQ(records->at(0).StartAttackRate, 2.0f);
        } else {
            EXPECT_EQ(problems.size(), 1u);
        }
    }
}

TEST_F(EnemyTableTest, EachErrorKindNamesItsRowAndColumn) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Row numbers count data rows from 1, without the header. substr(2) drops the leading "1," of
    // a row so that another Level cell can be put in front, which works only while that level has
    // one digit. 5000000000 does not fit a 32-bit int, whereas -7 is a proper int and fails on the
    // range instead.
    const std::vector<Case> cases = {
        {Row("Archer1") + Row("Archer2", 1, "3"), "row 2, column \"StartAttackRate\""},
        {Row("Archer1") + Row("Nobody"), "row 2, column \"PrefabName\""},
        {Row("Archer1") + Row("Archer2", 1, "1.5", "maybe"), "row 2, column \"IsRanged\""},
        {"x," + Row("Archer1").substr(2), "row 1, column \"Level\""},
        {"5000000000," + Row("Archer1").substr(2), "row 1, column \"Level\""},
        {"-7," + Row("Archer1").substr(2), "row 1, column \"Level\" is -7, outside 1 to 1000"},
        {Row("Archer1") + Row("Archer2", 1, "100.0"), "row 2, column \"StartAttackRate\" is 100, outside 0.1 to 60"},
        {Row("Archer1").replace(Row("Archer1").find("Standard"), 8, "Martian"), "row 1, column \"EnemyType\""},
        {Row("Archer1").replace(Row("Archer1").find("Male"), 4, "Loud"), "row 1, column \"GettingHitSoundType\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problems = Problems(c.text);
        // Exactly one message: the good row beside the faulty one adds none, and a bad cell is not
        // reported twice.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(EnemyTableTest, AMissingColumnIsNamedOnEveryRow) {
    std::string header = kHeader;
    header.replace(header.find("CastValue,"), 10, "");
    std::string row = Row("Archer1");
    // The matching cell goes too, or the cells after it would sit one column off and raise
    // problems of their own. Both cells of the pair are 0, so it makes no difference which one is
    // dropped.
    row.replace(row.find(",0,0,"), 5, ",0,");
    std::vector<std::string> problems;
    EXPECT_FALSE(EnemyFactory::ReadRows(CSVReader::ReadFromString(header + row + row), problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[1], "row 2, column \"CastValue\" is missing");
}

TEST_F(EnemyTableTest, AFaultyRowKeepsTheWholeTableOut) {
    // A good table goes in first, so the test can also show that a refused one leaves the existing
    // rows in place.
    EnemyFactory::CreateEnemies(CSVReader::ReadFromString(kHeader + Row("Archer1")));
    const auto faulty = CSVReader::ReadFromString(kHeader + Row("Archer2") + Row("Archer3", 1, "2") + Row("Archer4"));
    try {
        EnemyFactory::CreateEnemies(faulty);
        FAIL() << "the table was accepted";
    } catch (const EnemyTableError& error) {
        EXPECT_EQ(error.problems().size(), 1u);
        EXPECT_NE(std::string(error.what()).find("row 2, column \"StartAttackRate\""), std::string::npos);
    }
    // Neither the rows before the fault nor those after it were added.
    ASSERT_EQ(EnemyFactory::GetEnemies().size(), 1u);
    EXPECT_EQ(EnemyFactory::GetEnemies()[0].PrefabName, EnemyPrefab::Archer1);
}

TEST_F(EnemyTableTest, QueriesKeepTableOrderWithoutDuplicates) {
    // The levels 1 to 4 serve as row labels, so a list of levels tells which rows were found and
    // in what order.
    EnemyFactory::CreateEnemies(CSVReader::ReadFromString(kHeader + Row("Archer2", 1) + Row("Archer1", 2) +
                                                          Row("Archer2", 3) + Row("Boss1", 4)));
    // Archer2 is asked for twice and Giant1 has no row. Row 2 is an Archer1 and is left out, so 1,
    // 3, 4 remain: both Archer2 rows once each, then the boss.
    const auto found = EnemyFactory::GetEnemyOfPrefabTypes(
        {EnemyPrefab::Archer2, EnemyPrefab::Boss1, EnemyPrefab::Archer2, EnemyPrefab::Giant1});
    std::vector<int> levels;
    for (const EnemyBuilder& row : found) levels.push_back(row.Level);
    EXPECT_EQ(levels, (std::vector<int>{1, 3, 4}));
    ASSERT_TRUE(EnemyFactory::GetEnemyOfPrefabType(EnemyPrefab::Archer2));
    // Archer2 stands in rows 1 and 3; the single-kind query gives the first of them.
    EXPECT_EQ(EnemyFactory::GetEnemyOfPrefabType(EnemyPrefab::Archer2)->Level, 1);
    EXPECT_FALSE(EnemyFactory::GetEnemyOfPrefabType(EnemyPrefab::Giant1));
}

}  // namespace
}  // namespace game
