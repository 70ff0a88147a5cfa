#pragma once
// The rewarded advert placements. The names are "adsdata" keys and analytics event parts; the
// numbers are saved.
#include "engine/core/Enum.h"

namespace game {

// The names are "adsdata" keys and analytics event parts; the numbers are saved.
#define ASHROAD_AD_PLACEMENT_LIST(X) X(WorldGold, 0) X(FinishPotions) X(DoubleRewardAfterFight) X(CampAd)
ASHROAD_ENUM(AdPlacement, int, ASHROAD_AD_PLACEMENT_LIST)
#undef ASHROAD_AD_PLACEMENT_LIST

}  // namespace game
