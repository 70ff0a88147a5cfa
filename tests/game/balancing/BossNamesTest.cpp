// Which boss rules a location, the bosses' names and portraits, the bosses still alive and the
// names of the levels.
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/balancing/LevelExtensions.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::GameBalancer;

// Follows a location to its boss prefab, a prefab to its name and portrait, and a location to its
// display name. Plain numbers are cast to the enumerations, so values without an entry can be
// tried as well. Wins and the hard-mode switch live in the shared party profile, which the boss
// lookups consult, so tests set them before asking. The name tests also capture the log, where a
// failed translation leaves a message.
game::EnemyPrefab Prefab(int value) {
    return static_cast<game::EnemyPrefab>(value);
}

class BossNamesTest : public BalancingTest {};

TEST_F(BossNamesTest, NamesAndPortraitsOfTheEightBosses) {
    struct Case {
        int prefab;
        const char* name;
        const char* portrait;
    };
    for (const Case& c :
         {Case{74, "Thorn", "Portrait_WorldBoss_Thorn"}, Case{75, "Hvespa", "Portrait_WorldBoss_Hvespa"},
          Case{76, "The Cannibal Witch", "Portrait_WorldBoss_WitchCanibales"},
          Case{77, "Gorlak", "Portrait_WorldBoss_Gorlak"},
          Case{78, "Madstone", "Portrait_WorldBoss_Madstone"}, Case{79, "Ashen", "Portrait_WorldBoss_Ashen"},
          Case{80, "Ulfgar", "Portrait_WorldBoss_Ulfgar"}, Case{97, "The Throne", "Portrait_Throne"}}) {
        EXPECT_EQ(GameBalancer::GetBossName(Prefab(c.prefab)), c.name) << c.prefab;
        EXPECT_EQ(GameBalancer::GetBossPicture(Prefab(c.prefab), false), c.portrait) << c.prefab;
        EXPECT_EQ(GameBalancer::GetBossPicture(Prefab(c.prefab), true),
                  std::string(c.portrait) + "_Grey_feathered");
    }
    // Numbers next to the valid ones, such as 73, 81 and 96, have no boss. The picture is asked
    // for in grey on purpose: an unknown prefab must give an empty string and not a bare suffix.
    for (int other : {-1, 0, 73, 81, 88, 96}) {
        EXPECT_EQ(GameBalancer::GetBossName(Prefab(other)), "") << other;
        EXPECT_EQ(GameBalancer::GetBossPicture(Prefab(other), true), "") << other;
    }
}

TEST_F(BossNamesTest, BossOfALocation) {
    struct Case {
        int location;
        int hardMode;
        int boss;
    };
    for (const Case& c :
         {Case{1002, 0, 74}, Case{1008, 0, 75}, Case{1012, 0, 76}, Case{1015, 0, 77}, Case{1020, 0, 78},
          Case{1025, 0, 97}, Case{1030, 0, 80}, Case{1034, 0, 79}, Case{1003, 0, -1}, Case{2000, 1, -1},
          Case{3000, 0, -1}, Case{5000, 1, -1}, Case{4012, 1, 76}, Case{4025, 1, 97},
          // A hard copy asked while the profile plays normally has no boss.
          Case{4012, 0, -1}, Case{1012, 1, 76}}) {
        // The answer depends on the location and on the mode, so the mode is set for each case.
        // Location 4012 gives 76 in hard mode and no boss in normal mode, while 1012 gives 76 in
        // both.
        Profile().LoadCurrentHardMode(c.hardMode);
        EXPECT_EQ(GameBalancer::GetBossFromLocationID(Loc(c.location)), Prefab(c.boss))
            << c.location << " hard " << c.hardMode;
    }
    // The bosses rule exactly the boss levels.
    Profile().LoadCurrentHardMode(0);
    // Both sides are reduced to yes or no, so a boss level added to only one of the two functions
    // fails here. The throne at 1025 counts as a boss level.
    for (int id = 1001; id <= 1034; ++id) {
        EXPECT_EQ(GameBalancer::GetBossFromLocationID(Loc(id)) != Prefab(-1),
                  game::ExtensionMethods::IsBossLevel(Loc(id)))
            << id;
    }
}

