#pragma once
// The weekly PvP season's chest: which league's chest waits for the player, whether it can be
// opened, and when the last season was closed. Only what the save and the start-up read and write
// lives here so far; the season rules come with the league.
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/Singleton.h"

namespace game {

struct PersistPvPChest;

// Saved by number.
#define ASHROAD_CHEST_STATUS_LIST(X) X(CanNotBeOpened, 0) X(CanBeOpened)
ASHROAD_ENUM(ChestStatus, int, ASHROAD_CHEST_STATUS_LIST)
#undef ASHROAD_CHEST_STATUS_LIST

class PvPSeasonChest : public Singleton<PvPSeasonChest> {
public:
    // The league of the waiting chest; None after a season that gave none.
    PvPLeagueType ChestTypeToGive = PvPLeagueType::Wooden;
    game::ChestStatus ChestStatus = game::ChestStatus::CanNotBeOpened;

    // A new profile's start: the server time of its creation, or device time without one.
    void SetDateTimeLastChest(engine::DateTime date) { dateTimeLastChest = date; }
    engine::DateTime GetDateTimeLastChest() const { return dateTimeLastChest; }

    PersistPvPChest GetSeasonChestPersistData() const;
    void LoadSeasonChestPersistData(const PersistPvPChest& record);

    // As at process start (tests).
    void ResetForTests();

private:
    friend class Singleton<PvPSeasonChest>;
    PvPSeasonChest() = default;

    engine::DateTime dateTimeLastChest;
};

}  // namespace game
