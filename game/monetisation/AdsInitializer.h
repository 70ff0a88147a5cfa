#pragma once
// Starts both advert networks during the start-up. The primary network's answer starts the first
// load of every placement; so does its failure, or a device it does not support, since the
// secondary network can serve the placements on its own.
#include <memory>
#include <string>

#include "game/common/Singleton.h"
#include "platform/adverts/AdNetworks.h"

namespace game {

class AdsInitializer : public Singleton<AdsInitializer> {
public:
    static constexpr const char* kGameIdAndroid = "primaryGameIdAndroid";
    static constexpr const char* kGameIdIOS = "primaryGameIdIOS";

    // The game id in use (the Android one on every platform but the iPhone) and test mode.
    std::string gameId;
    bool _testMode = false;

    static void InitializeAds() { Instance().Initialize(); }
    void Initialize();
    void InitPrimaryNetwork();
    void InitSecondaryNetwork();
    void OnInitializationComplete();
    void OnInitializationFailed(platform::PrimaryInitializationError error, const std::string& message);
    static void OnSecondaryNetworkInitComplete() {}

    void ResetForTests();

private:
    friend class Singleton<AdsInitializer>;
    AdsInitializer();

    // The network holds its listener weakly; this one lives as long as the initializer.
    std::shared_ptr<platform::IPrimaryInitializationListener> listener_;
};

}  // namespace game
