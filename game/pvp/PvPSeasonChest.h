#pragma once
// The weekly PvP season's chest: which league's chest waits for the player, whether it can be
// opened, and when the last season was closed. A season is a calendar week from Monday 00:00 UTC
// on the game server's clock; when the player comes back after a week turned, the season that
// ended is settled: a chest of his league for a player who took part, a trophy reset for anybody
// else. Claiming the chest closes the season, resets the trophies and pays the chest in one save.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/Installed.h"
#include "game/common/Singleton.h"

namespace game {

struct PersistPvPChest;

// Saved by number.
#define ASHROAD_CHEST_STATUS_LIST(X) X(CanNotBeOpened, 0) X(CanBeOpened)
ASHROAD_ENUM(ChestStatus, int, ASHROAD_CHEST_STATUS_LIST)
#undef ASHROAD_CHEST_STATUS_LIST

// The world HUD's season-chest panel as the season rules reach it; the panel installs itself
// while it lives (no world scene, no panel: nothing is shown).
class SeasonChestPanel : public InstalledInterface<SeasonChestPanel> {
public:
    static constexpr const char* kInterfaceName = "SeasonChestPanel";
    virtual ~SeasonChestPanel() = default;
    virtual void ShowChestWithAnimation(PvPLeagueType league, int numberOfTrophies) = 0;
    virtual void HideChest() = 0;
    virtual void DebugText(const std::string& text) = 0;
};

class PvPSeasonChest : public Singleton<PvPSeasonChest> {
public:
    // The league of the waiting chest; None after a season that gave none.
    PvPLeagueType ChestTypeToGive = PvPLeagueType::Wooden;
    game::ChestStatus ChestStatus = game::ChestStatus::CanNotBeOpened;

    // A new profile's start: the server time of its creation, or device time without one.
    void SetDateTimeLastChest(engine::DateTime date) { dateTimeLastChest = date; }
    engine::DateTime GetDateTimeLastChest() const { return dateTimeLastChest; }

    // The trophies held when the season was last settled (Obsidian's card pieces); not saved.
    int trophiesGainedThisSeason = 0;

    // Settles a new season (NewWeek) when one has begun; true when it did.
    bool CheckIsNewSeason();
    // A new season has begun: the week of now starts later than the week of the stored date.
    bool IsNewWeekForChest(bool useDebug);
    bool IsNewWeekForChest(bool useDebug, engine::DateTime now);
    void NewWeek();
    // The week of the year by the first-full-week rule, Monday first (kept for the debug text).
    static int GetWeekNumber(engine::DateTime date);
    // Monday 00:00 of the date's week.
    static engine::DateTime WeekStart(engine::DateTime date);
    // Claims the waiting chest: the season's close, the trophy reset and the chest's rewards, one
    // save. False (nothing changed) when no season is new.
    bool TryOpen();
    // What the waiting chest pays.
    struct Rewards {
        int gold = 0;
        int rubies = 0;
        int trophies = 0;
        int cards = 0;
    };
    Rewards ChestRewards() const;
    // The rewards of the last claim, for the opening view.
    Rewards lastClaim;

    PersistPvPChest GetSeasonChestPersistData() const;
    void LoadSeasonChestPersistData(const PersistPvPChest& record);

    // As at process start (tests).
    void ResetForTests();

private:
    friend class Singleton<PvPSeasonChest>;
    PvPSeasonChest() = default;

    engine::DateTime dateTimeLastChest;
};

// How long the current season still runs.
class PvPSeasonManager : public Singleton<PvPSeasonManager> {
public:
    engine::TimeSpan GetTimeLeftUntilNewSeason() const;
    // Until the Sunday of `now`'s week (now itself on a Sunday) at 23:59:59.
    static engine::TimeSpan TimeLeftFrom(engine::DateTime now);

private:
    friend class Singleton<PvPSeasonManager>;
    PvPSeasonManager() = default;
};

}  // namespace game
