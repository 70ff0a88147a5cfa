// Location ids, their classification and hard-mode twins, the level table, the experience curve
// and the checker of both tables.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/balancing/LevelExtensions.h"
#include "game/balancing/LevelTablesCheck.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::GameBalancer;
using game::WorldID;
namespace ext = game::ExtensionMethods;

// The numbering is part of the contract, because tables may give an id as a number. Fights run on
// across worlds without gaps: world 1 has three levels, so Fight_2_1 is 1004, and Fight_8_4 ends
// the run at 1034.
TEST(LocationIdTest, EveryIdHasItsNumberAndNameAndRoundTrips) {
    const auto values = engine::EnumValues<LocationID>();
    // The 86 ids are None, 34 fights, the treasure level, 8 PvP levels, 34 hard fights, 4 obsidian
    // levels and their 4 hard copies.
    EXPECT_EQ(values.size(), 86u);
    struct Case {
        int value;
        const char* name;
    };
    for (const Case& c :
         {Case{0, "None"}, Case{1001, "Fight_1_1"}, Case{1003, "Fight_1_3"}, Case{1004, "Fight_2_1"},
          Case{1012, "Fight_3_4"}, Case{1025, "Fight_6_5"}, Case{1034, "Fight_8_4"},
          Case{2000, "TreasureLevel"}, Case{3000, "PvPLevel1"}, Case{3007, "PvPLevel8"},
          Case{4001, "Fight1Hard1"}, Case{4034, "Fight34Hard1"}, Case{5000, "ObsidianLevel1"},
          Case{5003, "ObsidianLevel4"}, Case{6000, "ObsidianLevel1Hard"}, Case{6003, "ObsidianLevel4Hard"}}) {
        EXPECT_EQ(engine::EnumName(Loc(c.value)), c.name) << c.value;
    }
    // Parsing has to accept both the name and the decimal number of an id, since a level table may
    // mix the two forms in its LocationID column.
    for (LocationID id : values) {
        EXPECT_EQ(engine::EnumParse<LocationID>(engine::EnumName(id)), id);
        EXPECT_EQ(engine::EnumParse<LocationID>(std::to_string(static_cast<int>(id))), id);
    }
    // Worlds count from 0 with None below them, so World8 is 7 and a default of 0 would mean a
    // real world, not None.
    EXPECT_EQ(static_cast<int>(WorldID::None), -1);
    EXPECT_EQ(static_cast<int>(WorldID::World8), 7);
    EXPECT_EQ(engine::EnumName(LevelType::PvP), "PvP");
}

TEST(LocationIdTest, ClassificationOfIds) {
    struct Case {
        int id;
        bool boss;
        bool obsidian;
        LevelType type;
    };
    // The samples sit at the edges of the id ranges. The boss of world 1 is 1002 although 1003
    // follows it, so being the last level of a world is not what makes a boss. A hard copy shares
    // the boss flag of its normal level, as 1002 and 4002 show. 4999 has no enum name and lies
    // just below the obsidian range, yet it still answers Mission.
    for (const Case& c : {
             Case{0, false, false, LevelType::Mission},
             Case{1001, false, false, LevelType::Mission},
             Case{1002, true, false, LevelType::Mission},
             Case{1003, false, false, LevelType::Mission},
             Case{1008, true, false, LevelType::Mission},
             Case{1025, true, false, LevelType::Mission},
             Case{1034, true, false, LevelType::Mission},
             Case{2000, false, false, LevelType::Treasure},
             Case{3000, false, false, LevelType::PvP},
             Case{3007, false, false, LevelType::PvP},
             Case{4002, true, false, LevelType::Mission},
             Case{4025, true, false, LevelType::Mission},
             Case{4026, false, false, LevelType::Mission},
             Case{5000, false, true, LevelType::Mission},
             Case{6003, false, true, LevelType::Mission},
             Case{4999, false, false, LevelType::Mission},
         }) {
        EXPECT_EQ(ext::IsBossLevel(Loc(c.id)), c.boss) << c.id;
        EXPECT_EQ(ext::IsObsidianLevel(Loc(c.id)), c.obsidian) << c.id;
        EXPECT_EQ(GameBalancer::ExpectedLevelType(Loc(c.id)), c.type) << c.id;
    }
    // The total over all ids catches a boss id added or lost outside the samples above.
    EXPECT_EQ(std::count_if(engine::EnumValues<LocationID>().begin(), engine::EnumValues<LocationID>().end(),
                            [](LocationID id) { return ext::IsBossLevel(id); }),
              16);
}

