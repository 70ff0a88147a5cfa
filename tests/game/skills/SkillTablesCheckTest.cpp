// The checker of "skillsdata" and "levelupdata": what it reports on broken tables, and that the
// packaged ones pass.
#include <algorithm>
#include <string>

#include "game/skills/SkillTablesCheck.h"
#include "tests/game/skills/SkillsFixture.h"

namespace skillstest {
namespace {

namespace check = game::SkillTablesCheck;

// Matches on part of a text, so a test can quote the stable start of a message and leave out its
// tail. The order of the problems, and further problems beside the expected one, make no
// difference.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(text) != std::string::npos; });
}

class SkillTablesCheckTest : public SkillsTest {};

TEST_F(SkillTablesCheckTest, ThePackagedTablesPass) {
    for (const char* table : {"skillsdata", "levelupdata"}) {
        auto rows = game::CSVReader::Read(table);
        // Leaves the test when the table cannot be read, because the next statement dereferences
        // the optional.
        ASSERT_TRUE(rows.has_value()) << table;
        const auto problems = std::string(table) == "skillsdata" ? check::CheckSkillsData(*rows)
                                                                 : check::CheckLevelUpData(*rows);
        // Calling front() on an empty list would be undefined, but gtest evaluates the streamed
        // message only when the expectation fails, and then there is at least one problem to show.
        EXPECT_TRUE(problems.empty())
            << table << ": " << problems.size() << " problems, the first: " << problems.front();
    }
}

TEST_F(SkillTablesCheckTest, SkillRowsThatWouldPlayWrongAreReported) {
    const std::string header =
        "ID,Rarity,SkillRequirment,Value,Chance,UpgradeValueAmount,UpgradeChanceAmount,"
        "OrderInUI,IsRangedEnemyRelated\n";
    // Rows count from 1 after the header, so the second Dodge is row 8. HitCarriesToNext starts at
    // 90 and gains 4 a card level: level 2 gives 98 and level 3 gives 102, so level 3 is the first
    // above 100 and the one named below. Muscle is the only row whose Value has no decimal point.
    const auto problems =
        check::CheckSkillsData(game::CSVReader::ReadFromString(
            header + "KillHeal,Common,None,1.5,0.0,1.0,0.0,1,False\n"  // a heal of 1.5 is cut to 1
                     "MagicalArrorWhenDodge,Common,None,1.0,0.0,1.0,0.0,2,False\n"  // arrows deal 2 to 1
                     "BlindArchers,Common,None,0.0,0.0,0.0,4.0,3,True\n"  // a chance of 0 at card level 0
                     "HitCarriesToNext,Common,None,0.0,90.0,0.0,4.0,4,False\n"  // 110% at card level 5
                     "IncreaseGoldDrop,Common,None,10.0,5.0,2.0,2.0,5,False\n"  // the gain text shows 5
                     "FuryAttack,Common,None,0.33333,0.0,0.0,0.0,6,False\n"     // shows 33.333
                     "Dodge,Common,None,3.0,0.0,-1.0,0.0,7,False\n"
                     "Dodge,Common,None,3.0,0.0,1.0,0.0,8,False\n"
                     "Muscle,Common,None,1,0.0,1.0,0.0,9,False\n"));
    // CritChance has no row above; its message shows that a skill absent from the table is
    // reported too, not just a bad row.
    for (const char* expected :
         {"KillHeal at card level 0: the value must be whole",
          "MagicalArrorWhenDodge at card level 0: the value must "
          "be at least 2",
          "BlindArchers at card level 0: the chance must lie above 0",
          "HitCarriesToNext at card level 3: the chance", "IncreaseGoldDrop: value and chance must be alike",
          "FuryAttack at card level 0: the description would show "
          "33.333",
          "Dodge: numbers must not be negative", "row 8: a second row for Dodge",
          "skillsdata row 9, column \"Value\"", "CritChance: no row"}) {
        EXPECT_TRUE(Mentions(problems, expected)) << expected;
    }
}

TEST_F(SkillTablesCheckTest, UnlockRowsThatWouldPlayWrongAreReported) {
    const std::string header =
        "ID,Level,Value,IsBigUnlock,ResourceName,Cost,RewardType,RewardData,RewardData2\n";
    // The five Reward rows are rows 5 to 9 and serve hero levels 2 to 6, so the message about row
    // 8 concerns level 5. Levels 3 and 4 share a seed on purpose, and level 7 is left without a
    // row.
    const auto problems = check::CheckLevelUpData(game::CSVReader::ReadFromString(
        header +
        "MaxHP1,1,1.0,0,MaxHP,0,,,\n"                               // tied to a level the tree ignores
        "BetterBrewingPotion1,6,0.0,0,BetterBrewingPotion1,2,,,\n"  // bought: it would never open
        "MaxHP2,1,-1.0,0,,1,,,\n"
        "MaxHP3,1,1.0,0,Nowhere,1,,,\n"
        "Reward,2,1.0,1,,0,Item,300001000,Gloves\n"
        "Reward,3,1.0,1,,0,Item,400001000,Gloves\n"
        "Reward,4,1.0,1,,0,Item,400001000,Gloves\n"
        "Reward,5,0.0,0,,0,Gold,0,\n"
        "Reward,6,0.0,0,,0,Golden,10,\n"));
    for (const char* expected :
         {"row 1: MaxHP1 is bought in the skill tree and needs a cost",
          "row 2: BetterBrewingPotion1 opens by level", "row 3: the value must not be negative",
          "row 3: MaxHP2 has no resource name", "no English text for LevelUp.Nowhere",
          "seed 300001000 lies outside the range of Gloves", "seed 400001000 is used twice",
          "row 8: a reward needs a positive amount", "levelupdata row 9, column \"RewardType\"",
          "hero level 7: no reward", "UnlockShield: no row"}) {
        EXPECT_TRUE(Mentions(problems, expected)) << expected;
    }
    // The reward of level 4 repeats a seed, yet its row still fills the level: one mistake must
    // not produce a second, misleading report.
    EXPECT_FALSE(Mentions(problems, "hero level 4: no reward"));
}

}  // namespace
}  // namespace skillstest
