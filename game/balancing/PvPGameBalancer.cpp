/*
 * Turns finishing places, trophy counts and leagues into the PvP race's rewards, thresholds and
 * level, mostly by lookup in small constant tables. The league tables go through one
 * bounds-checked helper, so a league's numeric value doubles as its table index and each caller
 * supplies its own out-of-range result. Nothing is stored here: the league level and the PvP
 * opening condition read the profile through BalancingFacts at each call, while the other results
 * depend on the arguments alone.
 */
#include "game/balancing/PvPGameBalancer.h"

#include <array>

#include "game/balancing/BalancingFacts.h"

namespace game {
namespace {

// Indexed by league, Wooden .. Obsidian.
template <std::size_t N>
int ByLeague(const std::array<int, N>& values, PvPLeagueType leagueType, int fallback) {
    const int index = static_cast<int>(leagueType);
    // The array's length sets the accepted range, so a shorter table sends the top leagues to the
    // fallback. The sign is tested before the cast to size_t, which would turn a negative index
    // into a huge one.
    if (index < 0 || index >= static_cast<int>(N)) return fallback;
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

int PvPGameBalancer::GetTrophyFromRanking(int position) {
    static constexpr std::array<int, 11> kTrophies{15, 10, 6, 4, 2, 1, -1, -2, -4, -6, -8};
    if (position < 1 || position > static_cast<int>(kTrophies.size())) return 0;
    // Places count from 1 and the array from 0: place 7 reads index 6 and loses 1 trophy, the
    // first place that costs any.
    return kTrophies[static_cast<std::size_t>(position - 1)];
}

PvPLeagueType PvPGameBalancer::GetLeagueFromTrophyCount(int count) {
    // Thresholds are tested from highest to lowest, and the first one reached decides; in rising
    // order, 300 trophies would stop at Stone. A count of 119 fails Silver's 120 and lands in
    // Iron.
    if (count >= RequiredTrophiesObsidian) return PvPLeagueType::Obsidian;
    if (count >= RequiredTrophiesSapphire) return PvPLeagueType::Sapphire;
    if (count >= RequiredTrophiesGold) return PvPLeagueType::Gold;
    if (count >= RequiredTrophiesSilver) return PvPLeagueType::Silver;
    if (count >= RequiredTrophiesIron) return PvPLeagueType::Iron;
    if (count >= RequiredTrophiesCopper) return PvPLeagueType::Copper;
    if (count >= RequiredTrophiesStone) return PvPLeagueType::Stone;
    return PvPLeagueType::Wooden;
}

int PvPGameBalancer::GetCountRequiredForNext(PvPLeagueType leagueType) {
    // Entry i holds the start of league i + 1, so Iron (3) gives Silver's 120. Obsidian has no
    // entry and takes the fallback.
    static constexpr std::array<int, 7> kNext{
        RequiredTrophiesStone, RequiredTrophiesCopper,   RequiredTrophiesIron,    RequiredTrophiesSilver,
        RequiredTrophiesGold,  RequiredTrophiesSapphire, RequiredTrophiesObsidian};
    return ByLeague(kNext, leagueType, 2000);
}

int PvPGameBalancer::GetCountRequiredForPrevious(PvPLeagueType leagueType) {
    static constexpr std::array<int, 8> kStart{0,
                                               RequiredTrophiesStone,
                                               RequiredTrophiesCopper,
                                               RequiredTrophiesIron,
                                               RequiredTrophiesSilver,
                                               RequiredTrophiesGold,
                                               RequiredTrophiesSapphire,
                                               RequiredTrophiesObsidian};
    return ByLeague(kStart, leagueType, 10000);
}

LocationID PvPGameBalancer::GetLevelFromLeague() {
    const PvPLeagueType league = GetLeagueFromTrophyCount(BalancingFacts::Get().Trophies());
    // Relies on the league levels and the leagues being numbered in the same order without gaps:
    // Iron (3) gives 3003, PvPLevel4.
    return static_cast<LocationID>(static_cast<int>(LocationID::PvPLevel1) + static_cast<int>(league));
}

int PvPGameBalancer::GetTrophiesRewardPvPChest(PvPLeagueType leagueType) {
    static constexpr std::array<int, 8> kTrophies{0, 10, 30, 45, 70, 95, 130, 180};
    return ByLeague(kTrophies, leagueType, 0);
}

int PvPGameBalancer::GetRubyRewardPvPChest(PvPLeagueType leagueType) {
    static constexpr std::array<int, 8> kRubies{10, 25, 40, 50, 60, 70, 80, 100};
    return ByLeague(kRubies, leagueType, 0);
}

int PvPGameBalancer::GetGoldRewardPvPChest(PvPLeagueType leagueType) {
    static constexpr std::array<int, 8> kGold{300, 800, 1500, 2800, 4000, 6000, 8000, 10000};
    return ByLeague(kGold, leagueType, 0);
}

int PvPGameBalancer::GetCardRewardPvPChest(PvPLeagueType leagueType, int trophies) {
    if (leagueType == PvPLeagueType::Obsidian) {
        // By hundreds of trophies above the league's start; steps of 5 but for two larger ones.
        static constexpr std::array<int, 15> kCards{35, 40, 45,  55,  60,  65,  70, 75,
                                                    80, 95, 100, 105, 110, 115, 120};
        const int t = trophies - RequiredTrophiesObsidian;
        // Also catches counts below the Obsidian start, where a negative band would index outside
        // the table.
        if (t < 100) return kCards.front();
        const int band = t / 100;
        // With 560 trophies, t is 260 and band 2 pays 45 cards; from 1700 trophies on, the reward
        // stays at 120.
        return band >= static_cast<int>(kCards.size()) ? kCards.back()
                                                       : kCards[static_cast<std::size_t>(band)];
    }
    static constexpr std::array<int, 7> kCards{0, 5, 10, 15, 20, 25, 30};
    return ByLeague(kCards, leagueType, 0);
}

bool PvPGameBalancer::CanDoPvP() {
    BalancingFacts& facts = BalancingFacts::Get();
    return facts.HasFinishedMission(LocationID::Fight_1_2) || facts.NumberOfTriesLevel(LocationID::Fight_1_2) > 0;
}

}  // namespace game
