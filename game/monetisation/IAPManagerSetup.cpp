#include "game/monetisation/IAPManagerSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/monetisation/IAPManager.h"

namespace game {

void IAPManagerSetup::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void IAPManagerSetup::InitPlatformServices() {
    // The desktop build has no store vendor: the services answer on the main thread's next
    // frame, as a vendor's would.
    HelperMethods::PrintSafe(std::string("Initialising purchase services: ") + kEnvironmentName,
                             ConsoleFilter::IAP);
    platform::PostAnswer(control_,
                         [self = engine::Ref<IAPManagerSetup>(this)](bool ok, const std::string& error) {
                             if (!ok) {
                                 engine::Log::Error("Purchase services could not start: " + error);
                                 return;
                             }
                             if (auto* setup = self.Get()) setup->platformServicesInitialized = true;
                         });
}

void IAPManagerSetup::InitProducts() {
    StartCoroutine(SetupStoreWhenReady());
}

engine::Routine IAPManagerSetup::SetupStoreWhenReady() {
    while (!platformServicesInitialized) co_await engine::WaitForSeconds(1.0f);
    IAPManager::Instance().SetupStore();
}

}  // namespace game
