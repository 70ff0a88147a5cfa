#pragma once
// The operators' switches and numbers as typed properties, named after their remote keys. They
// hold their zero values (false, 0, absent) until the start-up applies a fetch that arrived in
// time; an offline start keeps them so for the whole process. The per-league PvP boosts start
// from a built-in table and keep it when nothing is applied.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/PvPBalanceConfig.h"
#include "game/common/Singleton.h"

namespace game {

class RemoteConfigValues : public Singleton<RemoteConfigValues> {
public:
    bool DisablePvPPunishment = false;
    bool DisablePositivePvPPunishment = false;
    bool DisableShowChestIfCanBeOpened = false;
    bool AllowStorePlusButtonsFromStart = false;
    bool DebugPvPChest = false;
    bool DisablePrimaryNetwork = false;
    bool DisableSecondaryNetwork = false;
    bool DisablePvP = false;
    bool MakeFirstLevelEasier = false;
    bool UseInAppReview = false;
    bool DisableCampAd = false;
    std::optional<std::string> BetaThankYouPopUpActiveIn;
    bool AllowAllIAPSAttAllTimeiOS = false;
    int32_t ChanceForPrimaryNetwork = 0;
    int32_t ShowIAPScreenEveryXFight = 0;
    int32_t DayForBetaThankYou = 0;
    int32_t LowLevelDeviceRAMLimit = 0;
    std::optional<std::vector<std::string>> AllowedVersionsAndroid;
    std::optional<std::vector<std::string>> AllowedVersionsiOS;
    std::optional<std::vector<std::string>> LanguageToShowForceEnglishFor;

    // No remote key sets these.
    bool DisablePvPChest = false;
    bool AllowStoreFromStart = false;

    // League level (3000 .. 3007) -> its boost, in the order added.
    std::map<int32_t, PvPBalanceConfig> PvPBalanceConfigs;

    // Installs the built-in boosts; once per process (a league level already present is kept).
    void SetupDefaultValues();
    void AddPvPConfigToDictonary(int32_t locationID, double health, int32_t minDamage, int32_t maxDamage);

    // Reads every key from the activated configuration. The start-up calls it once, when the
    // fetch completed within its wait; in offline mode nothing is applied.
    void Init();
    void TrySetValueFromRemoteConfig(PvPBalanceConfig& config) const;

    // The key's value when the configuration holds it and it reads as the type, else `fallback`.
    static bool GetValue(std::string_view key, bool fallback);
    static int64_t GetValue(std::string_view key, int64_t fallback);
    static std::string GetValue(std::string_view key, std::string fallback);
    static std::string GetValue(std::string_view key, const char* fallback) {
        return GetValue(key, std::string(fallback));
    }
    static double GetValue(std::string_view key, double fallback);
    static bool DoesKeyExist(std::string_view key);

    // A list text split at every ";", without trimming, empty entries kept.
    static std::vector<std::string> SplitList(std::string_view text);

    // Back to the process-start state (tests).
    void ResetForTests();

private:
    // Integer keys are read in 64 bits. A whole number within [low, high] (by default the int
    // range: never wrapped); outside, the error is logged and the fallback used.
    static int32_t GetIntValue(std::string_view key, int32_t fallback,
                               int32_t low = std::numeric_limits<int32_t>::min(),
                               int32_t high = std::numeric_limits<int32_t>::max());
    // A number within [low, high] the same way.
    static double GetRangeValue(std::string_view key, double fallback, double low, double high);
};

}  // namespace game
