#pragma once
// The rewarded-advert placements and the rules of their buttons. Each placement (Ad) loads its
// advert ahead; CanAdAppear decides whether its button may show now (loaded, its requirement, a
// view left today, its cooldown over, a percentage roll), ShowAd plays it with the placement's
// reward. The limits come from the balancing table "adsdata"; the unit ids of both networks are
// settings (assets/config/adverts.json). Views are counted per day and saved; the count is zeroed
// at the first load of a save on a later day. Cooldowns live in memory only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/CSVReader.h"
#include "game/common/Singleton.h"
#include "game/balancing/AdPlacement.h"
#include "game/battle_ui/RewardedAdverts.h"
#include "game/monetisation/Ad.h"

namespace game {

class AdsManager : public Singleton<AdsManager>, public RewardedAdverts {
public:
    static constexpr const char* kSettingsFile = "adverts.json";

    // The day on which the view counts were last zeroed (game clock); saved.
    engine::DateTime lastAdRefresh = engine::DateTime::MinValue();
    // In creation order; live for the whole process.
    std::vector<std::shared_ptr<Ad>> ads;
    bool loadedAds = false;
    // ReloadAllAds calls so far (the clock's resume tests count them).
    int reloadCount = 0;

    // Creates the placements (the camp's only while the remote switch allows it).
    void Setup();
    // The "adsdata" rows; a row naming no created placement is skipped.
    void LoadAdsConfig(const BalancingTable& rows);
    // The first load of every placement, once.
    void LoadAllAds();
    // A fresh load of every placement, whatever its state (a resume after a long pause).
    void ReloadAllAds();

    // Whether the placement's button may show now; sends "ShowAdButton_" when it may.
    bool CanAdAppear(AdPlacement placement) const override;
    // Plays the placement's advert with its reward.
    void ShowAd(AdPlacement placement) override;
    int GetGoldRewardForAd(AdPlacement placement) const;
    int GetViewCountAd(AdPlacement placement) const;
    int GetCoolDownConfigAd(AdPlacement placement) const;
    Ad* GetAdFromAdType(AdPlacement placement) const;

    // Every placement's view count today.
    std::map<AdPlacement, int> GetAdSaveData() const;
    engine::DateTime GetLastAdRefresh() const { return lastAdRefresh; }
    // Restores the counts, or zeroes them all when the game clock is on a later day than the
    // saved refresh (a refresh date far ahead of the server's time is pulled back first).
    void LoadAdSaveData(const std::map<AdPlacement, int>& views, engine::DateTime refresh);

    void ResetForTests();

private:
    friend class Singleton<AdsManager>;
    AdsManager() = default;
};

}  // namespace game
