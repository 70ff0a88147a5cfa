#pragma once
// The analytics events the floors below the analytics service send (the fight's end and the
// hero's death). The analytics service (game/monetisation/AnalyticsManager) implements it and the
// start-up installs it; sending before that fails, naming it.
#include <string_view>

#include "game/common/Installed.h"

namespace game {

class AnalyticsEvents : public InstalledInterface<AnalyticsEvents> {
public:
    static constexpr const char* kInterfaceName = "AnalyticsEvents";
    virtual ~AnalyticsEvents() = default;

    // The level's end chest was opened.
    virtual void FinishLevel(int locationID) = 0;
    // The hero died on the level.
    virtual void DieLevel(int locationID) = 0;
    // A league race started against this many recorded runs in the player's league.
    virtual void SendPvPMatchStarted(int opponents, std::string_view PvPLeague) = 0;
};

}  // namespace game
