/*
 * Owns the advert placements and answers the game's questions about them. Setup builds the list,
 * LoadAdsConfig fills in the balancing numbers, and LoadAdSaveData restores the daily counts; all
 * of them, like the loads, work on that list, so Setup has to come first. CanAdAppear decides
 * whether a button is offered, and ShowAd starts the advert with GiveReward as its payment.
 * Lookups go through GetAdFromAdType, and a placement that was not set up yields false, 0 or a
 * logged error.
 */
#include "game/monetisation/AdsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/GlobalSettings.h"
#include "game/common/HelperMethods.h"
#include "game/common/ProcessReset.h"
#include "game/common/RandomHelper.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/TimeHandler.h"
#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/MonetisationClock.h"
#include "platform/common/Overlay.h"
#include "platform/common/Settings.h"

namespace game {
namespace {

// Registered during static initialization; the constant exists just so that the call runs.
[[maybe_unused]] const bool kReset = ProcessReset::Register("AdNetworks", [] {
    platform::PrimaryAdNetwork::ResetForTests();
    platform::SecondaryAdNetwork::ResetForTests();
    platform::Overlay::ResetForTests();
});

void Diagnostic(const std::string& text) { HelperMethods::PrintSafe(text, ConsoleFilter::Ad); }

struct UnitIds {
    std::string primaryAndroid, primaryIOS, secondaryAndroid, secondaryIOS;
};

// The four unit ids of a placement from the settings; empty texts (logged) when missing.
UnitIds ReadUnitIds(const std::optional<nlohmann::json>& settings, AdPlacement placement) {
    const std::string name(engine::EnumName(placement));
    // Walks network, placement name and platform in turn. A missing or wrongly typed level gives
    // an empty text instead of an exception, so one bad entry does not stop the others.
    auto read = [&](const char* network, const char* platformName) -> std::string {
        if (!settings) return {};
        const auto networkIds = settings->find(network);
        if (networkIds == settings->end() || !networkIds->is_object()) return {};
        const auto ids = networkIds->find(name);
        if (ids == networkIds->end() || !ids->is_object()) return {};
        const auto id = ids->find(platformName);
        return id != ids->end() && id->is_string() ? id->get<std::string>() : std::string();
    };
    UnitIds ids{read("primaryUnitIds", "android"), read("primaryUnitIds", "ios"),
                read("secondaryUnitIds", "android"), read("secondaryUnitIds", "ios")};
    // Test mode swaps the secondary ids alone, and one test id then serves every placement. The
    // primary network gets its test flag when it is initialized. Without a test id in the settings
    // the normal one stays.
    if (GlobalSettings::IsAdsInTestMode() && settings) {
        ids.secondaryAndroid = settings->value("secondaryTestUnitIdAndroid", ids.secondaryAndroid);
        ids.secondaryIOS = settings->value("secondaryTestUnitIdIOS", ids.secondaryIOS);
    }
    // Checks the Android ids because those are the ones the Ad constructor keeps.
    if (ids.primaryAndroid.empty() || ids.secondaryAndroid.empty())
        engine::Log::Error("Advert unit ids missing for " + name + " in config/" + AdsManager::kSettingsFile);
    return ids;
}

}  // namespace

void AdsManager::Setup() {
    const auto settings = platform::Settings::Read(kSettingsFile);
    // The placement class cannot be deduced from the arguments, hence the explicit template calls
    // below. make_shared is required, since Ad hands out weak pointers to itself.
    auto add = [&]<class T>(AdPlacement placement) {
        const UnitIds ids = ReadUnitIds(settings, placement);
        ads.push_back(std::make_shared<T>(placement, ids.primaryAndroid, ids.primaryIOS, ids.secondaryAndroid,
                                          ids.secondaryIOS));
    };
    add.template operator()<WorldInteractableAd>(AdPlacement::WorldGold);
    add.template operator()<InstaFinishPotionAd>(AdPlacement::FinishPotions);
    add.template operator()<DoubleRewardAfterFightAd>(AdPlacement::DoubleRewardAfterFight);
    // With the camp advert disabled the placement is not created at all, so lookups for it return
    // null.
    if (!RemoteConfigValues::Instance().DisableCampAd) add.template operator()<CampAd>(AdPlacement::CampAd);
}

void AdsManager::LoadAdsConfig(const BalancingTable& rows) {
    for (const BalancingRow& row : rows) {
        const auto placement = engine::EnumParse<AdPlacement>(row.GetString("ID"));
        Ad* ad = placement ? GetAdFromAdType(*placement) : nullptr;
        // Skips rows with an unknown ID and rows for a placement that was not created. A placement
        // without a row keeps its zeros, and CanAdAppear then refuses it because 0 >= 0.
        if (!ad) continue;
        ad->LoadConfig(row.GetInt("AllowedDailyViewCount"), row.GetInt("CoolDownSeconds"),
                       row.GetInt("LevelRequirement"), row.GetInt("BaseRollChance"));
    }
}

// Runs once until a reset, because several start-up paths can call it. The flag is set even when
// the list is empty.
void AdsManager::LoadAllAds() {
    if (loadedAds) return;
    loadedAds = true;
    for (const auto& ad : ads) ad->LoadAd();
}

// Ignores the loadedAds guard. Clearing IsLoaded makes a button that is already on screen do
// nothing until the new load succeeds.
void AdsManager::ReloadAllAds() {
    ++reloadCount;
    for (const auto& ad : ads) {
        ad->IsLoaded = false;
        ad->loadingRetries = 0;
        ad->LoadAd();
    }
}

// Call this once per offer: a pass draws a fresh random number and reports a shown button to
// analytics, so asking again can give another answer and count the button twice. The roll comes
// last, so it is drawn just for a placement that meets all the fixed conditions.
bool AdsManager::CanAdAppear(AdPlacement placement) const {
    Diagnostic("Checking if ad can appear.");
    Ad* ad = GetAdFromAdType(placement);
    if (!ad) return false;
    if (!ad->IsLoaded) {
        Diagnostic("Ad is not loaded. Can't show it.");
        return false;
    }
    if (!ad->FullFillsMinimumRequirment()) {
        Diagnostic("Did not fullfull requriment for ad. Don't show.");
        return false;
    }
    // With 3 views allowed, a count of 2 still passes and a count of 3 is refused.
    if (ad->DailyViewCount >= ad->DailyAllowedViewCount) {
        Diagnostic("Reached viewcount for daily ad. Don't show.");
        return false;
    }
    if (ad->IsOnCoolDown()) {
        Diagnostic("Ad is on cooldown. Don't show.");
        return false;
    }
    if (!RandomHelper::Roll(ad->GetRollChance())) {
        Diagnostic("Failed to roll for ad. Don't show.");
        return false;
    }
    Diagnostic("Ad can appear! It should be visble now");
    AnalyticsManager::Instance().ShowAdButton(placement);
    return true;
}

// Does not repeat the checks of CanAdAppear; Ad::ShowAd itself tests just whether an advert is
// loaded.
void AdsManager::ShowAd(AdPlacement placement) {
    Ad* ad = GetAdFromAdType(placement);
    if (!ad) {
        engine::Log::Error("No ad exists for this AdPlacement: " + std::string(engine::EnumName(placement)));
        return;
    }
    // The reward is stored inside the Ad it refers to, so a strong pointer here would form a cycle
    // and keep the Ad alive.
    std::weak_ptr<Ad> weak = ad->weak_from_this();
    ad->ShowAd([weak] {
        if (auto self = weak.lock()) self->GiveReward();
    });
}

int AdsManager::GetGoldRewardForAd(AdPlacement placement) const {
    const Ad* ad = GetAdFromAdType(placement);
    return ad ? ad->GetGoldReward() : 0;
}

int AdsManager::GetViewCountAd(AdPlacement placement) const {
    const Ad* ad = GetAdFromAdType(placement);
    return ad ? ad->DailyViewCount : 0;
}

int AdsManager::GetCoolDownConfigAd(AdPlacement placement) const {
    const Ad* ad = GetAdFromAdType(placement);
    return ad ? ad->Cooldown : 0;
}

// The pointer stays owned by `ads` and must not be kept beyond a reset, which clears the list.
Ad* AdsManager::GetAdFromAdType(AdPlacement placement) const {
    for (const auto& ad : ads)
        if (ad->AdPlacementType == placement) return ad.get();
    return nullptr;
}

// Saves the daily counts but no cooldown, so a cooldown does not travel with this data.
std::map<AdPlacement, int> AdsManager::GetAdSaveData() const {
    std::map<AdPlacement, int> views;
    for (const auto& ad : ads) views[ad->AdPlacementType] = ad->DailyViewCount;
    return views;
}

// Restores the counts of the same day or zeroes them on a new one. The day is judged by server
// time, unlike the cooldown, which uses device time. A placement missing from the saved data keeps
// its present count.
void AdsManager::LoadAdSaveData(const std::map<AdPlacement, int>& views, engine::DateTime refresh) {
    lastAdRefresh = refresh;
    const engine::DateTime now = MonetisationClock::ServerNow();
    // The saved date is corrected before the comparison below, as a date far in the future would
    // hold back the next daily reset.
    if (TimeHandler::Instance())
        lastAdRefresh = HelperMethods::CleanUpDateBeingTooFarIntoFuture(lastAdRefresh, 2, 1, false);
    // Worked out once before the loop. The loop moves lastAdRefresh to now, so testing again for
    // each placement could reset the first and miss the rest.
    const bool newDay = HelperMethods::IsDaysAfter(now, lastAdRefresh);
    for (const auto& ad : ads) {
        if (newDay) {
            ad->DailyViewCount = 0;
            lastAdRefresh = now;
            Diagnostic("Reseting viewed ads!");
        } else if (auto it = views.find(ad->AdPlacementType); it != views.end()) {
            ad->DailyViewCount = it->second;
        }
    }
}

// Clearing loadedAds as well lets LoadAllAds work again after the next Setup.
void AdsManager::ResetForTests() {
    lastAdRefresh = engine::DateTime::MinValue();
    ads.clear();
    loadedAds = false;
}

}  // namespace game
