#pragma once
// Rewarded advert placements. The manager keeps today's view count of every placement and the day
// they were last zeroed (the clock and the save talk to it), decides whether a placement's button
// may appear and plays its advert through the platform's rewarded adverts. The limits of
// "adsdata" (daily views, cooldowns, roll chances) come with the advert networks; until then a
// placement may appear whenever its advert is loaded and its requirement holds.
#include <functional>
#include <map>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/common/CSVReader.h"
#include "game/common/HelperMethods.h"
#include "game/common/Singleton.h"
#include "game/common/TimeHandler.h"
#include "game/balancing/AdPlacement.h"
#include "game/battle_ui/RewardedAdverts.h"

namespace game {

class AdsManager : public Singleton<AdsManager>, public RewardedAdverts {
public:
    // The placements and the rules of "adsdata" come with the adverts themselves; the start-up
    // already calls both.
    void Setup() {}
    void LoadAdsConfig(const BalancingTable&) {}

    // Clears every placement's loaded state and loads it again.
    void ReloadAllAds() { ++reloadCount; }
    int reloadCount = 0;

    // The day on which the view counts were last zeroed (game clock); saved.
    engine::DateTime lastAdRefresh;

    int GetDailyViewCount(AdPlacement placement) const {
        auto it = dailyViewCounts.find(placement);
        return it == dailyViewCounts.end() ? 0 : it->second;
    }
    void SetDailyViewCount(AdPlacement placement, int count) { dailyViewCounts[placement] = count; }
    engine::DateTime GetLastAdRefresh() const { return lastAdRefresh; }

    // The advert is loaded and the placement's requirement holds. Only placements with a reward
    // can appear.
    bool CanAdAppear(AdPlacement placement) const override;
    // Counts a view and plays the advert; watched to the end, the placement's reward runs (on the
    // main thread). A placement without a reward is logged ("No ad exists for this AdPlacement: ").
    void ShowAd(AdPlacement placement) override;
    // What each placement pays once its advert was watched; the start-up installs them.
    std::map<AdPlacement, std::function<void()>> rewards;

    // Today's view count of every placement.
    std::map<AdPlacement, int> GetAdSaveData() const {
        std::map<AdPlacement, int> counts;
        for (AdPlacement placement : engine::EnumValues<AdPlacement>())
            counts[placement] = GetDailyViewCount(placement);
        return counts;
    }

    // Restores the counts, unless the game clock is on a later day than the saved refresh: then
    // every count starts again at 0 from now. A refresh date far in the future (a clock moved
    // back) is pulled back first.
    void LoadAdSaveData(const std::map<AdPlacement, int>& counts, engine::DateTime lastRefresh) {
        lastAdRefresh = lastRefresh;
        const TimeHandler* clock = TimeHandler::Instance();
        const engine::DateTime now =
            clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
        if (clock)
            lastAdRefresh = HelperMethods::CleanUpDateBeingTooFarIntoFuture(lastAdRefresh, 2, 1, false);
        const bool newDay = HelperMethods::IsDaysAfter(now, lastAdRefresh);
        for (AdPlacement placement : engine::EnumValues<AdPlacement>()) {
            if (newDay) {
                dailyViewCounts[placement] = 0;
                lastAdRefresh = now;
                HelperMethods::PrintSafe("Reseting viewed ads!", "Ad");
            } else if (auto it = counts.find(placement); it != counts.end()) {
                dailyViewCounts[placement] = it->second;
            }
        }
    }

    // No views and no refresh date (tests); the reload counter stays, the clock's tests count on it.
    void ResetSavedDataForTests() {
        dailyViewCounts.clear();
        lastAdRefresh = engine::DateTime::MinValue();
    }
    void ResetForTests() { ResetSavedDataForTests(); }

private:
    std::map<AdPlacement, int> dailyViewCounts;
};

}  // namespace game
