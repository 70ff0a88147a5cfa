/*
 * Carries one advert placement through its cycle of load, show, reward and reload. LoadAd draws a
 * network and ChooseAdToLoad applies the remote switches to that draw; a failed load goes through
 * RetryLoadingAd to the other network, while the end of a show goes through ReloadAd, which starts
 * again with a fresh retry count. ShowAd sends the show to the network named by activeAdSource,
 * and PayReward runs the stored reward once the network confirms it. Network callbacks hold the Ad
 * weakly, so it must be owned by a shared_ptr before it loads or shows anything.
 */
#include "game/monetisation/Ad.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/common/RandomHelper.h"
#include "game/common/RemoteConfigValues.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/MonetisationClock.h"

namespace game {
namespace {

void Diagnostic(const std::string& text) { HelperMethods::PrintSafe(text, ConsoleFilter::Ad); }

std::string Name(auto value) { return std::string(engine::EnumName(value)); }

}  // namespace

// ---- SecondaryNetworkAd ----

void SecondaryNetworkAd::LoadRewardedAd(const std::string& unitId, IdCallback onLoadSucceded,
                                        MessageCallback onLoadFailed, MessageCallback onShowFailed) {
    // Releases the advert of an earlier load, so this holder keeps at most one at a time.
    Destroy();
    adId = unitId;
    // The callback may outlive this holder. The weak copy expires together with alive_, which lets
    // the callback find out before it touches a member through `this`.
    std::weak_ptr<int> alive = alive_;
    platform::SecondaryRewardedAd::Load(
        unitId, [this, alive, unitId, onLoadSucceded, onLoadFailed, onShowFailed](
                    std::shared_ptr<platform::SecondaryRewardedAd> ad, std::optional<std::string> error) {
            if (alive.expired()) return;
            // A missing advert counts as a failure even without an error text; the message is then
            // empty.
            if (!ad || error) {
                const std::string text = error.value_or("");
                engine::Log::Error("Rewarded ad failed to load an ad with error : " + text);
                if (onLoadFailed) onLoadFailed(unitId, text);
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            if (onLoadSucceded) onLoadSucceded(unitId);
            rewardedAd = ad;
            // Captures the unit id and the callback by value and not `this`, so it needs no check
            // that the holder still exists.
            ad->OnAdFullScreenContentFailed = [unitId, onShowFailed](const std::string& message) {
                if (onShowFailed) onShowFailed(unitId, message);
            };
        });
}

void SecondaryNetworkAd::ShowRewardedAd(IdCallback adShowed, MessageCallback failedToShowAd) {
    // Copied because a later load overwrites adId, while the callbacks of this show must still
    // report the unit they belong to.
    const std::string id = adId;
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        if (failedToShowAd) failedToShowAd(id, "Ad not loaded");
        Destroy();
        return;
    }
    // Each show gets its own flag, shared by its callbacks, so a late event of an earlier show
    // cannot settle a newer one.
    auto settled = std::make_shared<bool>(false);
    showSettled = settled;
    std::shared_ptr<platform::SecondaryRewardedAd> ad = rewardedAd;
    // Closed before its reward: the network reports no failure, but nothing was watched.
    ad->OnAdFullScreenContentClosed = [settled, id, failedToShowAd] {
        // exchange returns the old value, so the first outcome wins. Reward then close: the reward
        // sets the flag and the close returns here. Close then reward: the failure is reported and
        // the late reward is ignored.
        if (std::exchange(*settled, true)) return;
        if (failedToShowAd) failedToShowAd(id, "Closed before the reward");
    };
    try {
        std::weak_ptr<int> alive = alive_;
        ad->Show([this, alive, settled, id, adShowed, ad](const platform::SecondaryReward&) {
            if (std::exchange(*settled, true)) return;
            // Comes before the check on the holder, so the watched advert is released even when
            // the holder has died.
            ad->Destroy();
            if (alive.expired()) return;
            // A newer load may already have put another advert here; clear the field just when it
            // still holds the one that was shown.
            if (rewardedAd == ad) rewardedAd = nullptr;
            if (adShowed) adShowed(id);
        });
    } catch (const std::exception& e) {
        // The flag is also set on this path, so a later close or reward event from the same advert
        // reports nothing more.
        engine::Log::Error(std::string("Rewarded ad could not be shown: ") + e.what());
        *settled = true;
        if (failedToShowAd) failedToShowAd(id, e.what());
        Destroy();
    }
}

void SecondaryNetworkAd::Destroy() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = nullptr;
}

