#pragma once
// The league's numbers as the server needs them: the leagues by trophies, the trophies a place in
// a race wins, the trophies a claimed season chest starts the next season with, the league levels,
// and the calendar of days and Monday-to-Sunday weeks in UTC. They must agree with the game's own
// league rules (a test holds them side by side).
#include <cstdint>

namespace server::league {

inline constexpr int kLeagueCount = 8;  // Wooden 0 .. Obsidian 7
inline constexpr int kFirstLevel = 3000;
inline constexpr int kLastLevel = 3007;
inline constexpr int kRacers = 11;  // the player and ten opponents

// The league of a trophy count: the highest whose threshold it reaches (below 20: Wooden, 0).
int LeagueOf(int64_t trophies);
// The trophies won or lost at a place among the racers (1 .. 11); 0 for any other place.
int TrophiesForPlace(int place);
// Whether a trophy change is one a place can give (0 included).
bool IsPlaceValue(int change);
// The trophies the season chest of a league starts the next season with.
int SeasonStartTrophies(int league);

bool IsLeagueLevel(int64_t levelId);

inline constexpr int64_t kDayMs = 86'400'000;
// Days since 1970-01-01 UTC.
int64_t DayIndex(int64_t unixMs);
// Weeks that start on Monday 00:00 UTC, counted from the week of 1970-01-01.
int64_t WeekIndex(int64_t unixMs);

}  // namespace server::league