TEST_F(BossNamesTest, BossesAliveCountTheWorldBossesOfTheModeBeingPlayed) {
    EXPECT_EQ(GameBalancer::GetNumberofBossesAlive(), 7);
    Win(1002);
    Win(1025);
    EXPECT_EQ(GameBalancer::GetNumberofBossesAlive(), 6) << "the throne is no world boss";
    // These six and 1002 are the seven world bosses. The throne, won above, took nothing off the
    // count.
    for (int id : {1008, 1012, 1015, 1020, 1030, 1034}) Win(id);
    EXPECT_EQ(GameBalancer::GetNumberofBossesAlive(), 0);

    Profile().LoadCurrentHardMode(1);
    // All seven are alive again although each was beaten in normal mode, because hard mode looks
    // at the wins of its own copies. Winning 4002 then takes one off, and the throne's copy 4025
    // again takes none.
    EXPECT_EQ(GameBalancer::GetNumberofBossesAlive(), 7);
    Win(4002);
    Win(4025);
    EXPECT_EQ(GameBalancer::GetNumberofBossesAlive(), 6);
}

TEST_F(BossNamesTest, LevelNames) {
    EXPECT_EQ(GameBalancer::GetLocationName(Loc(1001)), "Ashroad Crossing");
    // The hard copies share the name of the level they repeat: 4001 that of 1001, and 6002 that of
    // 5002.
    EXPECT_EQ(GameBalancer::GetLocationName(Loc(4001)), GameBalancer::GetLocationName(Loc(1001)));
    EXPECT_EQ(GameBalancer::GetLocationName(Loc(6002)), GameBalancer::GetLocationName(Loc(5002)));
    EXPECT_EQ(GameBalancer::GetLocationName(Loc(3004)), "PvP");
    EXPECT_EQ(GameBalancer::GetLocationName(Loc(2000)), "");
    EXPECT_EQ(GameBalancer::GetLocationName(LocationID::None), "");

    // Every story fight and obsidian level has a name of its own.
    engine::LogCapture log;
    // A set drops duplicates, so two levels with the same name would make it smaller than 34 + 4 =
    // 38.
    std::set<std::string> names;
    for (LocationID id : engine::EnumValues<LocationID>()) {
        const int value = static_cast<int>(id);
        if ((value >= 1001 && value <= 1034) || (value >= 5000 && value <= 5003)) {
            names.insert(GameBalancer::GetLocationName(id));
        }
    }
    EXPECT_EQ(names.size(), 38u);
    // One missing translation would still add a distinct text and keep the size at 38, so the
    // error text and the log are checked separately.
    EXPECT_FALSE(names.contains(game::LocalizationManager::kMissingTranslation));
    EXPECT_FALSE(log.Contains("Failed to get translation"));
}

TEST_F(BossNamesTest, LevelNamesInEnglishOnRequest) {
    EXPECT_EQ(GameBalancer::GetLevelName("LocationID.Fight_8_4", true), "The Ashen Heart");
    game::LocalizationManager::Instance().SetLanguage(game::LanguageGame::German);
    EXPECT_EQ(GameBalancer::GetLevelName("LocationID.Fight_8_4", true), "The Ashen Heart");
    EXPECT_EQ(GameBalancer::GetLevelName("LocationID.Fight_8_4", false), "The Ashen Heart")
        << "German falls back to English";

    engine::LogCapture log;
    // An unknown key returns a visible error text and logs the key, so the caller still gets a
    // string to show.
    EXPECT_EQ(GameBalancer::GetLevelName("LocationID.Nowhere", true), "ERROR TRANSLATION");
    EXPECT_TRUE(log.Contains("Failed to get translation for: LocationID.Nowhere"));
}

}  // namespace
}  // namespace balancingtest