// ---- Ad ----

Ad::Ad(AdPlacement placement, std::string primaryAndroid, std::string primaryIOS, std::string secondaryAndroid,
       std::string secondaryIOS)
    : AdPlacementType(placement) {
    // The desktop counts as "every other platform": the Android ids.
    (void)primaryIOS;
    (void)secondaryIOS;
    adUnitIdPrimary = std::move(primaryAndroid);
    adUnitIdSecondary = std::move(secondaryAndroid);
}

void Ad::LoadAd() {
    const bool primary = RandomHelper::Roll(RemoteConfigValues::Instance().ChanceForPrimaryNetwork);
    ChooseAdToLoad(primary ? AdSource::Primary : AdSource::Secondary);
}

// Treats the requested source as a wish that the remote switches can override. With the secondary
// network disabled, a retry that asks for Secondary loads from Primary again.
void Ad::ChooseAdToLoad(AdSource source) {
    const RemoteConfigValues& remote = RemoteConfigValues::Instance();
    AdSource chosen = source;
    // Tested first, because either single check below would otherwise pick a network that is
    // disabled as well.
    if (remote.DisableSecondaryNetwork && remote.DisablePrimaryNetwork) {
        chosen = AdSource::None;
    } else if (remote.DisableSecondaryNetwork) {
        chosen = AdSource::Primary;
    } else if (remote.DisablePrimaryNetwork) {
        chosen = AdSource::Secondary;
    }
    switch (chosen) {
        case AdSource::Primary:
            LoadPrimaryNetworkAd();
            break;
        case AdSource::Secondary:
            LoadSecondaryNetworkAd();
            break;
        case AdSource::None:
            engine::Log::Warning("No ad source active");
            break;
    }
}

// Alternates the networks until the counter passes the limit. The check lets the values 0, 1 and 2
// through: a first load from Primary that fails is followed by Secondary, Primary and Secondary,
// and the next failure finds 3 > 2 and stops. ReloadAd sets the counter back to 0.
void Ad::RetryLoadingAd(AdSource source) {
    if (loadingRetries > maxLoadingRetires) {
        Diagnostic("Failed to load ad and should retry, but has no more retries: " + Name(source));
        return;
    }
    ++loadingRetries;
    Diagnostic("Retrying to load from another source: " + Name(source));
    ChooseAdToLoad(source);
}

void Ad::LoadPrimaryNetworkAd() {
    // ShowAd reads this to pick the network, so it must name the network of the latest load.
    activeAdSource = AdSource::Primary;
    platform::PrimaryAdNetwork::Load(adUnitIdPrimary, weak_from_this());
}

void Ad::LoadSecondaryNetworkAd() {
    activeAdSource = AdSource::Secondary;
    // The callbacks go to a member of this Ad; a strong pointer in them could make the Ad keep
    // itself alive.
    std::weak_ptr<Ad> self = weak_from_this();
    secondaryNetworkAd.LoadRewardedAd(
        adUnitIdSecondary,
        [self](const std::string& id) {
            if (auto ad = self.lock()) ad->OnSecondaryNetworkAdLoaded(id);
        },
        [self](const std::string& id, const std::string& message) {
            if (auto ad = self.lock()) ad->OnSecondaryNetworkAdFailed(id, message);
        },
        [self](const std::string& id, const std::string& message) {
            if (auto ad = self.lock()) ad->OnSecondaryNetworkShowFailure(id, message);
        });
}

void Ad::LoadConfig(int dailyAllowedViewCount, int cooldown, int levelRequirement, int rollChance) {
    DailyAllowedViewCount = dailyAllowedViewCount;
    Cooldown = cooldown;
    LevelRequirement = levelRequirement;
    RollChance = rollChance;
}

