#include "game/meta/Shop.h"

#include "game/balancing/GameBalancer.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/PersistItem.h"

namespace game {

void Shop::CreateItemInStore(int itemLevel, ItemCategory category, ItemRarity rarity, int numberOfItems) {
    for (int i = 0; i < numberOfItems; ++i) {
        itemsInStore.push_back(ItemsFactory::CreateNewItem(itemLevel, category, rarity, 0, 0));
    }
}

std::vector<PersistStoreItem> Shop::GetItemSeedsFromItemInStore() const {
    std::vector<PersistStoreItem> records;
    records.reserve(itemsInStore.size());
    for (const ItemPtr& item : itemsInStore) records.emplace_back(*item);
    return records;
}

void Shop::Load(int numberOfTries, const std::vector<PersistStoreItem>& items) {
    numberOfTriesWhenCreatingItems = numberOfTries;
    // Rebuilt aside first, so an offer that cannot be rebuilt leaves the stock as it was.
    std::vector<ItemPtr> rebuilt;
    rebuilt.reserve(items.size());
    for (const PersistStoreItem& record : items)
        rebuilt.push_back(ItemsFactory::CreateItemFromSavedItem(record));
    itemsInStore.insert(itemsInStore.end(), rebuilt.begin(), rebuilt.end());
}

void Shop::ClearItemsToForceRefreshIfRefreshLocation(LocationID location) {
    const int id = static_cast<int>(location);
    for (int refresh : {GameBalancer::UnlockSecondTierShop, GameBalancer::UnlockThirdTierShop1,
                        GameBalancer::UnlockThirdTierShop2, GameBalancer::UnlockFourthTierShop,
                        GameBalancer::UnlockFifthTierInShop1, GameBalancer::UnlockFifthTierInShop2}) {
        if (id == refresh) itemsInStore.clear();
    }
}

void Shop::ResetForTests() {
    itemsInStore.clear();
    numberOfTriesWhenCreatingItems = 0;
}

}  // namespace game
