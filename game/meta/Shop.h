#pragma once
// The gold store's stock: generated items for sale, rebuilt from the stock tables when the shop
// view opens after another fight. Only what the save and the stock building need lives here so
// far: the items on sale and the try count at which they were made.
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/items/Item.h"

namespace game {

struct PersistStoreItem;

class Shop : public Singleton<Shop> {
public:
    // Appends `numberOfItems` new items of the kind (a fresh seed and name each).
    void CreateItemInStore(int itemLevel, ItemCategory category, ItemRarity rarity, int numberOfItems);

    const std::vector<ItemPtr>& GetItemsInStore() const { return itemsInStore; }
    int GetNumberOfTries() const { return numberOfTriesWhenCreatingItems; }

    // One record per item on sale, in shop order.
    std::vector<PersistStoreItem> GetItemSeedsFromItemInStore() const;
    // Stores the try count and appends every saved offer, rebuilt from its seed, level, name index
    // and rarity exactly as it was.
    void Load(int numberOfTries, const std::vector<PersistStoreItem>& items);

    // A won fight that opens a shop tier empties the stock, so the next visit builds it anew; any
    // other location (hard-mode copies too) changes nothing.
    void ClearItemsToForceRefreshIfRefreshLocation(LocationID location);

    // The player's total of tries when the stock was built.
    int numberOfTriesWhenCreatingItems = 0;

    // An empty stock (tests).
    void ResetForTests();

private:
    friend class Singleton<Shop>;
    Shop() = default;

    std::vector<ItemPtr> itemsInStore;
};

}  // namespace game
