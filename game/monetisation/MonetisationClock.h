#pragma once
// The two readings of the game clock the offers and adverts use: device local time (advert
// cooldowns) and the game server's time in the device's standard offset (free gift, rotation,
// purchase dates, the advert day, countdowns). Without a clock in the scene both fall back to
// the device's time, as the clock itself does before a server time arrives.
#include "engine/core/DateTime.h"
#include "game/common/TimeHandler.h"

namespace game::MonetisationClock {

inline engine::DateTime LocalNow() {
    const TimeHandler* clock = TimeHandler::Instance();
    return clock ? clock->GetTimeNow(TimeSource::Local) : engine::DateTime::Now();
}

inline engine::DateTime ServerNow() {
    const TimeHandler* clock = TimeHandler::Instance();
    return clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
}

}  // namespace game::MonetisationClock
