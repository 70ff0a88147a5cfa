// Building a run's road: the golden builds of a mission, a treasure run, an obsidian dungeon and a
// league race for fixed seeds, the placement and numbering rules, the easier first level, a failed
// enemy template, and the fixed stops.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "tests/game/levels/LevelBuildFixture.h"

namespace game {
namespace {

using levelstest::kRoad;
using levelstest::LevelBuildTest;

// A profile that has opened cards, bounty chests, the angel of death and the skill shrine.
void OpenStops() {
    // The party is a shared instance, so what is opened here reaches the builder without being
    // handed over. It has to be done before the level is built, because the stops and card enemies
    // are settled during the build.
    Party& party = Party::Instance();
    party.GetHeroCharacter().AddFisihedMission(LocationID::Fight_2_5);
    for (LevelUnlockID id :
         {LevelUnlockID::UnlockBountyChests, LevelUnlockID::UnlockAngelOfDeath, LevelUnlockID::UnlockSkillLocations}) {
        // The entry is added under the same id that is unlocked right after it, and named after
        // its enum member.
        CharacterLevelUpManager::AddEntryToDic(id, 1, false, 0.0f, std::string(engine::EnumName(id)), 1);
        party.UnlockTreeSkill(id);
    }
}

// Its tests all use the one road in kRoad, so their texts differ only through the location and the
// seed.
class GoldenBuild : public LevelBuildTest {
protected:
    // The road of the location, built from the test template with the seed, against the pinned
    // text. A change of the draws, the placement or the stats shows here first.
    void ExpectGolden(LocationID id, int32_t seed, const std::string& expected) {
        OpenStops();
        UseTemplate(id, kRoad);
        // Capturing starts once the template is registered, so the errors counted below are those
        // logged while the level is made and built.
        engine::LogCapture log;
        // Build sets the seed after the template is instantiated and directly before BuildLevel,
        // so the pinned draws start from the same state whatever came earlier.
        Level* level = Build(id, seed);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Describe(*level), expected);
        // A road can match the text and still have logged an error on the way, so the log is
        // checked as well.
        EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
    }
};

TEST_F(GoldenBuild, AMission) {
    // The first enemy stands 0.5 past its group's x and each further one 2.6 on: the group at 22
    // gives 22.50, 25.10 and 27.70. The levels in that group add up to its limit, 2 + 1 + 1 = 4.
    // In the last group the "None" place is filled from the pool with Archer1, and Boss1 keeps
    // second place. Numbers run on through the groups, while g starts at 0.
    ExpectGolden(LocationID::Fight_1_3, 11,
                 "1 StandardSoldier1 x=10.50 g0 lvl1 hp15 dmg2-4\n"
                 "2 StandardSoldier2 x=22.50 g1 lvl2 hp20 dmg3-5\n"
                 "3 Archer1 x=25.10 g1 lvl1 hp8 dmg1-3\n"
                 "4 Archer1 x=27.70 g1 lvl1 hp8 dmg1-3\n"
                 "5 Archer1 x=36.50 g2 lvl1 hp8 dmg1-3\n"
                 "6 SkeletonWitch1 x=39.10 g2 lvl1 hp10 dmg1-1\n"
                 "7 StandardSoldier2 x=41.70 g2 lvl2 hp20 dmg3-5\n"
                 "8 Archer1 x=50.50 g3 lvl1 hp8 dmg1-3\n"
                 "9 Boss1 x=53.10 g3 lvl3 hp60 dmg4-6\n"
                 "slot HealLocation@16.00/r1\n"
                 "slot RageLocation@30.00/r2 BountyChest@28.09/r2\n"
                 "slot LootLocation@44.00/r3\n"
                 "camp x=33.00 y=-1.13\n"
                 "chest x=60.00 y=-1.45 ranged\n");
}

// Every slot holds a treasure chest before its stop and no loot chest is drawn; the first enemy
// is a card enemy.
TEST_F(GoldenBuild, TheTreasureLevel) {
    // Each chest stands 1.91 before its stop, as 16 - 1.91 = 14.09. The card mark changes no
    // stats: the first soldier has the same 15 HP and 2-4 damage as in the mission.
    ExpectGolden(LocationID::TreasureLevel, 12,
                 "1 StandardSoldier1 x=10.50 g0 lvl1 hp15 dmg2-4 card\n"
                 "2 StandardSoldier2 x=22.50 g1 lvl2 hp20 dmg3-5 card\n"
                 "3 HealerZombie1 x=25.10 g1 lvl1 hp10 dmg1-1\n"
                 "4 StandardSoldier1 x=27.70 g1 lvl1 hp15 dmg2-4\n"
                 "5 Archer1 x=36.50 g2 lvl1 hp8 dmg1-3\n"
                 "6 SkeletonWitch1 x=39.10 g2 lvl1 hp10 dmg1-1\n"
                 "7 Archer1 x=41.70 g2 lvl1 hp8 dmg1-3\n"
                 "8 Archer1 x=50.50 g3 lvl1 hp8 dmg1-3\n"
                 "9 Boss1 x=53.10 g3 lvl3 hp60 dmg4-6\n"
                 "slot RageLocation@16.00/r1 TreasureLevelChest@14.09/r1\n"
                 "slot RageLocation@30.00/r2 TreasureLevelChest@28.09/r2\n"
                 "slot RageLocation@44.00/r3 TreasureLevelChest@42.09/r3\n"
                 "camp x=33.00 y=-1.13\n"
                 "chest x=60.00 y=-1.45 ranged\n");
}

// An obsidian level: HP times 1.1, one more maximum damage.
TEST_F(GoldenBuild, AnObsidianDungeon) {
    // Fractions of HP are dropped, not rounded: 15 times 1.1 is 16.5 and gives 16, and 8 times 1.1
    // is 8.8 and gives 8. The guaranteed SkeletonWitch1 can be drawn again for another place of
    // its group, as enemies 6 and 7 show.
    ExpectGolden(LocationID::ObsidianLevel1, 13,
                 "1 StandardSoldier1 x=10.50 g0 lvl1 hp16 dmg2-5\n"
                 "2 Archer1 x=22.50 g1 lvl1 hp8 dmg1-4\n"
                 "3 StandardSoldier2 x=25.10 g1 lvl2 hp22 dmg3-6\n"
                 "4 StandardSoldier1 x=27.70 g1 lvl1 hp16 dmg2-5\n"
                 "5 Archer1 x=36.50 g2 lvl1 hp8 dmg1-4\n"
                 "6 SkeletonWitch1 x=39.10 g2 lvl1 hp11 dmg1-2\n"
                 "7 SkeletonWitch1 x=41.70 g2 lvl1 hp11 dmg1-2\n"
                 "8 Archer1 x=50.50 g3 lvl1 hp8 dmg1-4\n"
                 "9 Boss1 x=53.10 g3 lvl3 hp66 dmg4-7\n"
                 "slot LootLocation@16.00/r1 BountyChest@14.09/r1\n"
                 "slot HealLocation@30.00/r2 BountyChest@28.09/r2\n"
                 "slot RageLocation@44.00/r3\n"
                 "camp x=33.00 y=-1.13\n"
                 "chest x=60.00 y=-1.45 ranged\n");
}

// The third league: HP times 1.2, +3 minimum and +5 maximum damage, halved for archers.
TEST_F(GoldenBuild, ALeagueRace) {
    // For archers the bonus is halved, not the sum, and the half is cut to a whole number: 1 + 1 =
    // 2 minimum and 3 + 2 = 5 maximum. A soldier gets the full bonus, 2 + 3 = 5 and 4 + 5 = 9. HP
    // drops its fraction here too, so 8 times 1.2 gives 9.
    ExpectGolden(LocationID::PvPLevel3, 14,
                 "1 StandardSoldier1 x=10.50 g0 lvl1 hp18 dmg5-9\n"
                 "2 Archer1 x=22.50 g1 lvl1 hp9 dmg2-5\n"
                 "3 HealerZombie1 x=25.10 g1 lvl1 hp12 dmg4-6\n"
                 "4 StandardSoldier2 x=27.70 g1 lvl2 hp24 dmg6-10\n"
                 "5 StandardSoldier2 x=36.50 g2 lvl2 hp24 dmg6-10\n"
                 "6 SkeletonWitch1 x=39.10 g2 lvl1 hp12 dmg4-6\n"
                 "7 Archer1 x=41.70 g2 lvl1 hp9 dmg2-5\n"
                 "8 Archer1 x=50.50 g3 lvl1 hp9 dmg2-5\n"
                 "9 Boss1 x=53.10 g3 lvl3 hp72 dmg7-11\n"
                 "slot LootLocation@16.00/r1\n"
                 "slot RageLocation@30.00/r2 BountyChest@28.09/r2\n"
                 "slot LootLocation@44.00/r3\n"
                 "camp x=33.00 y=-1.13\n"
                 "chest x=60.00 y=-1.45 ranged\n");
}

TEST_F(LevelBuildTest, AnEnemyWhoseTemplateFailsLeavesNoGapAndNoNumber) {
    // Archers build nothing an enemy could be.
    engine::Templates::Register("Archer1", [](engine::GameObject&) {});
    // Archer1 fails once in the middle of a group and once at the head of one, the two places
    // where a gap could open up.
    UseTemplate(LocationID::Fight_2_1, R"({"Background": "Background_Desert",
        "EnemyPositions": [{"x": 10, "forcedEnemies": ["StandardSoldier1", "Archer1", "StandardSoldier2"]},
                           {"x": 30, "forcedEnemies": ["Archer1", "Boss1"]}],
        "LevelLocations": [], "StaticLocations": [{"template": "EndChest", "x": 50}]})");
    engine::LogCapture log;
    Level* level = Build(LocationID::Fight_2_1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(log.Count("Failed to load being Archer1 for enemy: Archer1", engine::LogLevel::Error), 2);
    // StandardSoldier2 moves up to the second place, 10.50 + 2.60 = 13.10, where a kept gap would
    // put it at 15.70. Boss1 takes the first place of its group, and the numbers run 1, 2, 3.
    EXPECT_EQ(Describe(*level),
              "1 StandardSoldier1 x=10.50 g0 lvl1 hp15 dmg2-4\n"
              "2 StandardSoldier2 x=13.10 g0 lvl2 hp20 dmg3-5\n"
              "3 Boss1 x=30.50 g1 lvl3 hp60 dmg4-6\n"
              "chest x=50.00 y=-1.45\n");
    auto* first = level->EnemyPositions->transform().GetChild(0)->gameObject().GetComponent<EnemyGroup>();
    // The failed enemy is missing from the group's list at once, although its object may still
    // hang under the group until the frame ends.
    EXPECT_EQ(first->entities.size(), 2u);
    Step();  // the failed copy goes at the frame's end
    EXPECT_EQ(first->transform().childCount(), 2);
}

TEST_F(LevelBuildTest, TheFirstLevelGetsEasierAfterThreeTries) {
    std::string groups;
    // Ten groups at x 10, 22 and so on up to 118. The pool holds a level 1 soldier only, so a
    // limit of two enemies and a level total of 2 give two per group, 20 in all.
    for (int i = 0; i < 10; ++i) {
        groups += std::string(i ? "," : "") + "{\"x\": " + std::to_string(10 + 12 * i) +
                  ", \"EligibleGroupLenghtMax\": 2, \"MaxTotalLevel\": 2, \"forcedPool\": [\"StandardSoldier1\"]}";
    }
    const std::string road = "{\"Background\": \"Background_Forest\", \"EnemyPositions\": [" + groups +
                             "], \"LevelLocations\": [], \"StaticLocations\": [{\"template\": \"EndChest\", \"x\": 200}]}";
    struct Case {
        const char* name;
        LocationID id;
        int tries;
        bool remoteSwitch;
        std::size_t enemies;
    };
    // The step lies between three and four tries: the third still gives 20 enemies, the fourth 13.
    // The remote switch has the same effect with no tries at all. The hard-mode copy keeps all 20
    // even with nine tries and the switch on, so the easing is tied to Fight_1_1 itself.
    const std::vector<Case> cases = {
        {"three tries", LocationID::Fight_1_1, 3, false, 20},
        {"fourth try", LocationID::Fight_1_1, 4, false, 13},
        {"remote switch", LocationID::Fight_1_1, 0, true, 13},
        {"hard-mode copy", LocationID::Fight1Hard1, 9, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tries are loaded under Fight_1_1 in each case, the hard-mode copy's included.
        Party::Instance().LoadNumberOfTries({{LocationID::Fight_1_1, c.tries}});
        // The switch sits on a shared instance, so each case writes it, or it would keep the value
        // of the case before.
        RemoteConfigValues::Instance().MakeFirstLevelEasier = c.remoteSwitch;
        UseTemplate(c.id, road);
        ASSERT_NE(Build(c.id, 1), nullptr);
        // Several levels are built in this one test, so the count also shows that a build replaces
        // the registry's enemies: the second case must give 13, not 33.
        EXPECT_EQ(registry->enemies.size(), c.enemies);
    }
}

TEST_F(LevelBuildTest, ShortOrEmptyRoadsBuildWithoutReadingPastTheirGroups) {
    OpenStops();  // cards are open, so the treasure level marks its first enemy when it has one
    // Seven tries are past the limit of three, so the easier first level applies to a road of just
    // three groups with one soldier each.
    Party::Instance().LoadNumberOfTries({{LocationID::Fight_1_1, 7}});
    UseTemplate(LocationID::Fight_1_1, R"({"Background": "Background_Forest",
        "EnemyPositions": [{"x": 10, "EligibleGroupLenghtMax": 1, "MaxTotalLevel": 1, "forcedPool": ["StandardSoldier1"]},
                           {"x": 20, "EligibleGroupLenghtMax": 1, "MaxTotalLevel": 1, "forcedPool": ["StandardSoldier1"]},
                           {"x": 30, "EligibleGroupLenghtMax": 1, "MaxTotalLevel": 1, "forcedPool": ["StandardSoldier1"]}],
        "LevelLocations": [], "StaticLocations": [{"template": "EndChest", "x": 50}]})");
    ASSERT_NE(Build(LocationID::Fight_1_1, 1), nullptr);
    // The third group lost its budget; nothing beyond it was touched.
    EXPECT_EQ(registry->enemies.size(), 2u);

    // With no groups there is no first enemy to mark as a card enemy, while the slot still has to
    // get its stop and chest.
    UseTemplate(LocationID::TreasureLevel, R"({"Background": "Background_Forest", "EnemyPositions": [],
        "LevelLocations": [{"x": 10, "LevelLocationRank": 4}], "StaticLocations": [{"template": "EndChest", "x": 50}]})");
    engine::LogCapture log;
    Level* treasure = Build(LocationID::TreasureLevel, 1);
    ASSERT_NE(treasure, nullptr);
    // This also shows that the two enemies of the previous build are gone from the registry.
    EXPECT_TRUE(registry->enemies.empty());
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
}

