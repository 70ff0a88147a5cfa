#include <string>

#include "engine/core/Log.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/monetisation/AdsManager.h"
#include "platform/adverts/RewardedAdverts.h"

namespace game {
namespace {

[[maybe_unused]] const bool kReset =
    ProcessReset::Register("RewardedAdverts", [] { platform::RewardedAdverts::SetControl({}); });

// What the player must have done before a placement is offered.
bool FullFillsMinimumRequirment(AdPlacement placement) {
    const Character& hero = Party::Instance().GetHeroCharacter();
    switch (placement) {
        case AdPlacement::DoubleRewardAfterFight:
            return hero.Level >= 3 || hero.HasFinishedMission(LocationID::Fight_1_1);
        default:
            return false;
    }
}

}  // namespace

bool AdsManager::CanAdAppear(AdPlacement placement) const {
    if (!rewards.contains(placement)) return false;
    return platform::RewardedAdverts::IsLoaded() && FullFillsMinimumRequirment(placement);
}

void AdsManager::ShowAd(AdPlacement placement) {
    auto reward = rewards.find(placement);
    if (reward == rewards.end() || !reward->second) {
        engine::Log::Error("No ad exists for this AdPlacement: " + std::string(engine::EnumName(placement)));
        return;
    }
    // The view counts whatever the advert's outcome.
    SetDailyViewCount(placement, GetDailyViewCount(placement) + 1);
    platform::RewardedAdverts::Show([placement](bool watched, const std::string& error) {
        if (!watched) {
            engine::Log::Warning("Advert of " + std::string(engine::EnumName(placement)) + " not watched: " + error);
            return;
        }
        const auto& paid = AdsManager::Instance().rewards;
        if (auto it = paid.find(placement); it != paid.end() && it->second) it->second();
    });
}

}  // namespace game
