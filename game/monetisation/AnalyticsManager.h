#pragma once
// Every analytics event of the game, each carrying the common parameters (the hero's level and
// the tries over all locations, read when sent). Nothing is sent while the backend is
// unavailable; events are dropped then, not queued.
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/AnalyticsEvents.h"

namespace game {

class AnalyticsManager : public Singleton<AnalyticsManager>, public AnalyticsEvents {
public:
    static constexpr const char* kCharacterLevel = "CharacterLevel";
    static constexpr const char* kNumberOfTotalRuns = "NumberOfTotalRuns";

    void SendIAPInited() { SendRequest("IAP_Initilized"); }
    void SendIAPNotInited() { SendRequest("IAP_NotInitilized"); }
    void HasTriedLevel(LocationID id);
    void StartAttemptLevel(LocationID id);
    void FinishLevel(int locationID) override;
    void DieLevel(int locationID) override;
    void LevelUp(int levelUpTo);
    void SendFinishGameStats();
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
