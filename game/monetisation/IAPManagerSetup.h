#pragma once
// Brings up the online services the purchase store depends on, then the store itself. It sits
// in the splash scene and survives every scene load, so a purchase started anywhere finds it.
#include "engine/core/Routine.h"
#include "game/common/Singleton.h"
#include "platform/common/AnswerControl.h"

namespace game {

class IAPManagerSetup : public SceneSingleton<IAPManagerSetup> {
public:
    static constexpr const char* kEnvironmentName = "production";

    void Awake() override;

    // Starts initialising the online services; the flag below is set on the main thread when
    // they are up.
    void InitPlatformServices();
    bool IsPlatformServicesInitialized() const { return platformServicesInitialized; }

    // Once a second, until the online services are up, then the purchase store is set up
    // (IAPManager::SetupStore); the store's readiness shows in IAPManager::IsInitilzed.
    void InitProducts();

    // How the online services answer: at once unless a test makes them fail, late or silent.
    static void SetControlForTests(const platform::AnswerControl& control) { control_ = control; }

private:
    engine::Routine SetupStoreWhenReady();

    bool platformServicesInitialized = false;
    static inline platform::AnswerControl control_{platform::AnswerMode::Succeed, 0.0,
                                                   "Purchase services failed"};
};

}  // namespace game
