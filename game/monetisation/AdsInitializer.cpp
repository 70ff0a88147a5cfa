/*
 * Reads the game id and test mode, then starts the two advert networks. Each answer of the primary
 * network, good or bad, leads to AdsManager::LoadAllAds, which acts on its first call alone. The
 * placements must therefore be set up before this runs, or that one load would find an empty list.
 */
#include "game/monetisation/AdsInitializer.h"

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/GlobalSettings.h"
#include "game/common/HelperMethods.h"
#include "game/monetisation/AdsManager.h"
#include "platform/common/Settings.h"

namespace game {
namespace {

// Holds no state and forwards to the singleton, which keeps the network's listener interface out
// of AdsInitializer itself.
class InitListener final : public platform::IPrimaryInitializationListener {
public:
    void OnInitializationComplete() override { AdsInitializer::Instance().OnInitializationComplete(); }
    void OnInitializationFailed(platform::PrimaryInitializationError error, const std::string& message) override {
        AdsInitializer::Instance().OnInitializationFailed(error, message);
    }
};

}  // namespace

AdsInitializer::AdsInitializer() : listener_(std::make_shared<InitListener>()) {}

void AdsInitializer::Initialize() {
    // Both values must be set before InitPrimaryNetwork, which passes them on. A missing setting
    // leaves an empty id.
    gameId = platform::Settings::ReadText(AdsManager::kSettingsFile, kGameIdAndroid).value_or("");
    _testMode = GlobalSettings::IsAdsInTestMode();
    InitPrimaryNetwork();
    InitSecondaryNetwork();
}

void AdsInitializer::InitPrimaryNetwork() {
    // An initialized network is left alone, and this path starts no load.
    if (platform::PrimaryAdNetwork::IsInitialized()) return;
    if (!platform::PrimaryAdNetwork::IsSupported()) {
        // Without the primary network the placements still load, from the secondary one.
        engine::Log::Warning("The primary advert network is not supported here");
        AdsManager::Instance().LoadAllAds();
        return;
    }
    platform::PrimaryAdNetwork::Initialize(gameId, _testMode, listener_);
}

void AdsInitializer::InitSecondaryNetwork() { platform::SecondaryAdNetwork::Initialize(&OnSecondaryNetworkInitComplete); }

void AdsInitializer::OnInitializationComplete() { AdsManager::Instance().LoadAllAds(); }

void AdsInitializer::OnInitializationFailed(platform::PrimaryInitializationError error, const std::string& message) {
    HelperMethods::PrintSafe("Primary advert network failed to start: " + std::string(engine::EnumName(error)) + " " +
                                 message,
                             ConsoleFilter::Ad);
    AdsManager::Instance().LoadAllAds();
}

// Keeps listener_, because it is created once in the constructor and a later Initialize needs it
// again.
void AdsInitializer::ResetForTests() {
    gameId.clear();
    _testMode = false;
}

}  // namespace game
