#pragma once
// A fight asked for on the command line (`ashroad --fight 1001`): the start-up runs as always,
// and where it would open the world or the intro it enters that fight instead. A profile without
// a hero has been given the starting hero of a first start by then. With a seed, the shared
// generator is seeded just before the fight scene loads, so the same profile gives the same run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/WorldID.h"

namespace game {

class ScriptedRun {
public:
    // Reads a location as its number ("1001") or its name ("Fight_1_1"); nothing for None or an
    // unknown one.
    static std::optional<LocationID> ParseLocation(std::string_view text);

    static void RequestFight(LocationID location, std::optional<int32_t> seed);
    static std::optional<LocationID> RequestedFight();
    static std::optional<int32_t> RequestedSeed();

    // The start-up's last step: enters the requested fight (once) and answers true, or answers
    // false when none was asked for. A league fight of a profile without a league name registers
    // one first.
    static bool EnterRequestedFight();

    // The area of the map a fight is reached from: story fights and their hard-mode copies
    // belong to their area; the other levels keep the area the map shows.
    static WorldID AreaOf(LocationID location, WorldID current);

    // Headless frames: each a fixed 1/60 s of the manual clock, as fast as the machine goes, until
    // the application quits or `maxFrames` (when above 0) have run. The platform's background
    // answers are waited for after each frame, so the run does not depend on how quickly another
    // thread happens to be scheduled. Answers the exit code. Needs engine::Clock::UseManual().
    static int RunFixedStepFrames(int maxFrames);

    static void Reset();
};

}  // namespace game
