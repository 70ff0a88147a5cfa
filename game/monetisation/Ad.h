#pragma once
// One rewarded-advert placement. It loads one advert ahead from one of the two advert networks
// (drawn afresh for every load from the remote chance, a failed load retried on the other one),
// counts the adverts started today, keeps its cooldown after a show, and pays its reward when
// an advert was watched to its end. It is the primary network's load and show listener itself;
// the secondary network's advert object sits in its SecondaryNetworkAd.
//
// Every network callback arrives on the main thread (the networks post them there).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/balancing/AdPlacement.h"
#include "platform/adverts/AdNetworks.h"

namespace game {

// The secondary network's advert of one placement.
class SecondaryNetworkAd {
public:
    std::shared_ptr<platform::SecondaryRewardedAd> rewardedAd;
    // The unit id of the latest load; the id the callbacks report.
    std::string adId;

    using IdCallback = std::function<void(const std::string& unitId)>;
    using MessageCallback = std::function<void(const std::string& unitId, const std::string& message)>;

    // Drops a held advert, then loads one for the unit. A loaded advert's failed show reaches
    // `onShowFailed`.
    void LoadRewardedAd(const std::string& unitId, IdCallback onLoadSucceded, MessageCallback onLoadFailed,
                        MessageCallback onShowFailed);
    // Shows the held advert: `adShowed` when its reward was earned, `failedToShowAd` when it
    // cannot be shown, throws, or was closed before its reward ("Closed before the reward").
    void ShowRewardedAd(IdCallback adShowed, MessageCallback failedToShowAd);
    void Destroy();

private:
    // The show in progress: its reward came, or a failure was reported.
    std::shared_ptr<bool> showSettled;
    // Answers of the network that come after this holder died are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class Ad : public platform::IPrimaryLoadListener,
           public platform::IPrimaryShowListener,
           public std::enable_shared_from_this<Ad> {
public:
    Ad(AdPlacement placement, std::string primaryAndroid, std::string primaryIOS, std::string secondaryAndroid,
       std::string secondaryIOS);
    ~Ad() override = default;

    AdPlacement AdPlacementType;
    int DailyViewCount = 0;
    int DailyAllowedViewCount = 0;
    int Cooldown = 0;
    int LevelRequirement = 0;
    int RollChance = 0;
    bool IsLoaded = false;
    AdSource activeAdSource = AdSource::None;
    std::string adUnitIdPrimary;
    std::string adUnitIdSecondary;
    // The reward of the show in progress; cleared before it runs, so a show pays once.
    std::function<void()> OnDone;
    // Device local time.
    engine::DateTime coolDownUntil = engine::DateTime::MinValue();
    SecondaryNetworkAd secondaryNetworkAd;
    int loadingRetries = 0;
    static constexpr int maxLoadingRetires = 2;

    // The primary network's callbacks.
    virtual void OnPrimaryNetworkAdLoaded(const std::string& unitId);
    virtual void OnPrimaryNetworkFailedToLoad(const std::string& unitId, platform::PrimaryLoadError error,
                                              const std::string& message);
    virtual void OnPrimaryNetworkShowFailure(const std::string& unitId, platform::PrimaryShowError error,
                                             const std::string& message);
    virtual void OnPrimaryNetworkShowStart(const std::string& unitId);
    virtual void OnPrimaryNetworkShowClick(const std::string& unitId);
    virtual void OnPrimaryNetworkShowComplete(const std::string& unitId, platform::PrimaryShowCompletionState state);
    virtual void GiveReward() = 0;
    virtual bool FullFillsMinimumRequirment() const = 0;
    virtual int GetRollChance() const { return RollChance; }
    virtual int GetGoldReward() const { return 0; }

    // Draws the network and asks it for an advert.
    void LoadAd();
    void ChooseAdToLoad(AdSource source);
    void RetryLoadingAd(AdSource source);
    void LoadPrimaryNetworkAd();
    void LoadSecondaryNetworkAd();
    void LoadConfig(int dailyAllowedViewCount, int cooldown, int levelRequirement, int rollChance);
    // Starts the loaded advert with `onDone` as its reward; nothing when none is loaded.
    void ShowAd(std::function<void()> onDone);
    void ReloadAd();
    bool IsOnCoolDown() const;
    int GetCoolDownTimeInSeconds() const { return Cooldown; }
    int GetAllowedDailyViewCount() const { return DailyAllowedViewCount; }
    void LoadDailyAdViewCount(int views) { DailyViewCount = views; }

    // The secondary network's callbacks.
    void OnSecondaryNetworkAdLoaded(const std::string& unitId);
    void OnSecondaryNetworkAdFailed(const std::string& unitId, const std::string& message);
    void OnSecondaryNetworkShowComplete(const std::string& unitId);
    void OnSecondaryNetworkShowFailure(const std::string& unitId, const std::string& message);

private:
    // platform::IPrimaryLoadListener and IPrimaryShowListener.
    void OnAdLoaded(const std::string& unitId) override { OnPrimaryNetworkAdLoaded(unitId); }
    void OnFailedToLoad(const std::string& unitId, platform::PrimaryLoadError error,
                        const std::string& message) override {
        OnPrimaryNetworkFailedToLoad(unitId, error, message);
    }
    void OnShowFailure(const std::string& unitId, platform::PrimaryShowError error,
                       const std::string& message) override {
        OnPrimaryNetworkShowFailure(unitId, error, message);
    }
    void OnShowStart(const std::string& unitId) override { OnPrimaryNetworkShowStart(unitId); }
    void OnShowClick(const std::string& unitId) override { OnPrimaryNetworkShowClick(unitId); }
    void OnShowComplete(const std::string& unitId, platform::PrimaryShowCompletionState state) override {
        OnPrimaryNetworkShowComplete(unitId, state);
    }

    // The reward of the show in progress, taken so it runs at most once.
    void PayReward();
};

}  // namespace game
