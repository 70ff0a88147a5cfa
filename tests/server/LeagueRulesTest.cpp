// The server's league numbers against the game's own, and the bound on a claimed trophy change.
#include <gtest/gtest.h>

#include "game/balancing/PvPGameBalancer.h"
#include "server/LeagueRules.h"
#include "server/LeagueStore.h"

namespace servertest {
namespace {

namespace league = server::league;

TEST(LeagueRulesTest, AgreeWithTheGamesLeagueRules) {
    for (int trophies = -5; trophies <= 400; ++trophies) {
        EXPECT_EQ(league::LeagueOf(trophies),
                  static_cast<int>(game::PvPGameBalancer::GetLeagueFromTrophyCount(trophies)))
            << trophies;
    }
    for (int place = -1; place <= 13; ++place)
        EXPECT_EQ(league::TrophiesForPlace(place), game::PvPGameBalancer::GetTrophyFromRanking(place)) << place;
    for (int l = -1; l <= 8; ++l) {
        EXPECT_EQ(league::SeasonStartTrophies(l),
                  game::PvPGameBalancer::GetTrophiesRewardPvPChest(static_cast<game::PvPLeagueType>(l)))
            << l;
    }
    EXPECT_FALSE(league::IsLeagueLevel(2999));
    EXPECT_TRUE(league::IsLeagueLevel(3000));
    EXPECT_TRUE(league::IsLeagueLevel(3007));
    EXPECT_FALSE(league::IsLeagueLevel(3008));
}

TEST(LeagueRulesTest, WeeksTurnOnMondayAtMidnightUtc) {
    constexpr int64_t kMonday = 1767571200000;  // 2026-01-05 00:00 UTC
    EXPECT_EQ(league::WeekIndex(kMonday), league::WeekIndex(kMonday - 1) + 1);
    EXPECT_EQ(league::WeekIndex(kMonday), league::WeekIndex(kMonday + 7 * league::kDayMs - 1));
    EXPECT_EQ(league::WeekIndex(kMonday + 7 * league::kDayMs), league::WeekIndex(kMonday) + 1);
    EXPECT_EQ(league::WeekIndex(0), 0);                       // Thursday 1970-01-01
    EXPECT_EQ(league::WeekIndex(4 * league::kDayMs), 1);      // Monday 1970-01-05
    EXPECT_EQ(league::WeekIndex(-4 * league::kDayMs), -1);    // Sunday 1969-12-28
    EXPECT_EQ(league::DayIndex(-1), -1);
    EXPECT_EQ(server::TrophiesAfterTurn(240, 5, 5), 240);
    EXPECT_EQ(server::TrophiesAfterTurn(240, 5, 6), 130);
    EXPECT_EQ(server::TrophiesAfterTurn(0, 5, 9), 0);
}

TEST(LeagueRulesTest, AClaimedChangeIsNoBetterThanTheServedRunsAllow) {
    const server::LevelBounds level{0.0, 261.25};
    const std::vector<double> served = {300.0, 250.0, 200.0, 200.0, 100.0};
    struct Case {
        double distance;
        int64_t change;
        bool accepted;
    } cases[] = {
        {150.0, 2, true},      // four ended further: fifth place at best, +2
        {150.0, 4, false},
        {200.0, 6, true},      // a run at exactly his end point is not ahead of him
        {250.0, 10, true},
        {250.0, 15, false},
        {261.25, 15, true},    // at the end chest: first place whatever was served
        {281.25, 15, true},    // at most 20 past the chest
        {281.26, 15, false},
        {-0.5, -8, false},     // before the hero's start
        {50.0, 0, true},       // sixth place at best gives +1; less is believed
        {50.0, 3, false},      // no place gives +3
        {50.0, -8, true},      // a worse claim is always believed
        {50.0, 1, true},
    };
    for (const auto& c : cases) {
        server::RunRecord run;
        run.distance = c.distance;
        run.trophiesResult = c.change;
        const auto why = server::CheckRunAgainstRace(run, level, served);
        EXPECT_EQ(!why.has_value(), c.accepted) << c.distance << " " << c.change << " " << why.value_or("");
    }
}

}  // namespace
}  // namespace servertest
