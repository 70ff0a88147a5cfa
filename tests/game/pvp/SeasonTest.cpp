// The weekly seasons: when a season turns, how it is settled, the time left, and the claim of the
// season chest as one saved step.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/pvp/PvPSeasonChest.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace pvptest {
namespace {

using engine::DateTime;
using game::PvPLeagueType;
using game::PvPSeasonChest;
using game::PvPSeasonManager;

// The default hour is noon, which keeps a date well away from the midnight at which weeks change.
// Cases about the boundary pass their own hour.
DateTime Utc(int y, int m, int d, int h = 12) { return DateTime(y, m, d, h, 0, 0, engine::DateTimeKind::Utc); }

// The season chest and the offline flag are shared by the whole process, so both are reset before
// and after each test.
class Seasons : public savingtest::SavingTest {
protected:
    void SetUp() override {
        savingtest::SavingTest::SetUp();
        PvPSeasonChest::Instance().ResetForTests();
        game::StartupFlags::OfflineMode = false;
    }
    void TearDown() override {
        PvPSeasonChest::Instance().ResetForTests();
        game::StartupFlags::OfflineMode = false;
        savingtest::SavingTest::TearDown();
    }
    // Stores the last claim, then asks about a given "now", so the result does not depend on the
    // day the test runs. The stored date stays behind; the next call overwrites it.
    static bool NewSeason(DateTime stored, DateTime now) {
        PvPSeasonChest& season = PvPSeasonChest::Instance();
        season.SetDateTimeLastChest(stored);
        return season.IsNewWeekForChest(false, now);
    }
};

TEST_F(Seasons, ASeasonTurnsWhenNowsWeekStartsAfterTheStoredOne) {
    struct Case {
        const char* what;
        DateTime stored;
        DateTime now;
        bool turned;
    };
    // Weeks run from Monday to Sunday and are compared by their start, not by number. Wednesday 6
    // March 2024 lies in week 10 and Wednesday 5 March 2025 in week 9, so a test for a higher
    // number would miss that a season has turned.
    const Case cases[] = {
        {"same week", Utc(2025, 3, 4), Utc(2025, 3, 9, 23), false},
        {"next week", Utc(2025, 3, 9, 23), Utc(2025, 3, 10, 0), true},
        {"Sunday 29 Dec 2024 to Thursday 2 Jan 2025", Utc(2024, 12, 29), Utc(2025, 1, 2), true},
        {"Monday 30 Dec 2024 to Thursday 2 Jan 2025", Utc(2024, 12, 30), Utc(2025, 1, 2), false},
        {"late December to the first full week of January", Utc(2024, 12, 24), Utc(2025, 1, 7), true},
        {"a claim on 2 January 2025, then 13 January", Utc(2025, 1, 2), Utc(2025, 1, 13), true},
        {"a claim on 2 January 2025, then 5 January", Utc(2025, 1, 2), Utc(2025, 1, 5), false},
        {"away for exactly a year", Utc(2024, 3, 6), Utc(2025, 3, 5), true},
    };
    for (const Case& c : cases) EXPECT_EQ(NewSeason(c.stored, c.now), c.turned) << c.what;
    // The numbers the debug text shows follow the first-full-week rule.
    EXPECT_EQ(PvPSeasonChest::GetWeekNumber(Utc(2024, 12, 29)), 52);
    // 2025 has its first Monday on 6 January. The days before it still belong to week 53 of 2024,
    // which began on 30 December.
    EXPECT_EQ(PvPSeasonChest::GetWeekNumber(Utc(2024, 12, 30)), 53);
    EXPECT_EQ(PvPSeasonChest::GetWeekNumber(Utc(2025, 1, 2)), 53);
    EXPECT_EQ(PvPSeasonChest::GetWeekNumber(Utc(2025, 1, 6)), 1);
}

TEST_F(Seasons, OfflineNoSeasonTurns) {
    game::StartupFlags::OfflineMode = true;
    // Five months lie between the dates, so online this would be a new season; the flag alone
    // holds it back.
    EXPECT_FALSE(NewSeason(Utc(2025, 1, 1), Utc(2025, 6, 1)));
}

TEST_F(Seasons, TheSeasonEndsOnSundayAtOneSecondToMidnight) {
    // From 23:00 on Sunday 9 March to 23:59:59 it is 59 minutes and 59 seconds.
    EXPECT_EQ(PvPSeasonManager::TimeLeftFrom(DateTime(2025, 3, 9, 23, 0, 0, engine::DateTimeKind::Utc)).TotalSeconds(),
              59 * 60 + 59);
    // One hour later it is Monday, and the count starts again with a full week less one second.
    EXPECT_EQ(PvPSeasonManager::TimeLeftFrom(DateTime(2025, 3, 10, 0, 0, 0, engine::DateTimeKind::Utc)).TotalSeconds(),
              6 * 86400 + 23 * 3600 + 59 * 60 + 59);
}

TEST_F(Seasons, APlayerWhoTookPartGetsHisLeaguesChestAnybodyElseAReset) {
    game::Party& party = game::Party::Instance();
    PvPSeasonChest& season = PvPSeasonChest::Instance();
    const DateTime old = DateTime::Now().AddDays(-30);

    // 130 lies within Silver, which starts at 120.
    party.AddTrophies(130);
    season.SetDateTimeLastChest(old);
    season.NewWeek();
    EXPECT_EQ(season.ChestTypeToGive, PvPLeagueType::Silver);
    EXPECT_EQ(season.ChestStatus, game::ChestStatus::CanBeOpened);
    EXPECT_EQ(season.GetDateTimeLastChest(), old) << "the season stays new until the claim";
    EXPECT_EQ(party.GetTrophies(), 130);

    // With no trophies and no tries there is nothing to claim. NewWeek then moves the stored date
    // forward itself, which closes the season at once.
    party.ResetTrophies();
    season.NewWeek();
    EXPECT_EQ(season.ChestTypeToGive, PvPLeagueType::None) << "never tried the league";
    EXPECT_GT(season.GetDateTimeLastChest(), old);

    // One recorded try counts as taking part even at zero trophies, and earns the lowest league's
    // chest.
    party.GetNumberOfTries()[game::LocationID::PvPLevel1] = 1;
    season.SetDateTimeLastChest(old);
    season.NewWeek();
    EXPECT_EQ(season.ChestTypeToGive, PvPLeagueType::Wooden) << "tried 3000 with no trophies";
}

TEST_F(Seasons, AClaimPaysResetsAndClosesTheSeasonInOneSave) {
    game::Party& party = game::Party::Instance();
    PvPSeasonChest& season = PvPSeasonChest::Instance();
    party.AddTrophies(350);
    season.SetDateTimeLastChest(DateTime::Now().AddDays(-30));
    // This check has to come before TryOpen: it finds that the season has turned and sets the
    // chest type that the claim pays out.
    ASSERT_TRUE(season.CheckIsNewSeason());
    ASSERT_EQ(season.ChestTypeToGive, PvPLeagueType::Obsidian);
    // Taken before the claim, so the reward is measured as a difference and not as a total.
    const int gold = party.GetGold();

    ASSERT_TRUE(season.TryOpen());
    EXPECT_EQ(season.lastClaim.gold, 10000);
    EXPECT_EQ(season.lastClaim.cards, 35) << "Obsidian with 350 trophies";
    EXPECT_EQ(party.GetTrophies(), 180) << "reset, then the new season's start";
    EXPECT_EQ(party.GetGold(), gold + 10000);
    EXPECT_EQ(party.GetNumberOfChestTypesGiven(PvPLeagueType::Obsidian), 1);
    EXPECT_FALSE(season.TryOpen()) << "a second click claims nothing";

    // The game is killed while the opening view plays: the saved profile has it all.
    Restart();
    // After the restart the values can only come from the saved profile. The test calls no save
    // itself, so TryOpen must have written trophies, gold and the new date.
    ASSERT_TRUE(game::SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetTrophies(), 180);
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 10000);
    EXPECT_FALSE(PvPSeasonChest::Instance().IsNewWeekForChest(false)) << "the season is closed";
}

}  // namespace
}  // namespace pvptest