// Despite the name of the function, it answers true for World1 to World8 alike; a caller cannot
// use it to tell the first world from the others.
TEST(LocationIdTest, IsInFirstWorldHoldsForEveryRealArea) {
    for (WorldID world : engine::EnumValues<WorldID>()) {
        EXPECT_EQ(ext::IsInFirstWorld(world), world != WorldID::None) << world;
    }
    // 8 is one past World8, so the check has an upper bound and is more than a comparison with
    // None.
    EXPECT_FALSE(ext::IsInFirstWorld(static_cast<WorldID>(8)));
}

TEST(LocationIdTest, HardModeTwinsBothWays) {
    struct Case {
        int normal;
        int hard;
    };
    // A fight and its hard copy lie 3000 apart (1025 and 4025), an obsidian level and its copy
    // 1000 apart (5002 and 6002), so one fixed offset would not serve both ranges.
    for (const Case& c :
         {Case{1001, 4001}, Case{1025, 4025}, Case{1034, 4034}, Case{5000, 6000}, Case{5002, 6002}}) {
        EXPECT_EQ(GameBalancer::FromNormalToHardModeConvert(Loc(c.normal)), Loc(c.hard));
        EXPECT_EQ(GameBalancer::ConvertFromHardModeToNormal(Loc(c.hard)), Loc(c.normal));
    }
    // Ids without a hard copy come back as they are, and so do ids that are already hard.
    // Converting twice is therefore harmless: 1001 becomes 4001 and stays 4001.
    for (int unchanged : {0, 2000, 3000, 3003, 4001, 6000}) {
        EXPECT_EQ(GameBalancer::FromNormalToHardModeConvert(Loc(unchanged)), Loc(unchanged)) << unchanged;
    }
    // The way back has the same rule: a normal id such as 1025 is returned unchanged, so callers
    // need not check the mode of an id first.
    for (int unchanged : {0, 1025, 2000, 3003, 5002}) {
        EXPECT_EQ(GameBalancer::ConvertFromHardModeToNormal(Loc(unchanged)), Loc(unchanged)) << unchanged;
    }
    const auto& pairs = GameBalancer::GetHardModeConverter();
    // 34 fights and 4 obsidian levels make 38 pairs. The fights come first in id order, so index
    // 33 holds the last of them and the obsidian pairs fill 34 to 37.
    ASSERT_EQ(pairs.size(), 38u);
    EXPECT_EQ(pairs.front(), std::make_pair(Loc(1001), Loc(4001)));
    EXPECT_EQ(pairs[33], std::make_pair(Loc(1034), Loc(4034)));
    EXPECT_EQ(pairs.back(), std::make_pair(Loc(5003), Loc(6003)));
}

// Starts without level tables: each test loads its own.
class LevelTableTest : public BalancingTest {
protected:
    // The reset has to follow the base set-up, so that level tables present by then are dropped
    // and a lookup can find nothing but what the test itself loads.
    void SetUp() override {
        BalancingTest::SetUp();
        GameBalancer::ResetForTests();
    }
};

// The row for 1002 gives both its id and its level type as numbers, while the other rows use
// names. With five rows the table is far from complete, which the tests on missing ids depend on.
constexpr std::string_view kSmallLevelTable =
    "LocationID,LevelType,EndChestValue,GoldDropOffset\n"
    "Fight_1_1,Mission,50,1\n"
    "1002,0,60,2\n"
    "TreasureLevel,Treasure,500,20\n"
    "PvPLevel1,PvP,100,0\n"
    "Fight1Hard1,Mission,120,4\n";

