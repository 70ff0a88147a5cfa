#include "game/monetisation/AnalyticsManager.h"

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Character.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "platform/backend/Analytics.h"

namespace game {
namespace {

std::vector<platform::AnalyticsParameter> MetaParameters() {
    Party& party = Party::Instance();
    return {{AnalyticsManager::kCharacterLevel, static_cast<int64_t>(party.GetHeroCharacter().Level)},
            {AnalyticsManager::kNumberOfTotalRuns, static_cast<int64_t>(party.GetTotalNumberOfTries())}};
}

std::string LocationName(int locationID) {
    return std::string(engine::EnumName(static_cast<LocationID>(locationID)));
}

}  // namespace

void AnalyticsManager::SendRequest(std::string_view id) {
    if (!StartupFlags::BackendAvailable) return;
    HelperMethods::PrintSafe("SENDING ANALYTICS " + std::string(id), ConsoleFilter::Analytics);
    platform::Analytics::LogEvent(id, MetaParameters());
}

void AnalyticsManager::HasTriedLevel(LocationID id) {
    SendRequest("HasTried_" + LocationName(static_cast<int>(id)));
}

void AnalyticsManager::StartAttemptLevel(LocationID id) {
    SendRequest("Start_level_" + LocationName(static_cast<int>(id)));
}

void AnalyticsManager::FinishLevel(int locationID) {
    SendRequest("Finish_level_" + LocationName(locationID));
}

void AnalyticsManager::DieLevel(int locationID) {
    SendRequest("Die_level_" + LocationName(locationID));
}

void AnalyticsManager::LevelUp(int levelUpTo) {
    SendRequest("LevelUp_" + std::to_string(levelUpTo));
}

void AnalyticsManager::SendFinishGameStats() {
    const int total = Party::Instance().GetHeroCharacter().equipment.GetTotalEquipLevel();
    SendRequest("FinishedGameStats_" + std::to_string(total));
}

void AnalyticsManager::SendFunnel(StartFunnel funnel) {
    SendRequest("StartFunnel" + engine::EnumToString(funnel));
}

void AnalyticsManager::SendChoosenLanguageAnalytics(std::string_view languageChoosen, std::string_view systemLanguage) {
    SendRequest("Language_" + std::string(languageChoosen) + "_" + std::string(systemLanguage));
}

void AnalyticsManager::TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost) {
    // Like every other event: nothing reaches an analytics backend that is not there.
    if (!StartupFlags::BackendAvailable) return;
    platform::Analytics::LogSpendVirtualCurrency(MetaParameters(), view, spentOn, cost);
}

void AnalyticsManager::InstallHeroServices() {
    HeroServices& services = HeroServices::Get();
    services.HasTriedLevel = [](LocationID id) { Instance().HasTriedLevel(id); };
    services.StartAttemptLevel = [](LocationID id) { Instance().StartAttemptLevel(id); };
    services.LevelUp = [](int levelUpTo) { Instance().LevelUp(levelUpTo); };
    services.SendFinishGameStats = [] { Instance().SendFinishGameStats(); };
    services.TrackPremiumCurrencySpend = [](std::string_view view, std::string_view spentOn, int cost) {
        Instance().TrackPremiumCurrencySpend(view, spentOn, cost);
    };
}

}  // namespace game
