#include "game/meta/BlackMarketManager.h"

#include "game/hero/items/PersistItem.h"
#include "game/hero/items/SetItemsFactory.h"

namespace game {

void BlackMarketSlot::Init(const PersistStoreItem& item) {
    if (item.Seed != 0) Item = SetItemsFactory::GetSetItem(item.Seed, false);
}

PersistStoreItem BlackMarketManager::GetSaveDataFromSlot(const BlackMarketSlot& slot) {
    return slot.Item ? PersistStoreItem(*slot.Item) : PersistStoreItem();
}

std::vector<PersistStoreItem> BlackMarketManager::GetSaveDataBlackMarketSlots() const {
    std::vector<PersistStoreItem> records;
    records.reserve(slots.size());
    for (const BlackMarketSlot& slot : slots) records.push_back(GetSaveDataFromSlot(slot));
    return records;
}

void BlackMarketManager::LoadBlackMarketSlots(const std::vector<PersistStoreItem>& items) {
    slots = {};
    for (std::size_t i = 0; i < slots.size() && i < items.size(); ++i) slots[i].Init(items[i]);
}

void BlackMarketManager::ResetForTests() {
    slots = {};
    ItemsAvailableUntil = engine::DateTime::MinValue();
}

}  // namespace game