TEST_F(LevelBuildTest, RanksGoOnTheCopiesNotTheTemplates) {
    // The two ranks differ, so a rank written to a shared object or given to the wrong slot would
    // change the list below.
    UseTemplate(LocationID::Fight_3_1, R"({"Background": "Background_Swamp", "EnemyPositions": [],
        "LevelLocations": [{"x": 10, "LevelLocationRank": 5}, {"x": 20, "LevelLocationRank": 9}],
        "StaticLocations": [{"template": "EndChest", "x": 50}]})");
    Level* level = Build(LocationID::Fight_3_1, 2);
    ASSERT_NE(level, nullptr);
    std::vector<int> ranks;
    for (engine::GameObject* slot : level->LevelLocations->transform().children()) {
        // Everything in a slot adds its rank, a chest included, so the list 5, 9 also means one
        // stop per slot.
        for (engine::GameObject* stop : slot->transform().children()) ranks.push_back(stop->GetComponent<LevelLocation>()->Rank);
    }
    EXPECT_EQ(ranks, (std::vector<int>{5, 9}));
    // Had the build written a rank to a template, a copy made from it afterwards would carry that
    // rank; each new copy has to start at 0.
    for (const std::string& name : LevelBuilder::LevelLocationTemplateNames()) {
        engine::GameObject* fresh = engine::Templates::Instantiate(name);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->GetComponent<LevelLocation>()->Rank, 0) << name;
    }
}

}  // namespace
}  // namespace game
