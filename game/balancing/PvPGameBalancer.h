#pragma once
// The league race's numbers: trophies per finishing place, the leagues and their thresholds, the
// weekly season chest of each league, the level a player races on and when PvP opens.
#include "engine/core/Enum.h"
#include "game/balancing/LocationID.h"
#include "game/common/PvPLeagueType.h"

namespace game {

class PvPGameBalancer {
public:
    // The trophies at which each league starts; Wooden starts at 0.
    static constexpr int RequiredTrophiesObsidian = 300;
    static constexpr int RequiredTrophiesSapphire = 230;
    static constexpr int RequiredTrophiesGold = 180;
    static constexpr int RequiredTrophiesSilver = 120;
    static constexpr int RequiredTrophiesIron = 80;
    static constexpr int RequiredTrophiesCopper = 50;
    static constexpr int RequiredTrophiesStone = 20;

    // Won or lost for a place among the eleven racers (1 .. 11); 0 for any other place.
    static int GetTrophyFromRanking(int position);
    // Below 20 trophies, negative counts included, the Wooden league.
    static PvPLeagueType GetLeagueFromTrophyCount(int count);
    // The next league's threshold; 2000 for Obsidian and any value outside the leagues.
    static int GetCountRequiredForNext(PvPLeagueType leagueType);
    // The league's own threshold; 10000 for any value outside the leagues.
    static int GetCountRequiredForPrevious(PvPLeagueType leagueType);
    // The league level of the profile's trophy count.
    static LocationID GetLevelFromLeague();

    // The season chest of a league; 0 hides a reward.
    static int GetTrophiesRewardPvPChest(PvPLeagueType leagueType);
    static int GetRubyRewardPvPChest(PvPLeagueType leagueType);
    static int GetGoldRewardPvPChest(PvPLeagueType leagueType);
    // Obsidian pays by the trophies gained in the season.
    static int GetCardRewardPvPChest(PvPLeagueType leagueType, int trophies);

    // Open once the first boss level has been tried or beaten.
    static bool CanDoPvP();
};

}  // namespace game
