/*
 * Turns the service's remote values into typed settings, each with a built-in fallback.
 * SetupDefaultValues must run before Init, because Init only tunes the PvP entries already in the
 * map and uses their current numbers as fallbacks. Reads pass through GetValue, which handles
 * missing and unreadable values, and numbers with limits also pass through GetIntValue or
 * GetRangeValue. A bad remote value is logged and costs only its own setting.
 */
#include "game/common/RemoteConfigValues.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/StartupFlags.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace game {

void RemoteConfigValues::AddPvPConfigToDictonary(int32_t locationID, double health, int32_t minDamage,
                                                 int32_t maxDamage) {
    PvPBalanceConfig config;
    config.PvPMaxHealthIncrease = health;
    config.PvPMinDamageIncrease = minDamage;
    config.PvPMaxDamageIncrease = maxDamage;
    config.LocationId = locationID;
    // try_emplace keeps the entry already there, so a repeated set-up logs a warning and cannot
    // overwrite values tuned by Init.
    if (!PvPBalanceConfigs.try_emplace(locationID, config).second) {
        engine::Log::Warning("PvP balance for " + std::to_string(locationID) + " was already set up");
    }
}

// For level 3000 + n the health factor is 1 + n/10, the minimum damage n + 1 and the maximum 2n +
// 1. Level 3003 thus gets 1.3, 4 and 7.
void RemoteConfigValues::SetupDefaultValues() {
    // The health factors are single-precision constants: 1.1 is kept as 1.100000023841858.
    AddPvPConfigToDictonary(3000, static_cast<double>(1.0f), 1, 1);
    AddPvPConfigToDictonary(3001, static_cast<double>(1.1f), 2, 3);
    AddPvPConfigToDictonary(3002, static_cast<double>(1.2f), 3, 5);
    AddPvPConfigToDictonary(3003, static_cast<double>(1.3f), 4, 7);
    AddPvPConfigToDictonary(3004, static_cast<double>(1.4f), 5, 9);
    AddPvPConfigToDictonary(3005, static_cast<double>(1.5f), 6, 11);
    AddPvPConfigToDictonary(3006, static_cast<double>(1.6f), 7, 13);
    AddPvPConfigToDictonary(3007, static_cast<double>(1.7f), 8, 15);
}

// Needs the fetched values to be active already, since it reads whatever the service holds at that
// moment and does not wait.
void RemoteConfigValues::Init() {
    // Returns before any field is written, so the settings keep their earlier values and the PvP
    // entries their defaults.
    if (StartupFlags::OfflineMode) {
        engine::Log::Warning("Remote configuration not applied: offline");
        return;
    }
    DisablePvPPunishment = GetValue("DisablePvPPunishment", false);
    DisablePositivePvPPunishment = GetValue("DisablePositivePvPPunishment", false);
    DisableShowChestIfCanBeOpened = GetValue("DisableShowChestIfCanBeOpened", false);
    AllowStorePlusButtonsFromStart = GetValue("AllowStorePlusButtonsFromStart", false);
    DebugPvPChest = GetValue("DebugPvPChest", false);
    DisablePrimaryNetwork = GetValue("DisablePrimaryNetwork", false);
    DisableSecondaryNetwork = GetValue("DisableSecondaryNetwork", false);
    DisablePvP = GetValue("DisablePvP", false);
    MakeFirstLevelEasier = GetValue("MakeFirstLevelEasier", false);
    UseInAppReview = GetValue("UseInAppReview", true);
    DisableCampAd = GetValue("DisableCampAd", false);
    // Read directly, without the key check or a fallback, so the field is filled even when the
    // service has no such key.
    BetaThankYouPopUpActiveIn = RemoteConfigHandler::GetRemoteConfigValue("BetaThankYouPopUpActiveIn");
    AllowAllIAPSAttAllTimeiOS = GetValue("AllowAllIAPSAttAllTimeiOS", false);
    // The arguments after the key are the fallback and the inclusive limits: a remote 120 is
    // refused and 75 used.
    ChanceForPrimaryNetwork = GetIntValue("ChanceForPrimaryNetwork", 75, 0, 100);
    ShowIAPScreenEveryXFight = GetIntValue("ShowIAPScreenEveryXFight", 8, 1, 10000);
    DayForBetaThankYou = GetIntValue("DayForBetaThankYou", 325, 0, 366);
    LowLevelDeviceRAMLimit = GetIntValue("LowLevelDeviceRAMLimit", 2500, 0, 100000000);
    AllowedVersionsAndroid = SplitList(RemoteConfigHandler::GetRemoteConfigValue("AllowedVersionsAndroid"));
    AllowedVersionsiOS = SplitList(RemoteConfigHandler::GetRemoteConfigValue("AllowedVersionsiOS"));
    LanguageToShowForceEnglishFor = SplitList(GetValue("LanguageToShowForceEnglishFor", ""));
    // Iterates by reference, so the entries in the map themselves are changed. A league level that
    // has no entry is never looked up.
    for (auto& [locationId, config] : PvPBalanceConfigs) TrySetValueFromRemoteConfig(config);
}

// Builds the keys from the entry's own LocationId: level 3001 reads "PvPMaxHealthIncrease_3001"
// and "PvPMinDamageIncrease3001". Each field's present value is its fallback, so a missing key
// leaves it unchanged, and a second Init starts from the values of the first.
void RemoteConfigValues::TrySetValueFromRemoteConfig(PvPBalanceConfig& config) const {
    const std::string id = std::to_string(config.LocationId);
    // Health keys carry an underscore before the league level, the damage keys do not.
    config.PvPMaxHealthIncrease = GetRangeValue("PvPMaxHealthIncrease_" + id, config.PvPMaxHealthIncrease, 0.1, 100.0);
    config.PvPMinDamageIncrease = GetIntValue("PvPMinDamageIncrease" + id, config.PvPMinDamageIncrease, 0, 1000000);
    config.PvPMaxDamageIncrease = GetIntValue("PvPMaxDamageIncrease" + id, config.PvPMaxDamageIncrease, 0, 1000000);
    config.TrySetValueFromConfig();
}

