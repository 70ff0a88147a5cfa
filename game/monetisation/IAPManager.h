#pragma once
// The in-app purchase store. The desktop build has no store vendor, so the store is ready as soon
// as it is set up; the saved date of the free gift lives here too.
#include "engine/core/DateTime.h"
#include "game/common/CSVReader.h"
#include "game/common/Singleton.h"

namespace game {

class IAPManager : public Singleton<IAPManager> {
public:
    // The purchase store reported its products ready.
    bool IsInitilzed = false;
    // When the free gift was last collected (game clock); the minimum date-time when never.
    engine::DateTime CollectionDateFreeIAP;

    // Sets up the purchase store once its online services are up.
    void SetupStore() { IsInitilzed = true; }
    // The offers of "iapdata" come with the purchase screens; until then the catalogue is empty.
    void FetchLocalIAPConfig(const BalancingTable&) {}
    void LoadCollectionDateFreeIAP(engine::DateTime dateTime) { CollectionDateFreeIAP = dateTime; }

    void ResetForTests() {
        IsInitilzed = false;
        CollectionDateFreeIAP = engine::DateTime::MinValue();
    }

private:
    friend class Singleton<IAPManager>;
    IAPManager() = default;
};

}  // namespace game
