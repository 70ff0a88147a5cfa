/*
 * Each event method builds its name from a fixed prefix plus an enum name or number and hands it
 * to SendRequest, which applies the gates and attaches the common parameters. Funnel steps go from
 * a step name to a StartFunnel value, then to Startfunnel, which checks the preference store and
 * calls back into SendFunnel. The preference keys are the only state this code writes.
 */
#include "game/monetisation/AnalyticsManager.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

// The enumerator's own spelling goes into event names and, for StartFunnel, into preference keys,
// so renaming an enumerator changes both.
std::string Name(auto value) {
    return std::string(engine::EnumName(value));
}

}  // namespace

void AnalyticsManager::SendRequest(std::string_view ID, bool excludeIsPvPDone) {
    // Both gates come before GetMetaParameters, so a dropped event reads no hero data and prints
    // no diagnostic.
    if (excludeIsPvPDone && Party::Instance().IsPvPDone) return;
    if (!StartupFlags::BackendAvailable) return;
    HelperMethods::PrintSafe("SENDING ANALYTICS " + std::string(ID), ConsoleFilter::Analytics);
    platform::Analytics::LogEvent(ID, GetMetaParameters(nullptr));
}

std::vector<platform::AnalyticsParameter> AnalyticsManager::GetMetaParameters(
    const std::vector<platform::AnalyticsParameter>* extraParams) const {
    Party& party = Party::Instance();
    std::vector<platform::AnalyticsParameter> parameters{
        {kCharacterLevel, static_cast<int64_t>(party.GetHeroCharacter().Level)},
        {kNumberOfTotalRuns, static_cast<int64_t>(party.GetTotalNumberOfTries())}};
    // Appended after the two common parameters; the caller keeps ownership of the list, whose
    // elements are copied.
    if (extraParams) parameters.insert(parameters.end(), extraParams->begin(), extraParams->end());
    return parameters;
}

void AnalyticsManager::StartAttemptLevel(LocationID locationID) { SendRequest("Start_level_" + Name(locationID)); }
void AnalyticsManager::HasTriedLevel(LocationID locationID) { SendRequest("HasTried_" + Name(locationID)); }
void AnalyticsManager::FinishLevel(LocationID locationID) { SendRequest("Finish_level_" + Name(locationID)); }
void AnalyticsManager::DieLevel(LocationID locationID) { SendRequest("Die_level_" + Name(locationID)); }
void AnalyticsManager::LevelUp(int levelUpTo) { SendRequest("LevelUp_" + std::to_string(levelUpTo)); }

// The equipment is read at the call; a total of 42 is sent as "FinishedGameStats_42".
void AnalyticsManager::SendFinishGameStats() {
    const int total = Party::Instance().GetHeroCharacter().equipment.GetTotalEquipLevel();
    SendRequest("FinishedGameStats_" + std::to_string(total));
}

void AnalyticsManager::SendPvPMatchStarted(int opponents, std::string_view PvPLeague) {
    SendRequest("PvPMatchStarted_" + std::string(PvPLeague) + "_" + std::to_string(opponents));
}

void AnalyticsManager::SendIAPInited() { SendRequest("IAP_Initilized"); }
void AnalyticsManager::SendIAPNotInited() { SendRequest("IAP_NotInitilized"); }
// No underscore separates prefix and step here: StartIntro becomes "StartFunnelStartIntro".
void AnalyticsManager::SendFunnel(StartFunnel funnel) { SendRequest("StartFunnel" + Name(funnel)); }

void AnalyticsManager::SendChoosenLanguageAnalytics(std::string_view languageChoosen,
                                                    std::string_view systemLanguage) {
    SendRequest("Language_" + std::string(languageChoosen) + "_" + std::string(systemLanguage));
}

// False has two meanings: the name is unknown, which is logged, or the step was remembered
// earlier, which is not.
bool AnalyticsManager::TryTriggerStartFunnel(std::string_view step) {
    const auto funnel = engine::EnumParse<StartFunnel>(step);
    if (!funnel) {
        engine::Log::Error("No start funnel step is named " + std::string(step));
        return false;
    }
    return Startfunnel::Instance().TryTriggerStartFunnel(*funnel);
}

// The true makes SendRequest drop the event once IsPvPDone is set, as for PressAdButton.
void AnalyticsManager::ShowAdButton(AdPlacement adPlacement) {
    SendRequest("ShowAdButton_" + Name(adPlacement), true);
}

void AnalyticsManager::PressAdButton(AdPlacement adPlacement) {
    SendRequest("PressAdButton_" + Name(adPlacement), true);
}

void AnalyticsManager::SendApplicationName(std::string_view applicationName) {
    SendRequest("ApplicationName_" + std::string(applicationName));
}

void AnalyticsManager::TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost) {
    platform::Analytics::LogSpendVirtualCurrency(GetMetaParameters(nullptr), view, spentOn, cost);
}

std::string Startfunnel::KeyFor(StartFunnel startFunnel) {
    return kKeyPrefix + Name(startFunnel);
}

// Only the presence of the key is tested; the stored 1 is not read here. The key is written and
// saved after the send, so a process ending in between can send the step again at the next start.
bool Startfunnel::TryTriggerStartFunnel(StartFunnel startFunnel) {
    const std::string key = KeyFor(startFunnel);
    auto& preferences = platform::Preferences::Shared();
    if (preferences.HasKey(key)) return false;
    AnalyticsManager::Instance().SendFunnel(startFunnel);
    preferences.SetInt(key, 1);
    preferences.Save();
    return true;
}

}  // namespace game
