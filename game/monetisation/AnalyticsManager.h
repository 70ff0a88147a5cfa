#pragma once
// Every analytics event of the game, and the start funnel: the first moments of a new player,
// each step sent once per installation.
//
// Every event carries first the common parameters "CharacterLevel" and "NumberOfTotalRuns" (the
// hero's level and the tries over all locations, read when sent). Events go through SendRequest,
// which drops them (not queued) while the backend is unavailable, and drops the advert-button
// events once the game server has flagged the player's PvP results. The spend event alone goes to
// the analytics service directly, with neither test.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/AnalyticsEvents.h"
#include "game/intro/IntroAnalytics.h"
#include "game/balancing/AdPlacement.h"
#include "platform/backend/Analytics.h"

namespace game {

// The funnel steps; their names are parts of event names and preference keys.
#define ASHROAD_START_FUNNEL_LIST(X)                                                                   \
    X(StartCharacterCreate, 0) X(FinishCharacterCreate) X(StartIntro) X(FinishIntro) X(StartFirstFight) \
        X(ViewAfterFight) X(StartSecondFight) X(ViewAfterFightWin)
ASHROAD_ENUM(StartFunnel, int, ASHROAD_START_FUNNEL_LIST)
#undef ASHROAD_START_FUNNEL_LIST

class AnalyticsManager : public Singleton<AnalyticsManager>, public AnalyticsEvents, public IntroAnalytics {
public:
    static constexpr const char* kCharacterLevel = "CharacterLevel";
    static constexpr const char* kNumberOfTotalRuns = "NumberOfTotalRuns";

    // One event with the common parameters only. `excludeIsPvPDone`: dropped once the profile's
    // PvP results were flagged.
    void SendRequest(std::string_view ID, bool excludeIsPvPDone = false);
    // The common parameters, then `extraParams` in their order (none when null).
    std::vector<platform::AnalyticsParameter> GetMetaParameters(
        const std::vector<platform::AnalyticsParameter>* extraParams = nullptr) const;

    void StartAttemptLevel(LocationID locationID);
    void HasTriedLevel(LocationID locationID);
    void FinishLevel(LocationID locationID);
    void FinishLevel(int locationID) override { FinishLevel(static_cast<LocationID>(locationID)); }
    void DieLevel(LocationID locationID);
    void DieLevel(int locationID) override { DieLevel(static_cast<LocationID>(locationID)); }
    void LevelUp(int levelUpTo);
    void SendFinishGameStats();
    // `PvPLeague` is the league's name ("Wooden"); `opponents` counts the server's ghosts only.
    void SendPvPMatchStarted(int opponents, std::string_view PvPLeague) override;
    void SendIAPInited();
    void SendIAPNotInited();
    void SendFunnel(StartFunnel funnel);
    // Both are LanguageGame names: the one the player chose and the device language's.
    void SendChoosenLanguageAnalytics(std::string_view languageChoosen, std::string_view systemLanguage) override;
    // A funnel step by its name (the floors below know the steps by name); false, logged, for a
    // name that is no step.
    bool TryTriggerStartFunnel(std::string_view step) override;
    void ShowAdButton(AdPlacement adPlacement);
    void PressAdButton(AdPlacement adPlacement);
    void SendApplicationName(std::string_view applicationName);
    // The service's own spend-virtual-currency event, handed over whatever the backend's state.
    void TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost);

private:
    friend class Singleton<AnalyticsManager>;
    AnalyticsManager() = default;
};

// The start funnel's memory is the preference store: one key "FUNNEL_" + step name per step sent.
class Startfunnel : public Singleton<Startfunnel> {
public:
    static constexpr const char* kKeyPrefix = "FUNNEL_";

    static std::string KeyFor(StartFunnel startFunnel);
    // Sends the step and remembers it, unless it was remembered before (false then). A step tried
    // while the backend is unavailable is dropped by the analytics and remembered all the same.
    bool TryTriggerStartFunnel(StartFunnel startFunnel);

private:
    friend class Singleton<Startfunnel>;
    Startfunnel() = default;
};

}  // namespace game
