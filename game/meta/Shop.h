#pragma once
// The gold store: generated equipment for gold, and the hero's spare items bought back at a fifth
// of their cost. Its stock comes from one of three stock tables, picked by how far the hero has
// come (the store tier); it is rebuilt when the shop view opens after another fight start or
// after a tier-unlock fight was won, and never while the view stays open. Black-market set items
// are bought through the same purchase.
#include <functional>
#include <optional>
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/items/Item.h"

namespace platform {
class CharacterRig;
}

namespace game {

struct PersistStoreItem;

class Shop : public Singleton<Shop> {
public:
    // Owning more than this refuses a purchase (the hero may reach one more by buying at it).
    static constexpr int kMaxOwnedItems = 120;

    // Called by the shop view each time it opens: rebuilds the stock (and saves) when it is empty
    // or the total of tries changed since it was built.
    void SetupItems();
    bool NeedsRefresh() const;
    // Records the current total of tries and fills the stock from the highest tier's table.
    void CreateNewItemsForStore();
    // The three stock tables, appended in category order (weapons, legs, gloves, chests, boots,
    // helmets, shields, rings, amulets), each category's rows in table order.
    void CreateStoreContent5Levels(int highestLevel);
    void CreateStoreContent4Levels(int highestLevel);
    void CreateStartStoreContent(int highestLevel);
    // Appends `numberOfItems` new items of the kind (a fresh seed and name each).
    void CreateItemInStore(int itemLevel, ItemCategory category, ItemRarity rarity, int numberOfItems);

    // Buys a store or black-market item: the inventory limit, the gold, then the item is paid for
    // and owned, the equip question is asked (only when its slot is open) and the item leaves the
    // stock before the answer. Answers whether it was bought; the caller plays the sound, counts
    // the purchase and saves.
    bool TryPurchaseItem(const ItemPtr& item);
    // The equip question's "Yes": wears the bought item, redraws the shop view, saves.
    void EquipBoughtItem(const ItemPtr& item, ItemSlot slot);
    // Sells an owned item: its sale value in gold, the item gone (taken off `viewer` when worn).
    // An item the hero does not own is ignored.
    void Sell(const ItemPtr& item, platform::CharacterRig* viewer);

    // Where a bought item would be worn: the category's slot, for a ring the free or the open one.
    // None when that slot is still locked, so no question is asked.
    static std::optional<ItemSlot> GetSlotForBoughtItem(const Item& item);
    // The unlock of the slot is reached (slots without one are always open).
    static bool IsSlotUnlocked(ItemSlot slot);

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

    void RemoveFromStore(const ItemPtr& item);

    std::vector<ItemPtr> itemsInStore;
};

}  // namespace game
