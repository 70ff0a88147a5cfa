#pragma once
// Starts the advert networks. The desktop build ships no advert network yet, so there is
// nothing to start; the start-up calls it at its place so networks slot in there.

namespace game {

class AdsInitializer {
public:
    static void InitializeAds() {}
};

}  // namespace game
