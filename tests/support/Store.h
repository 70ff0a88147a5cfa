#pragma once
// The local store for tests: every answer at once (online services, initialisation, deliveries),
// purchases answered by `outcome` instead of the drawn sheet unless asked for.
#include "platform/store/LocalStore.h"

namespace testsupport {

inline platform::LocalStoreControl InstantStore(platform::PurchaseOutcome outcome = platform::PurchaseOutcome::Succeed) {
    platform::LocalStoreControl control;
    control.onlineServices.delaySeconds = 0.0;
    control.initialize.delaySeconds = 0.0;
    control.purchase = outcome;
    return control;
}

}  // namespace testsupport
