#pragma once
// Rewarded adverts for tests: every placement created and offered whenever its own requirement
// holds (no daily limit, no cooldown, a sure roll), both networks answering at once, and every
// placement loaded after the next frames. `show` says how the adverts end; the drawn card's
// countdown is `cardSeconds`.
#include "engine/core/MainThread.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/monetisation/AdsInitializer.h"
#include "game/monetisation/AdsManager.h"
#include "platform/adverts/AdNetworks.h"

namespace testsupport {

inline constexpr const char* kEveryAdvertOffered =
    "ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\n"
    "WorldGold,100,0,100,0\nFinishPotions,100,0,100,0\nDoubleRewardAfterFight,100,0,100,0\nCampAd,100,0,100,0\n";

inline platform::AdNetworkControl InstantNetwork(platform::AdShowOutcome show, double cardSeconds = 1.0) {
    platform::AdNetworkControl control;
    control.initialize.delaySeconds = 0.0;
    control.load.delaySeconds = 0.0;
    control.show = show;
    control.cardSeconds = cardSeconds;
    return control;
}

// Sets everything up; the placements are loaded once the main thread's queue ran (a frame or two).
inline void OfferEveryAdvert(platform::AdShowOutcome show = platform::AdShowOutcome::Complete,
                             double cardSeconds = 1.0) {
    platform::PrimaryAdNetwork::SetControl(InstantNetwork(show, cardSeconds));
    platform::SecondaryAdNetwork::SetControl(InstantNetwork(show, cardSeconds));
    game::RemoteConfigValues::Instance().ChanceForPrimaryNetwork = 100;
    game::AdsManager& ads = game::AdsManager::Instance();
    if (ads.ads.empty()) ads.Setup();
    ads.LoadAdsConfig(game::CSVReader::ReadFromString(kEveryAdvertOffered));
    game::AdsInitializer::InitializeAds();
    if (ads.loadedAds) ads.ReloadAllAds();
}

// Runs the main thread's queue until it is empty (tests without a frame loop).
inline void DrainMainThread() {
    for (int i = 0; i < 10 && engine::MainThread::Pending() > 0; ++i) engine::MainThread::Drain();
}

}  // namespace testsupport
