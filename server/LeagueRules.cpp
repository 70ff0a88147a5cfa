/*
 * Holds the league tables and turns trophies, places and times into leagues, trophy changes and
 * calendar indexes. Each function is pure, and a place or league outside its table gives 0.
 */
#include "server/LeagueRules.h"

#include <array>

namespace server::league {
namespace {

constexpr std::array<int64_t, kLeagueCount> kThresholds{0, 20, 50, 80, 120, 180, 230, 300};
constexpr std::array<int, kRacers> kPlaceTrophies{15, 10, 6, 4, 2, 1, -1, -2, -4, -6, -8};
constexpr std::array<int, kLeagueCount> kSeasonStart{0, 10, 30, 45, 70, 95, 130, 180};

// Plain division rounds toward zero; this rounds down, so times before 1970 fall in the right day:
// -1 ms gives day -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int LeagueOf(int64_t trophies) {
    int league = 0;
    for (int i = 0; i < kLeagueCount; ++i) {
        // The thresholds rise, so the last one reached wins: 130 trophies pass 120 but not 180,
        // league 4.
        if (trophies >= kThresholds[static_cast<std::size_t>(i)]) league = i;
    }
    return league;
}

int TrophiesForPlace(int place) {
    if (place < 1 || place > kRacers) return 0;
    return kPlaceTrophies[static_cast<std::size_t>(place - 1)];
}

bool IsPlaceValue(int change) {
    if (change == 0) return true;
    for (int value : kPlaceTrophies) {
        if (value == change) return true;
    }
    return false;
}

int SeasonStartTrophies(int league) {
    if (league < 0 || league >= kLeagueCount) return 0;
    return kSeasonStart[static_cast<std::size_t>(league)];
}

bool IsLeagueLevel(int64_t levelId) { return levelId >= kFirstLevel && levelId <= kLastLevel; }

int64_t DayIndex(int64_t unixMs) { return FloorDiv(unixMs, kDayMs); }

// 1970-01-01 was a Thursday: three days after the Monday that starts its week.
int64_t WeekIndex(int64_t unixMs) { return FloorDiv(DayIndex(unixMs) + 3, 7); }

}  // namespace server::league