// Spends the loaded advert and books the show before any network is called. The cooldown and the
// daily count therefore apply from the start of the show, and a show that fails or is closed early
// does not give them back.
void Ad::ShowAd(std::function<void()> onDone) {
    // A button left on screen after its advert went (a reload cleared it) counts nothing.
    if (!IsLoaded) {
        engine::Log::Warning("No advert loaded for " + Name(AdPlacementType) + ": nothing is shown");
        return;
    }
    // Cleared first, so a second press during the show stops at the check above until another load
    // has succeeded.
    IsLoaded = false;
    coolDownUntil = MonetisationClock::LocalNow().AddSeconds(Cooldown);
    AnalyticsManager::Instance().PressAdButton(AdPlacementType);
    // Stored before the network is called, so the reward is in place however soon the answer
    // comes.
    OnDone = std::move(onDone);
    ++DailyViewCount;
    if (activeAdSource == AdSource::Primary) {
        platform::PrimaryAdNetwork::Show(adUnitIdPrimary, weak_from_this());
        return;
    }
    std::weak_ptr<Ad> self = weak_from_this();
    secondaryNetworkAd.ShowRewardedAd(
        [self](const std::string& id) {
            if (auto ad = self.lock()) ad->OnSecondaryNetworkShowComplete(id);
        },
        [self](const std::string& id, const std::string& message) {
            if (auto ad = self.lock()) ad->OnSecondaryNetworkShowFailure(id, message);
        });
}

// Gives the new load its full set of retries; without the reset, failures from an earlier cycle
// would count against it.
void Ad::ReloadAd() {
    IsLoaded = false;
    loadingRetries = 0;
    LoadAd();
}

// The end moment itself still counts as cooldown: with 60 seconds from 12:00:00, the placement is
// free just after 12:01:00. The initial MinValue means no cooldown before the first show.
bool Ad::IsOnCoolDown() const { return !(MonetisationClock::LocalNow() > coolDownUntil); }

// The reward is moved into a local first, so it may safely replace OnDone while it runs, for
// example by starting another show.
void Ad::PayReward() {
    if (auto done = std::exchange(OnDone, nullptr)) done();
}

void Ad::OnPrimaryNetworkAdLoaded(const std::string& unitId) {
    // A network that reports every load to every listener must not mark this placement loaded.
    if (unitId != adUnitIdPrimary) return;
    IsLoaded = true;
}

void Ad::OnPrimaryNetworkFailedToLoad(const std::string& unitId, platform::PrimaryLoadError error,
                                      const std::string& message) {
    Diagnostic("Primary network failed to load " + unitId + ": " + Name(error) + " " + message);
    RetryLoadingAd(AdSource::Secondary);
}

void Ad::OnPrimaryNetworkShowFailure(const std::string& unitId, platform::PrimaryShowError error,
                                     const std::string& message) {
    Diagnostic("Primary network failed to show " + unitId + ": " + Name(error) + " " + message);
    ReloadAd();
}

void Ad::OnPrimaryNetworkShowStart(const std::string&) {}

void Ad::OnPrimaryNetworkShowClick(const std::string&) {}

// A show that ended in another state, or that belongs to another unit, pays nothing, but the next
// advert is loaded either way.
void Ad::OnPrimaryNetworkShowComplete(const std::string& unitId, platform::PrimaryShowCompletionState state) {
    if (state == platform::PrimaryShowCompletionState::COMPLETED && unitId == adUnitIdPrimary) PayReward();
    ReloadAd();
}

// Needs no unit check, since this is reached from the callback that this Ad handed to its own
// load.
void Ad::OnSecondaryNetworkAdLoaded(const std::string&) { IsLoaded = true; }

void Ad::OnSecondaryNetworkAdFailed(const std::string& unitId, const std::string& message) {
    Diagnostic("Secondary network failed to load " + unitId + ": " + message);
    RetryLoadingAd(AdSource::Primary);
}

void Ad::OnSecondaryNetworkShowComplete(const std::string& unitId) {
    if (unitId == adUnitIdSecondary) PayReward();
    ReloadAd();
}

// Three paths end here: an advert that could not be started, one closed before its reward, and one
// whose full-screen content failed after loading.
void Ad::OnSecondaryNetworkShowFailure(const std::string& unitId, const std::string& message) {
    Diagnostic("Secondary network failed to show " + unitId + ": " + message);
    ReloadAd();
}

}  // namespace game