// Missing rows are a gap to report, not a failure: the load still returns true and keeps the five
// rows it found.
TEST_F(LevelTableTest, RowsAreReadByNameOrNumberAndMissingIdsAreReported) {
    engine::LogCapture log;
    EXPECT_TRUE(GameBalancer::LoadLevelData(game::CSVReader::ReadFromString(kSmallLevelTable)));
    EXPECT_EQ(GameBalancer::GetLevelData().size(), 5u);
    EXPECT_EQ(GameBalancer::GetGoldForEndChest(Loc(1002)), 60);
    EXPECT_EQ(GameBalancer::GetLevelData().at(Loc(1002)).GoldDropOffset, 2);
    EXPECT_EQ(GameBalancer::GetLevelType(Loc(2000)), LevelType::Treasure);
    EXPECT_TRUE(ext::IsOfLevelType(Loc(3000), LevelType::PvP));
    EXPECT_FALSE(ext::IsOfLevelType(Loc(3000), LevelType::Mission));
    // Fight_1_3 stands right after the colon, so neither None nor the two fights that have rows
    // are listed ahead of it.
    EXPECT_TRUE(log.Contains("leveldata has no row for: Fight_1_3"));
    EXPECT_FALSE(log.Contains("Fight_1_1,"));
}

TEST_F(LevelTableTest, IdsWithoutARowAnswerTheirRangesTypeAndNoGoldReportedOnce) {
    // The table is loaded before the log capture starts, so the report of missing rows from
    // loading does not mix with the messages that the lookups write.
    GameBalancer::LoadLevelData(game::CSVReader::ReadFromString(kSmallLevelTable));
    engine::LogCapture log;
    // The same id is asked twice on purpose: both calls must answer from the id's range, and the
    // count below must still be one message.
    EXPECT_EQ(GameBalancer::GetLevelType(Loc(3005)), LevelType::PvP);
    EXPECT_EQ(GameBalancer::GetLevelType(Loc(3005)), LevelType::PvP);
    // Two different lookups ask about 1030, one for its type and one for its gold. They share one
    // report, so the message is counted per location and not per kind of question.
    EXPECT_TRUE(ext::IsOfLevelType(Loc(1030), LevelType::Mission));
    EXPECT_EQ(GameBalancer::GetGoldForEndChest(Loc(1030)), 0);
    EXPECT_EQ(log.Count("No level data for location PvPLevel6"), 1);
    EXPECT_EQ(log.Count("No level data for location Fight_7_5"), 1);
    // None is no level: asking about it is no data gap.
    EXPECT_EQ(GameBalancer::GetLevelType(LocationID::None), LevelType::Mission);
    EXPECT_FALSE(log.Contains("location None"));
}

// An unknown id does not stop the load. Its row is stored under None, where its chest value of 5
// can be read back, and the rows after it are still read. An unknown level type becomes Mission.
TEST_F(LevelTableTest, UnknownNamesBecomeNoneAndMission) {
    GameBalancer::LoadLevelData(game::CSVReader::ReadFromString(
        "LocationID,LevelType,EndChestValue,GoldDropOffset\nFight_9_9,Castle,5,0\nFight_1_1,Bogus,7,0\n"));
    EXPECT_EQ(GameBalancer::GetLevelData().at(LocationID::None).EndChestValue, 5);
    EXPECT_EQ(GameBalancer::GetLevelType(Loc(1001)), LevelType::Mission);
}

// Loading is not all or nothing: the rows before the bad one stay in place although the result is
// false, so a caller that ignores the result works on a partial table.
TEST_F(LevelTableTest, ABadRowStopsTheLoadingThereAndIsLogged) {
    struct Case {
        const char* badRow;
        const char* logged;
    };
    // Numbers are refused rather than bent into shape: 1.5 is not cut to 1, and 9999999999 is
    // above the 2147483647 that a 32-bit whole number can hold. A cell missing at the end of a row
    // counts as bad too, not as 0.
    for (const Case& c : {Case{"Fight_1_1,Mission,70,1", "repeats location Fight_1_1"},
                          Case{"Fight_1_2,Mission,abc,1", "no whole number in \"EndChestValue\" (abc)"},
                          Case{"Fight_1_2,Mission,70,1.5", "no whole number in \"GoldDropOffset\" (1.5)"},
                          Case{"Fight_1_2,Mission,9999999999,1", "no whole number in \"EndChestValue\""},
                          Case{"Fight_1_2,Mission,70", "no whole number in \"GoldDropOffset\" (missing)"}}) {
        // Each case starts with no rows and a new capture, so neither the data nor the messages of
        // the case before can satisfy its checks.
        GameBalancer::ResetForTests();
        engine::LogCapture log;
        const std::string table = std::string("LocationID,LevelType,EndChestValue,GoldDropOffset\n") +
                                  "Fight_1_1,Mission,50,1\n" + c.badRow + "\nFight_1_3,Mission,90,1\n";
        EXPECT_FALSE(GameBalancer::LoadLevelData(game::CSVReader::ReadFromString(table))) << c.badRow;
        EXPECT_TRUE(log.Contains(c.logged)) << c.badRow;
        // In the first case the repeated row offers 70, so reading 50 here also shows that a
        // repeat does not overwrite the row it repeats.
        EXPECT_EQ(GameBalancer::GetGoldForEndChest(Loc(1001)), 50) << "the first row stays";
        EXPECT_FALSE(GameBalancer::GetLevelData().contains(Loc(1003)))
            << "rows after the bad one are not loaded";
    }
}

