#pragma once
// Turns (item level, category, rarity, seed) into a whole item: look, name, armor, weapon damage,
// bonuses and price. Every draw that decides a stat or a look is seeded from the item's seed, so
// the same four inputs and the same "itemsdata" table always give the same item; only the name is
// drawn freely and is kept by its index.
#include <memory>
#include <string>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/hero/items/Item.h"

namespace game {

struct PersistStoreItem;

// One row of "itemsdata"; the row index is the item level.
struct ItemLevelBalancing {
    int MinArmor = 0;
    int MaxArmor = 0;
    // Possible bonus counts of a common item; rare items take the largest, epic the largest + 1.
    std::vector<int> NumberOfItemBonusSpread;
    std::vector<int> MinDamage;
    std::vector<int> MaxDamage;
    int BaseCost = 0;

    ItemLevelBalancing() = default;
    // BalancingFormatError for a list cell with a part that is no integer.
    explicit ItemLevelBalancing(const BalancingRow& row);
};

class ItemsFactory {
public:
    static constexpr const char* DefaultPantsIfNaked = "Base 00 Male";
    static constexpr const char* DefaultFemalePantsIfNaked = "Base 01 Female";
    static constexpr const char* DefaultChestIfNaked = "Base 00 Female";
    static constexpr int RareItemLevelIncrease = 1;
    static constexpr int EpicItemLevelIncrease = 3;
    static constexpr int MaxBaseLevelForItems = 7;
    // The row that prices every set piece, whatever its level.
    static constexpr int SetItemCostLevel = 7;

    // Name index that asks for a freshly drawn name. 0 is the first name of a list, so a saved
    // item named by it keeps its name.
    static constexpr int DrawNewName = -1;

    // One row per item level, read-only to the game: only a load replaces it.
    static const std::vector<ItemLevelBalancing>& GetItemLevelBalancing() { return itemLevelBalancing; }
    // Reads one row per table row and puts them in place of those loaded before. A row without a
    // usable armor range, damage list or bonus spread is reported; the items of its level then
    // get neutral values for what it lacks.
    static void LoadBalancing(const BalancingTable& rows);
    // Rows built by hand (tests).
    static void ReplaceItemLevelBalancingForTests(std::vector<ItemLevelBalancing> rows) {
        itemLevelBalancing = std::move(rows);
    }
    // The row of an item level. A level without a row is reported and the nearest row is used;
    // null only while no table is loaded.
    static const ItemLevelBalancing* GetRow(int itemLevel);
    static bool HasRow(int itemLevel) {
        return itemLevel >= 0 && itemLevel < static_cast<int>(itemLevelBalancing.size());
    }

    // A seed of 0 draws a fresh one (the first unseeded item of a process gets 0 while it is
    // free); DrawNewName draws a name, any other index restores that entry of the item's list.
    static std::shared_ptr<Item> CreateItem(int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                                            int itemSeedNumber, int indexFileName);
    // The entry for new items: rare items are raised RareItemLevelIncrease levels, epic ones
    // EpicItemLevelIncrease. New items always draw their name (an index of 0 asks for that too).
    static std::shared_ptr<Item> CreateNewItem(int itemlevel, ItemCategory itemCategory,
                                               ItemRarity itemRarity, int itemSeedNumber = 0,
                                               int indexFileName = DrawNewName);
    // A saved shop or black-market offer, rebuilt exactly: the stored seed (0 included) and the
    // stored name index are used as they are, the level without any rarity increase.
    static std::shared_ptr<Item> CreateItemFromSavedItem(const PersistStoreItem& record);
    // The same rebuild from plain values.
    static std::shared_ptr<Item> RebuildItem(int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                                             int itemSeed, int indexFileName);
    static std::shared_ptr<Item> CreateSetItem(int baseSetLevel, ItemCategory itemCategory, int itemSeed);
    // Fills an item that already has its seed.
    static void SetItemData(Item& item, int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                            int itemSeedNumber, int indexFileName);

    static int GetArmor(int itemLevel, ItemCategory itemCategory, ItemRarity itemRarity, int itemSeed);
    static int GetArmor(const Item& item);
    // The mean of the level's armor range, halves to even.
    static int GetArmorForSetItem(int itemLevel);
    static void SetDamage(Item& item);
    static void SetItemBonuses(Item& item);
    static void AddItemBonus(Item& item);
    static void AddItemBonusToItem(Item& item, std::vector<std::shared_ptr<ItemBonus>>& availableItemBonuses);
    // Multiples of 5 up to 999, of 100 from 1000 on, never below 5.
    static void SetCost(Item& item);
    // The bonus kinds a category can roll, in pick order; empty for capes and None.
    static const std::vector<ItemBonusType>& GetBonusPool(ItemCategory itemCategory);

    // No rows loaded (tests).
    static void ResetForTests() { itemLevelBalancing.clear(); }

private:
    static inline std::vector<ItemLevelBalancing> itemLevelBalancing;

    static std::shared_ptr<Item> Build(int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                                       int seed, int indexFileName);
};

}  // namespace game
