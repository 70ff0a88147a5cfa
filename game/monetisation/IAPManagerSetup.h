#pragma once
// Brings up the online services the purchase store depends on, then the store itself. It sits
// in the splash scene and survives every scene load, so a purchase started anywhere finds it.
#include "engine/core/Routine.h"
#include "game/common/Singleton.h"

namespace game {

class IAPManagerSetup : public SceneSingleton<IAPManagerSetup> {
public:
    static constexpr const char* kEnvironmentName = "production";

    // Set once the online services' initialisation ended, whether it worked or not (also when
    // starting it threw), so the store's set-up never waits for ever.
    bool InitedPlatformServices = false;

    void Awake() override;

    // Starts initialising the online services; the flag above is set on the main thread.
    void InitPlatformServices();
    bool IsPlatformServicesInitialized() const { return InitedPlatformServices; }

    // Once a second, until the online services are done, then the purchase store is set up
    // (IAPManager::SetupStore); the store's readiness shows in IAPManager::IsInitilzed.
    void InitProducts();

private:
    engine::Routine InitProductsRoutine();
};

}  // namespace game