TEST_F(LevelTableTest, LevelFromExperienceOnASmallCurve) {
    EXPECT_TRUE(GameBalancer::LoadBalancing(game::CSVReader::ReadFromString("LevelReq\n0\n100\n250\n500\n")));
    struct Case {
        int xp;
        int level;
    };
    // A level is reached exactly at its requirement: 249 is still level 2 and 250 is level 3.
    // Negative experience counts as level 1. The top entry holds up to 999999999, but 1000000000
    // equals the requirement given for levels past the curve, and there the answer jumps to 10000,
    // so experience has to stay below it.
    for (const Case& c :
         {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{99, 1}, Case{100, 2}, Case{249, 2}, Case{250, 3},
          Case{499, 3}, Case{500, 4}, Case{999999999, 4}, Case{1000000000, 10000}}) {
        EXPECT_EQ(GameBalancer::GetLevelFromXP(c.xp), c.level) << c.xp;
    }
    // The argument is the current level and indexes the curve directly: level 3 gives the fourth
    // entry, 500, which is what level 4 costs. Indexes outside the curve, on either side, give
    // 1000000000.
    EXPECT_EQ(GameBalancer::GetNextLevelXPRequirement(0), 0);
    EXPECT_EQ(GameBalancer::GetNextLevelXPRequirement(3), 500);
    EXPECT_EQ(GameBalancer::GetNextLevelXPRequirement(4), 1000000000);
    EXPECT_EQ(GameBalancer::GetNextLevelXPRequirement(-1), 1000000000);
}

TEST_F(LevelTableTest, ACurveCellThatIsNoWholeNumberStopsTheCurve) {
    engine::LogCapture log;
    EXPECT_FALSE(
        GameBalancer::LoadBalancing(game::CSVReader::ReadFromString("LevelReq\n0\n100\nlots\n500\n")));
    // Reading ends at the bad cell, so the 500 after it is not taken up. Skipping the cell alone
    // would shift the later requirements down by one level.
    EXPECT_EQ(GameBalancer::GetLevelUpRequirements(), (std::vector<int>{0, 100}));
    // The row number counts from 1 and leaves out the header, so "lots" is row 3.
    EXPECT_TRUE(log.Contains("Failed to load miscdata: row 3"));
}

TEST_F(LevelTableTest, PackagedTablesLoadCompleteAndTheCurveEndsAtTheCap) {
    engine::LogCapture log;
    auto levels = game::CSVReader::Read("leveldata");
    auto curve = game::CSVReader::Read("miscdata");
    // Both tables are dereferenced below, so the test has to stop here if one of them cannot be
    // read.
    ASSERT_TRUE(levels && curve);
    EXPECT_TRUE(GameBalancer::LoadLevelData(*levels));
    EXPECT_TRUE(GameBalancer::LoadBalancing(*curve));
    EXPECT_FALSE(log.Contains("leveldata has no row"));
    // One row for each of the 86 ids except None.
    EXPECT_EQ(GameBalancer::GetLevelData().size(), 85u);
    // The type in the table and the type derived from the id's range must agree, because the range
    // is what answers when a row is missing.
    for (LocationID id : engine::EnumValues<LocationID>()) {
        if (id == LocationID::None) continue;
        EXPECT_EQ(GameBalancer::GetLevelType(id), GameBalancer::ExpectedLevelType(id)) << id;
    }
    // Several levels in one step of experience, and no level past the cap.
    const int toLevel5 = GameBalancer::GetNextLevelXPRequirement(4);
    EXPECT_EQ(GameBalancer::GetLevelFromXP(toLevel5), 5);
    EXPECT_EQ(GameBalancer::GetLevelFromXP(toLevel5 - 1), 4);
    // 999999999 is the largest total still below the requirement given past the curve, so it tests
    // the cap without triggering the jump to 10000.
    EXPECT_EQ(GameBalancer::GetLevelFromXP(999999999), GameBalancer::MaxLevel);
    EXPECT_TRUE(game::LevelTablesCheck::CheckLevelData(*levels).empty());
    EXPECT_TRUE(game::LevelTablesCheck::CheckMiscData(*curve).empty());
}

