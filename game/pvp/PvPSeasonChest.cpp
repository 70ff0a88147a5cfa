#include "game/pvp/PvPSeasonChest.h"

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/HelperMethods.h"
#include "game/common/ProcessReset.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/StartupFlags.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveHandler.h"

namespace game {

namespace {

[[maybe_unused]] const bool kReset =
    ProcessReset::Register("PvPSeasonChest", [] { PvPSeasonChest::Instance().ResetForTests(); });

engine::DateTime Now() {
    if (TimeHandler* clock = TimeHandler::Instance()) return clock->GetTimeNow(TimeSource::CachedServer, true);
    return engine::DateTime::Now();
}

}  // namespace

int PvPSeasonChest::GetWeekNumber(engine::DateTime date) {
    return date.WeekOfYear(engine::CalendarWeekRule::FirstFullWeek, engine::DayOfWeek::Monday);
}

engine::DateTime PvPSeasonChest::WeekStart(engine::DateTime date) {
    const int sinceMonday = (static_cast<int>(date.DayOfWeek()) + 6) % 7;
    return date.Date().AddDays(-sinceMonday);
}

bool PvPSeasonChest::IsNewWeekForChest(bool useDebug) { return IsNewWeekForChest(useDebug, Now()); }

bool PvPSeasonChest::IsNewWeekForChest(bool useDebug, engine::DateTime now) {
    if (StartupFlags::OfflineMode) return false;
    // A profile that never recorded a season (none made by the start-up has no date) starts its
    // first one now: there is nothing to settle, neither a chest nor a reset.
    if (dateTimeLastChest == engine::DateTime::MinValue()) {
        dateTimeLastChest = now;
        return false;
    }
    const engine::DateTime stored = dateTimeLastChest;
    // Only the game clock knows the server's time to pull a date back to.
    if (TimeHandler::Instance() != nullptr)
        dateTimeLastChest = HelperMethods::CleanUpDateBeingTooFarIntoFuture(dateTimeLastChest, 3, 0, true);
    const int currentWeek = GetWeekNumber(now);
    if (useDebug) {
        if (SeasonChestPanel* panel = SeasonChestPanel::Current()) {
            panel->DebugText(stored.ToString() + "/" + dateTimeLastChest.ToString() + "/" + std::to_string(currentWeek) +
                             "/" + now.ToString());
        }
    }
    // By the weeks' Mondays, not their numbers: a week number carried over the new year (a claim on
    // 2 January) would otherwise hold every season of that year.
    return WeekStart(dateTimeLastChest) < WeekStart(now);
}

bool PvPSeasonChest::CheckIsNewSeason() {
    if (!IsNewWeekForChest(RemoteConfigValues::Instance().DebugPvPChest)) return false;
    NewWeek();
    return true;
}

void PvPSeasonChest::NewWeek() {
    Party& party = Party::Instance();
    const int trophies = party.GetTrophies();
    trophiesGainedThisSeason = trophies;
    SeasonChestPanel* panel = SeasonChestPanel::Current();
    if (GameBalancer::CanOpenPvPChest(trophies)) {
        ChestTypeToGive = PvPGameBalancer::GetLeagueFromTrophyCount(trophies);
        ChestStatus = game::ChestStatus::CanBeOpened;
        if (panel != nullptr) panel->ShowChestWithAnimation(ChestTypeToGive, trophies);
    } else {
        ChestTypeToGive = PvPLeagueType::None;
        ChestStatus = game::ChestStatus::CanNotBeOpened;
        dateTimeLastChest = Now();
        if (panel != nullptr) panel->HideChest();
        party.ResetTrophies();
    }
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
}

PvPSeasonChest::Rewards PvPSeasonChest::ChestRewards() const {
    Rewards rewards;
    rewards.gold = PvPGameBalancer::GetGoldRewardPvPChest(ChestTypeToGive);
    rewards.rubies = PvPGameBalancer::GetRubyRewardPvPChest(ChestTypeToGive);
    rewards.trophies = PvPGameBalancer::GetTrophiesRewardPvPChest(ChestTypeToGive);
    rewards.cards = PvPGameBalancer::GetCardRewardPvPChest(ChestTypeToGive, trophiesGainedThisSeason);
    return rewards;
}

bool PvPSeasonChest::TryOpen() {
    if (!IsNewWeekForChest(false)) return false;
    ChestStatus = game::ChestStatus::CanNotBeOpened;
    dateTimeLastChest = Now();
    // The close, the reset and the pay in one save: a game killed during the opening view keeps
    // the chest's rewards and never carries the old trophies into the new season.
    Party& party = Party::Instance();
    party.ResetTrophies();
    lastClaim = ChestRewards();
    party.AddGold(lastClaim.gold, true);
    party.AddRuby(lastClaim.rubies, true);
    party.AddTrophies(lastClaim.trophies);
    party.AddCardPieces(lastClaim.cards);
    party.AddChestTypesGiven(ChestTypeToGive);
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    return true;
}

engine::TimeSpan PvPSeasonManager::GetTimeLeftUntilNewSeason() const { return TimeLeftFrom(Now()); }

engine::TimeSpan PvPSeasonManager::TimeLeftFrom(engine::DateTime now) {
    engine::DateTime day = now;
    while (day.DayOfWeek() != engine::DayOfWeek::Sunday) day = day.AddDays(1);
    const engine::DateTime end = day.Date().AddHours(23).AddMinutes(59).AddSeconds(59);
    return end - now;
}

PersistPvPChest PvPSeasonChest::GetSeasonChestPersistData() const {
    return PersistPvPChest(ChestTypeToGive, ChestStatus, dateTimeLastChest);
}

void PvPSeasonChest::LoadSeasonChestPersistData(const PersistPvPChest& record) {
    ChestTypeToGive = record.ChestTypeToGive;
    ChestStatus = record.ChestStatus;
    dateTimeLastChest = record.DateTimeLastChest;
}

void PvPSeasonChest::ResetForTests() {
    ChestTypeToGive = PvPLeagueType::Wooden;
    ChestStatus = game::ChestStatus::CanNotBeOpened;
    dateTimeLastChest = engine::DateTime::MinValue();
    trophiesGainedThisSeason = 0;
    lastClaim = {};
}

}  // namespace game
