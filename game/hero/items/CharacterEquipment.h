#pragma once
// The hero's inventory: every owned item and the eleven equipment slots. Wearing an item does not
// take it out of the owned list. Queries "by item" compare object identity; queries "by seed" treat
// two objects with the same seed as the same item.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/hero/items/Item.h"

namespace platform {
class CharacterRig;
}

namespace game {

class Character;
struct PersistItem;

class CharacterEquipment {
public:
    // The order every walk over the slots uses.
    static constexpr std::array<ItemSlot, 11> kSlotScanOrder = {
        ItemSlot::Amulet, ItemSlot::Boots,  ItemSlot::Chest, ItemSlot::Gloves,
        ItemSlot::Helmet, ItemSlot::Legs,   ItemSlot::Ring1, ItemSlot::Ring2,
        ItemSlot::Shield, ItemSlot::Weapon, ItemSlot::Cape};

    // Stores the owner; adds the eleven empty slots only when there are none yet.
    void Init(Character* owner);

    // Ownership.
    void AddItem(ItemPtr item);
    void AddItems(const std::vector<ItemPtr>& items);
    void AddAndEquipItem(ItemPtr item, ItemSlot slot);
    // Takes the item off first when this object is worn, then removes its first occurrence.
    void RemoveItem(const ItemPtr& item, platform::CharacterRig* viewer);
    bool HasItem(const Item* item) const;
    bool HasItem(int seed) const;
    bool HasItemOfType(ItemCategory category, ItemRarity rarity) const;
    ItemPtr GetItem(int seed) const;
    bool CheckIfOwnsSetItem(const Item& item) const;
    bool CheckIfOwnsSetItem(ItemCategory category, SetType setType) const;
    const std::vector<ItemPtr>& GetAllItems() const { return ownedItems; }
    std::vector<ItemPtr> GetAllNonEquippedItems() const;
    int GetTotalEquipmentCount() const { return static_cast<int>(ownedItems.size()); }

    // Wearing. An item must be owned to be worn, except in the cape slot, and one item object is
    // worn in one slot at a time. Answers whether the item now sits in the slot.
    bool EquipItem(const ItemPtr& item, ItemSlot slot);
    // Puts the item into the slot, replacing what was there (that item stays owned). Refuses an
    // item object that another slot already holds.
    bool EquipItemToSlot(const ItemPtr& item, ItemSlot slot);
    void DeEquipItem(const Item* item, platform::CharacterRig* viewer);
    // Empties the slot; taking off a helmet gives the viewer the hero's hair back.
    void DeEquipItem(ItemSlot slot, platform::CharacterRig* viewer);

    // Slot queries.
    ItemPtr GetEquippedItem(ItemSlot slot) const;
    ItemPtr GetEquippedItem(int seed) const;
    // Both ring slots for Ring (empty entries included), else the category's slot.
    std::vector<ItemPtr> GetEquippedItem(ItemCategory category) const;
    bool HasItemInSlot(ItemSlot slot) const { return GetEquippedItem(slot) != nullptr; }
    bool HasItemEquippedToSlot(ItemSlot slot) const { return HasItemInSlot(slot); }
    bool CheckIfSlotHasItem(ItemSlot slot, const Item* item) const;
    bool CheckIfSlotHasItem(ItemSlot slot, int seed) const;
    bool IsItemEquipped(const Item* item) const;
    bool IsItemEquipped(int seed) const;
    bool IsItemCategoryFullyEquipped(ItemCategory category) const;
    bool CheckIfSlotHasSetItem(ItemSlot slot, SetType setType) const;
    // Pieces of the set in the ten slots before the cape.
    int GetNumberOfItemsInSet(SetType setType) const;

    // Sums over the worn items.
    std::vector<ItemPtr> GetAllEquppiedItems() const;
    int GetTotalArmorValue() const;
    int GetMinDamage() const;
    int GetMaxDamage() const;
    int GetTotalEquipLevel() const;
    int GetItemLevelEquipped() const { return GetTotalEquipLevel(); }
    int GetItemLevelOwned() const;

    // Save support: slot -> seed for every filled slot, in scan order, and one record per owned item.
    std::map<ItemSlot, int> GetEquippedItemsForSaveData() const;
    void AddEquipedItemForSaveData(std::map<ItemSlot, int>& map, ItemSlot slot) const;
    std::vector<PersistItem> GetAllItemsForSaveData() const;

    // "part;RRGGBB;RRGGBB;RRGGBB" of the slot's item, empty for an empty slot.
    std::string GetStringForPvPResult(ItemSlot slot) const;

    // The slots in scan order; an empty slot holds null. Empty until Init.
    const std::vector<std::pair<ItemSlot, ItemPtr>>& GetEquippedItems() const { return EquippedItems; }
    Character* GetCharacter() const { return character; }

private:
    ItemPtr* SlotEntry(ItemSlot slot);
    const ItemPtr* SlotEntry(ItemSlot slot) const;

    std::vector<ItemPtr> ownedItems;
    std::vector<std::pair<ItemSlot, ItemPtr>> EquippedItems;
    Character* character = nullptr;
};

}  // namespace game
