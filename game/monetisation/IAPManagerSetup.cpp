/*
 * Starts the online services asynchronously and holds back the store's set-up until they have
 * finished or failed. InitPlatformServices and InitProducts meet only in the
 * InitedPlatformServices flag, so both must be called, in either order.
 */
#include "game/monetisation/IAPManagerSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/monetisation/IAPManager.h"
#include "platform/store/LocalStore.h"

namespace game {

void IAPManagerSetup::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void IAPManagerSetup::InitPlatformServices() {
    try {
        platform::LocalStore::InitializeOnlineServices(kEnvironmentName)
            .ContinueWith(platform::ContinueOn::MainThread,
                          [self = engine::Ref<IAPManagerSetup>(this)](const platform::Task<std::monostate>& task) {
                              if (task.IsFaulted()) engine::Log::Error("Purchase services could not start: " + task.Error());
                              // The task may finish after this object is destroyed, so it is
                              // reached through a Ref that is checked first.
                              if (auto* setup = self.Get()) setup->InitedPlatformServices = true;
                          });
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Purchase services could not start: ") + error.what());
        InitedPlatformServices = true;
    }
}

void IAPManagerSetup::InitProducts() {
    StartCoroutine(InitProductsRoutine());
}

engine::Routine IAPManagerSetup::InitProductsRoutine() {
    while (!InitedPlatformServices) co_await engine::WaitForSeconds(1.0f);
    // The offers must be loaded by now, since SetupStore registers only those already in the list.
    IAPManager::Instance().SetupStore();
}

}  // namespace game
