#pragma once
// Rewarded advert placements. Adverts are not shown yet; the manager exists so the clock and
// the save can talk to it.
#include "game/foundation/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
public:
    // Clears every placement's loaded state and loads it again.
    void ReloadAllAds() { ++reloadCount; }
    int reloadCount = 0;
};

}  // namespace game
