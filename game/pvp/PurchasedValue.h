#pragma once
// The estimated dollar value of every purchase of the profile, which each league result report
// carries. The purchase history, a floor above the league, answers it and is installed at start.
#include "game/common/Installed.h"

namespace game {

class PurchasedValue : public InstalledInterface<PurchasedValue> {
public:
    static constexpr const char* kInterfaceName = "PurchasedValue";
    virtual double GetTotalEstimatedValuePurchased() const = 0;

protected:
    ~PurchasedValue() = default;
};

}  // namespace game
