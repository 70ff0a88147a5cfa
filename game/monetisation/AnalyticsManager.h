#pragma once
// Every analytics event of the game, each carrying the common parameters (the hero's level and
// the tries over all locations, read when sent). Nothing is sent while the backend is
// unavailable; events are dropped then, not queued.
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/monetisation/Startfunnel.h"

namespace game {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr const char* kCharacterLevel = "CharacterLevel";
    static constexpr const char* kNumberOfTotalRuns = "NumberOfTotalRuns";

    void SendIAPInited() { SendRequest("IAP_Initilized"); }
    void SendIAPNotInited() { SendRequest("IAP_NotInitilized"); }
    void HasTriedLevel(LocationID id);
    void StartAttemptLevel(LocationID id);
    void FinishLevel(int locationID);
    void DieLevel(int locationID);
    void LevelUp(int levelUpTo);
    void SendFinishGameStats();
    // "StartFunnel" + the step's name; only through Startfunnel::TryTriggerStartFunnel.
    void SendFunnel(StartFunnel funnel);
    // "Language_" + the chosen game language + "_" + the one the device language maps to.
    void SendChoosenLanguageAnalytics(std::string_view languageChoosen, std::string_view systemLanguage);
    // Goes to the service's spend event directly, even while the backend is unavailable.
    void TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost);

    // One event with the common parameters only.
    void SendRequest(std::string_view id);

    // The hero's and profile's hooks send through this manager from now on.
    static void InstallHeroServices();

private:
    friend class Singleton<AnalyticsManager>;
    AnalyticsManager() = default;
};

}  // namespace game
