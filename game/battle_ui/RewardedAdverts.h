#pragma once
// The rewarded adverts the fight's views offer (the camp's extra choice, the doubled reward after
// a fight). The advert service (game/monetisation/AdsManager) implements it and the start-up
// installs it; asking before that fails, naming it.
#include "game/balancing/AdPlacement.h"
#include "game/common/Installed.h"

namespace game {

class RewardedAdverts : public InstalledInterface<RewardedAdverts> {
public:
    static constexpr const char* kInterfaceName = "RewardedAdverts";
    virtual ~RewardedAdverts() = default;

    // The placement's button may appear now.
    virtual bool CanAdAppear(AdPlacement placement) const = 0;
    // Plays the placement's advert; its reward comes back through the placement's reward.
    virtual void ShowAd(AdPlacement placement) = 0;
};

}  // namespace game