bool RemoteConfigValues::DoesKeyExist(std::string_view key) {
    // Held in a local so that both iterators of the search come from the same list.
    const auto keys = platform::RemoteConfig::Get().Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

namespace {

// A remote value that does not read as the asked type counts as absent (the built-in value
// stands), and is named in the log: an operator's mistake must not pass unseen.
template <class T>
T Checked(std::string_view key, const platform::ConfigValue<T>& value, T fallback, const char* type) {
    // A remote value exists, yet the service answered from another source, which means the text
    // could not be converted.
    if (value.source != platform::ValueSource::Remote && platform::RemoteConfig::Get().HasRemoteValue(key)) {
        engine::Log::Error("Remote configuration: \"" + std::string(key) + "\" is no " + type +
                           "; the built-in value is used");
    }
    // Only the static source gives way to the caller's fallback; an in-app default is kept. A
    // remote "maybe" for "DisablePvP", with no in-app default, therefore reads as the fallback
    // false.
    return value.source == platform::ValueSource::Static ? fallback : value.value;
}

}  // namespace

// A value that does not read as the asked type comes back from the service as its default or
// static value; the static one reads as the fallback, like a missing key.
bool RemoteConfigValues::GetValue(std::string_view key, bool fallback) {
    // A missing key is normal and returns the fallback without logging, unlike an unreadable
    // value.
    if (!DoesKeyExist(key)) return fallback;
    return Checked(key, platform::RemoteConfig::Get().GetBool(key), fallback, "true or false");
}

// Reads at 64 bits, so GetIntValue can see a number too large for its 32-bit result.
int64_t RemoteConfigValues::GetValue(std::string_view key, int64_t fallback) {
    if (!DoesKeyExist(key)) return fallback;
    return Checked(key, platform::RemoteConfig::Get().GetLong(key), fallback, "whole number");
}

std::string RemoteConfigValues::GetValue(std::string_view key, std::string fallback) {
    if (!DoesKeyExist(key)) return fallback;
    return Checked(key, platform::RemoteConfig::Get().GetString(key), std::move(fallback), "text");
}

double RemoteConfigValues::GetValue(std::string_view key, double fallback) {
    if (!DoesKeyExist(key)) return fallback;
    return Checked(key, platform::RemoteConfig::Get().GetDouble(key), fallback, "number");
}

// A missing key makes the fallback itself go through the range check, so the fallback should lie
// within the limits or each such read logs an error.
int32_t RemoteConfigValues::GetIntValue(std::string_view key, int32_t fallback, int32_t low, int32_t high) {
    const int64_t value = GetValue(key, static_cast<int64_t>(fallback));
    if (value < low || value > high) {
        // Out of what the value can mean (a chance above 100, a negative count): named, not used.
        engine::Log::Error("Remote configuration: \"" + std::string(key) + "\" is " + std::to_string(value) +
                           ", outside " + std::to_string(low) + " to " + std::to_string(high) +
                           "; the built-in " + std::to_string(fallback) + " is used");
        return fallback;
    }
    // The limits are 32-bit and were checked on the 64-bit value, so this cast cannot lose
    // anything: 5000000000 was refused above and not cut down to some other number.
    return static_cast<int32_t>(value);
}

double RemoteConfigValues::GetRangeValue(std::string_view key, double fallback, double low, double high) {
    const double value = GetValue(key, fallback);
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused as
    // well. For level 3001 a remote health factor of 0 is below 0.1, so about 1.1 stays.
    if (!(value >= low && value <= high)) {
        engine::Log::Error("Remote configuration: \"" + std::string(key) + "\" is outside " + engine::FormatDouble(low) +
                           " to " + engine::FormatDouble(high) + "; the built-in value is used");
        return fallback;
    }
    return value;
}

// Semicolons separate the entries, so "a;b" gives "a" and "b".
std::vector<std::string> RemoteConfigValues::SplitList(std::string_view text) { return engine::Split(text, ";"); }

// Goes back to the state before set-up, not to Init's fallbacks: UseInAppReview becomes false
// where Init falls back to true, and ChanceForPrimaryNetwork 0 where it falls back to 75.
void RemoteConfigValues::ResetForTests() {
    DisablePvPPunishment = DisablePositivePvPPunishment = DisableShowChestIfCanBeOpened = false;
    AllowStorePlusButtonsFromStart = DebugPvPChest = DisablePrimaryNetwork = DisableSecondaryNetwork = false;
    DisablePvP = MakeFirstLevelEasier = UseInAppReview = DisableCampAd = AllowAllIAPSAttAllTimeiOS = false;
    BetaThankYouPopUpActiveIn.reset();
    ChanceForPrimaryNetwork = ShowIAPScreenEveryXFight = DayForBetaThankYou = LowLevelDeviceRAMLimit = 0;
    AllowedVersionsAndroid.reset();
    AllowedVersionsiOS.reset();
    LanguageToShowForceEnglishFor.reset();
    DisablePvPChest = AllowStoreFromStart = false;
    // With the map empty, Init has no PvP entries to tune until SetupDefaultValues has run again.
    PvPBalanceConfigs.clear();
}

}  // namespace game