TEST_F(LevelTableTest, TheActiveLevelIsTheFightsOrNone) {
    EXPECT_EQ(GameBalancer::GetActiveLevelId(), LocationID::None);
    EnterFight(Loc(1012), LevelType::Mission);
    EXPECT_EQ(GameBalancer::GetActiveLevelId(), Loc(1012));
}

TEST_F(LevelTableTest, TheMapShowsHardCopiesOfMissionLevelsInHardMode) {
    struct Case {
        int id;
        int normalMode;
        int hardMode;
    };
    // Callers pass the normal id and the mode decides: in hard mode 1012 becomes 4012 and 5001
    // becomes 6001. Treasure and PvP levels have no hard copy and stay the same in both modes.
    for (const Case& c :
         {Case{1012, 1012, 4012}, Case{5001, 5001, 6001}, Case{2000, 2000, 2000}, Case{3000, 3000, 3000}}) {
        // The mode is set for both halves of the check, since the case before leaves the profile
        // in hard mode.
        Profile().LoadCurrentHardMode(0);
        EXPECT_EQ(GameBalancer::GetLocationID(Loc(c.id)), Loc(c.normalMode)) << c.id;
        Profile().LoadCurrentHardMode(1);
        EXPECT_EQ(GameBalancer::GetLocationID(Loc(c.id)), Loc(c.hardMode)) << c.id;
    }
}

// --- The checker ------------------------------------------------------------------------------

game::BalancingTable PackagedLevelTable() {
    // An unreadable file gives an empty table. The checker reports that as a problem, so the test
    // that uses it stops at its first assertion. Each call reads the table anew, which lets a test
    // damage its copy freely.
    return game::CSVReader::Read("leveldata").value_or(game::BalancingTable{});
}

// Returns a reference into the table, so setting a cell changes the table itself. An id that is
// not found throws, because a case that damaged nothing would otherwise fail with a misleading
// message.
game::BalancingRow& RowOf(game::BalancingTable& table, std::string_view id) {
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const game::BalancingRow& row) { return row.GetString("LocationID") == id; });
    if (it == table.end()) throw std::runtime_error("no packaged row " + std::string(id));
    return *it;
}

