#pragma once
// The four moments at which a rewarded advert may be offered, and the advert networks a
// placement loads from. The placement names are "adsdata" keys and parts of analytics event
// names; their numbers are saved (the view counts of "adData"): never renumber.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_AD_PLACEMENT_LIST(X) X(WorldGold, 0) X(FinishPotions) X(DoubleRewardAfterFight) X(CampAd)
ASHROAD_ENUM(AdPlacement, int, ASHROAD_AD_PLACEMENT_LIST)
#undef ASHROAD_AD_PLACEMENT_LIST

// The network of a placement's latest load request; None before the first.
#define ASHROAD_AD_SOURCE_LIST(X) X(None, 0) X(Primary) X(Secondary)
ASHROAD_ENUM(AdSource, int, ASHROAD_AD_SOURCE_LIST)
#undef ASHROAD_AD_SOURCE_LIST

}  // namespace game
