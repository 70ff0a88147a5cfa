#include "game/meta/BreweryManager.h"

#include "engine/core/Log.h"
#include "game/hero/SaveData.h"

namespace game {

void BreweryManager::Init() {
    brewerySlots.assign(kNumberOfSlots, BrewerySlot{});
}

std::vector<PersistPotion> BreweryManager::GetPersistPotions() const {
    std::vector<PersistPotion> records;
    records.reserve(brewerySlots.size());
    for (const BrewerySlot& slot : brewerySlots) records.emplace_back(slot);
    return records;
}

void BreweryManager::LoadPersistPotions(const std::vector<PersistPotion>& potions) {
    if (brewerySlots.empty()) Init();
    for (std::size_t i = 0; i < potions.size(); ++i) {
        if (i >= brewerySlots.size()) {
            engine::Log::Error(
                "Saved brewery potions past the last slot are ignored: " + std::to_string(potions.size()) +
                " records for " + std::to_string(brewerySlots.size()) + " slots");
            return;
        }
        potions[i].LoadPotion(brewerySlots[i]);
    }
}

void BreweryManager::ResetForTests() {
    brewerySlots.clear();
    numberOfUnlockedSlots = kStartingUnlockedSlots;
}

}  // namespace game