// Looks for part of a message in the whole list, since one damage can cause several problems.
bool HasProblem(const std::vector<std::string>& problems, std::string_view text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(LevelTablesCheckTest, ProblemsInTheLevelTableAreNamed) {
    using Table = game::BalancingTable;
    struct Case {
        std::function<void(Table&)> damage;
        const char* problem;
    };
    // Each case breaks one rule of a sound table. Renaming Fight_1_3 to Fight_1_2 both repeats a
    // row and leaves Fight_1_3 without one. Chest values must rise from fight to fight, while the
    // gold offset may stay level but not fall, and this comparison runs across worlds: Fight_3_1
    // is held against Fight_2_5.
    const Case cases[] = {
        {[](Table& t) { t.erase(t.begin()); }, "no row for Fight_1_1"},
        {[](Table& t) { RowOf(t, "Fight_1_3").Set("LocationID", std::string("Fight_1_2")); },
         "(Fight_1_2): repeats row 2"},
        {[](Table& t) { RowOf(t, "PvPLevel2").Set("LevelType", std::string("Mission")); },
         "(PvPLevel2): level type Mission, expected PvP"},
        {[](Table& t) { RowOf(t, "TreasureLevel").Set("LevelType", std::string("Gold")); },
         "\"Gold\" is no level type"},
        {[](Table& t) { RowOf(t, "Fight_8_4").Set("LocationID", std::string("Fight_9_9")); },
         "\"Fight_9_9\" is no location id"},
        {[](Table& t) { RowOf(t, "ObsidianLevel2").Set("GoldDropOffset", -3); },
         "(ObsidianLevel2): \"GoldDropOffset\" is negative (-3)"},
        {[](Table& t) { RowOf(t, "ObsidianLevel3").Set("EndChestValue", 1.5f); },
         "(ObsidianLevel3): \"EndChestValue\" is no whole number (1.5)"},
        {[](Table& t) { RowOf(t, "Fight_8_4").Set("EndChestValue", 1); },
         "Fight_8_4: \"EndChestValue\" 1 does not rise above Fight_8_3's"},
        {[](Table& t) { RowOf(t, "Fight_3_1").Set("GoldDropOffset", 0); },
         "Fight_3_1: \"GoldDropOffset\" 0 falls below Fight_2_5's"},
        {[](Table& t) { RowOf(t, "Fight34Hard1").Set("EndChestValue", 1); },
         "Fight34Hard1 pays less than its normal level Fight_8_4"},
        // Paid coin by coin: a chest this large would stop the fight.
        {[](Table& t) { RowOf(t, "ObsidianLevel4Hard").Set("EndChestValue", 2000000000); },
         "(ObsidianLevel4Hard): \"EndChestValue\" is 2000000000, above 1000000"},
    };
    // The undamaged table must have no problems, or a case below could pass on one that was there
    // before its damage.
    ASSERT_TRUE(game::LevelTablesCheck::CheckLevelData(PackagedLevelTable()).empty());
    for (const Case& c : cases) {
        Table table = PackagedLevelTable();
        c.damage(table);
        const auto problems = game::LevelTablesCheck::CheckLevelData(table);
        EXPECT_TRUE(HasProblem(problems, c.problem)) << c.problem;
    }
    // An empty table gives this one message instead of a missing-row message for each id.
    EXPECT_EQ(game::LevelTablesCheck::CheckLevelData({}), (std::vector<std::string>{"no rows"}));
}

TEST(LevelTablesCheckTest, ProblemsInTheCurveAreNamed) {
    std::string sound = "LevelReq\n";
    // Builds 60 rows from 0 to 5900 in steps of 100, so the value of a row is its level number
    // times 100 and the damaged rows below are easy to find.
    for (int level = 0; level < 60; ++level) sound += std::to_string(level * 100) + "\n";
    EXPECT_TRUE(game::LevelTablesCheck::CheckMiscData(game::CSVReader::ReadFromString(sound)).empty());

    struct Case {
        std::string table;
        const char* problem;
    };
    // The level in a message is the row's index from 0, so the row holding 500 is level 5. Each
    // edit keeps the number of rows, except in the two cases about the row count.
    const Case cases[] = {
        {sound + "6000\n", "61 rows, expected 60"},
        {"LevelReq\n0\n100\n", "2 rows, expected 60"},
        {[&] {
             std::string t = sound;
             // The line breaks on both sides make the edit replace a whole row. 300 is less than
             // the 400 before it, and the next row, 600, still rises.
             t.replace(t.find("\n500\n"), 5, "\n300\n");
             return t;
         }(),
         "level 5: \"LevelReq\" 300 does not rise above the level before (400)"},
        {[&] {
             std::string t = sound;
             // 5e2 equals 500 as a decimal number, but the curve accepts whole numbers in plain
             // digits only.
             t.replace(t.find("\n500\n"), 5, "\n5e2\n");
             return t;
         }(),
         "level 5: \"LevelReq\" is no whole number"},
        {[&] {
             std::string t = sound;
             // Including the header ties the edit to the first row. The next value, 100, still
             // rises above -1, so the order of the curve stays intact.
             t.replace(t.find("LevelReq\n0\n"), 11, "LevelReq\n-1\n");
             return t;
         }(),
         "level 0: \"LevelReq\" is negative (-1)"},
    };
    for (const Case& c : cases) {
        const auto problems = game::LevelTablesCheck::CheckMiscData(game::CSVReader::ReadFromString(c.table));
        EXPECT_TRUE(HasProblem(problems, c.problem)) << c.problem;
    }
}

}  // namespace
}  // namespace balancingtest
