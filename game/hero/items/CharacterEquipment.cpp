/*
 * Keeps two lists of shared item pointers: everything owned, and one entry per slot that points at
 * the worn object. Init has to run first, because without slot entries every attempt to equip
 * fails. EquipItem checks ownership and passes on to EquipItemToSlot, which keeps an object out of
 * a second slot; RemoveItem goes the other way, first off the slot, then out of the owned list.
 * Queries and sums walk the lists anew on each call, so no total needs updating after a change.
 */
#include "game/hero/items/CharacterEquipment.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/hero/Party.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/PersistItem.h"

namespace game {

void CharacterEquipment::Init(Character* owner) {
    character = owner;
    // A later call changes only the owner, and worn items stay in their slots.
    if (!EquippedItems.empty()) return;
    for (ItemSlot slot : kSlotScanOrder) EquippedItems.emplace_back(slot, nullptr);
}

// Answers a pointer into the slot list, which stays valid because the list does not grow after
// Init. Null means Init has not run or the slot is not in kSlotScanOrder.
ItemPtr* CharacterEquipment::SlotEntry(ItemSlot slot) {
    for (auto& [s, item] : EquippedItems) {
        if (s == slot) return &item;
    }
    return nullptr;
}

const ItemPtr* CharacterEquipment::SlotEntry(ItemSlot slot) const {
    for (const auto& [s, item] : EquippedItems) {
        if (s == slot) return &item;
    }
    return nullptr;
}

void CharacterEquipment::AddItem(ItemPtr item) {
    // Null is kept out here because the owned list is read elsewhere without null checks.
    // Duplicates are let in: the same object or seed added twice is stored twice.
    if (!item) {
        engine::Log::Error("Can't add item, it's null");
        return;
    }
    ownedItems.push_back(std::move(item));
}

void CharacterEquipment::AddItems(const std::vector<ItemPtr>& items) {
    for (const ItemPtr& item : items) AddItem(item);
}

void CharacterEquipment::AddAndEquipItem(ItemPtr item, ItemSlot slot) {
    if (!item) return;
    // Adding comes first, since EquipItem refuses what is not owned. If the slot then refuses the
    // item, it stays owned.
    AddItem(item);
    EquipItem(item, slot);
}

void CharacterEquipment::RemoveItem(const ItemPtr& item, platform::CharacterRig* viewer) {
    if (!item) return;
    // Done before the erase, so no slot goes on holding an item that left the inventory. A worn
    // cape that was never added is just taken off, and the search below finds nothing to erase.
    if (IsItemEquipped(item.get())) DeEquipItem(item.get(), viewer);
    auto it = std::find(ownedItems.begin(), ownedItems.end(), item);
    if (it != ownedItems.end()) ownedItems.erase(it);
}

// An equal seed is enough here, so a rebuilt copy of an owned item counts as owned, while
// EquipItem insists on the very object in the list.
bool CharacterEquipment::HasItem(const Item* item) const {
    if (item == nullptr) return false;
    return std::any_of(ownedItems.begin(), ownedItems.end(), [&](const ItemPtr& owned) {
        return owned.get() == item || owned->Seed == item->Seed;
    });
}

bool CharacterEquipment::HasItem(int seed) const {
    return std::any_of(ownedItems.begin(), ownedItems.end(),
                       [&](const ItemPtr& owned) { return owned->Seed == seed; });
}

bool CharacterEquipment::HasItemOfType(ItemCategory category, ItemRarity rarity) const {
    return std::any_of(ownedItems.begin(), ownedItems.end(), [&](const ItemPtr& owned) {
        return owned->ItemCategory == category && owned->ItemRarity == rarity;
    });
}

// With several owned items of one seed, the one added first is returned.
ItemPtr CharacterEquipment::GetItem(int seed) const {
    for (const ItemPtr& owned : ownedItems) {
        if (owned->Seed == seed) return owned;
    }
    return nullptr;
}

bool CharacterEquipment::CheckIfOwnsSetItem(const Item& item) const {
    return CheckIfOwnsSetItem(item.ItemCategory, item.SetType);
}

// Worn pieces count too, since wearing does not take them off the owned list.
bool CharacterEquipment::CheckIfOwnsSetItem(ItemCategory category, SetType setType) const {
    return std::any_of(ownedItems.begin(), ownedItems.end(), [&](const ItemPtr& owned) {
        return owned->ItemCategory == category && owned->SetType == setType;
    });
}

// Compares objects, not seeds: of two owned items with the same seed, one worn, the other is still
// listed.
std::vector<ItemPtr> CharacterEquipment::GetAllNonEquippedItems() const {
    std::vector<ItemPtr> items;
    for (const ItemPtr& owned : ownedItems) {
        if (!IsItemEquipped(owned.get())) items.push_back(owned);
    }
    return items;
}

bool CharacterEquipment::EquipItem(const ItemPtr& item, ItemSlot slot) {
    const bool owned = item && std::find(ownedItems.begin(), ownedItems.end(), item) != ownedItems.end();
    // The cape slot skips the ownership check because capes are shared catalogue objects that need
    // not be in the owned list. A null item is never owned, so it is refused for the other slots
    // but passes for the cape slot, which it empties.
    if (slot == ItemSlot::Cape || owned) return EquipItemToSlot(item, slot);
    engine::Log::Error("Failed to equip, player does not own: " + (item ? item->ToString() : std::string()));
    return false;
}

bool CharacterEquipment::EquipItemToSlot(const ItemPtr& item, ItemSlot slot) {
    ItemPtr* entry = SlotEntry(slot);
    if (entry == nullptr) {
        engine::Log::Error("Failed to equip, no such slot: " + engine::EnumToString(slot));
        return false;
    }
    // One object in two slots would count its bonuses twice and outlive its removal from the
    // inventory in the second slot.
    if (item) {
        for (const auto& [other, worn] : EquippedItems) {
            // Leaving out the target slot lets an item be put again where it already sits, which
            // succeeds and changes nothing. A ring worn in Ring1 is refused for Ring2, but two
            // ring objects with the same seed can be worn together.
            if (other != slot && worn == item) {
                engine::Log::Error("Failed to equip, already worn in " + engine::EnumToString(other) + ": " +
                                   item->ToString());
                return false;
            }
        }
    }
    *entry = item;
    return true;
}

void CharacterEquipment::DeEquipItem(const Item* item, platform::CharacterRig* viewer) {
    if (item == nullptr) return;
    for (const auto& [slot, worn] : EquippedItems) {
        if (worn.get() == item) {
            // Leaving at the first match is enough, as EquipItemToSlot keeps an object in one slot
            // at most.
            DeEquipItem(slot, viewer);
            return;
        }
    }
}

void CharacterEquipment::DeEquipItem(ItemSlot slot, platform::CharacterRig* viewer) {
    if (ItemPtr* entry = SlotEntry(slot)) entry->reset();
    // Comes after the slot is emptied, so whoever looks at the hero's equipment now finds no
    // helmet. It also runs when the slot was already empty, and it takes the hair of the party's
    // hero, not of the stored owner.
    if (slot == ItemSlot::Helmet && viewer != nullptr) {
        ExtensionMethods::SetHairApperance(*viewer, Party::Instance().GetHeroCharacter());
    }
}

ItemPtr CharacterEquipment::GetEquippedItem(ItemSlot slot) const {
    const ItemPtr* entry = SlotEntry(slot);
    return entry ? *entry : nullptr;
}

ItemPtr CharacterEquipment::GetEquippedItem(int seed) const {
    for (const auto& [slot, worn] : EquippedItems) {
        if (worn && worn->Seed == seed) return worn;
    }
    return nullptr;
}

// The size depends on the category alone, two for Ring and otherwise one, so callers test the
// pointers and not whether the vector is empty.
std::vector<ItemPtr> CharacterEquipment::GetEquippedItem(ItemCategory category) const {
    if (category == ItemCategory::Ring)
        return {GetEquippedItem(ItemSlot::Ring1), GetEquippedItem(ItemSlot::Ring2)};
    return {GetEquippedItem(ExtensionMethods::ToItemSlot(category))};
}

bool CharacterEquipment::CheckIfSlotHasItem(ItemSlot slot, const Item* item) const {
    const ItemPtr* entry = SlotEntry(slot);
    // The filled-slot test makes a null item answer false even when the slot is empty.
    return entry && *entry && entry->get() == item;
}

bool CharacterEquipment::CheckIfSlotHasItem(ItemSlot slot, int seed) const {
    const ItemPtr* entry = SlotEntry(slot);
    return entry && *entry && (*entry)->Seed == seed;
}

bool CharacterEquipment::IsItemEquipped(const Item* item) const {
    // Empty slots hold null, so without this check a null item would count as worn whenever a slot
    // is free.
    if (item == nullptr) return false;
    return std::any_of(EquippedItems.begin(), EquippedItems.end(),
                       [&](const auto& entry) { return entry.second.get() == item; });
}

bool CharacterEquipment::IsItemEquipped(int seed) const {
    return std::any_of(EquippedItems.begin(), EquippedItems.end(),
                       [&](const auto& entry) { return entry.second && entry.second->Seed == seed; });
}

bool CharacterEquipment::IsItemCategoryFullyEquipped(ItemCategory category) const {
    if (category == ItemCategory::Ring)
        return HasItemInSlot(ItemSlot::Ring1) && HasItemInSlot(ItemSlot::Ring2);
    return HasItemInSlot(ExtensionMethods::ToItemSlot(category));
}

bool CharacterEquipment::CheckIfSlotHasSetItem(ItemSlot slot, SetType setType) const {
    const ItemPtr* entry = SlotEntry(slot);
    return entry && *entry && (*entry)->SetType == setType;
}

int CharacterEquipment::GetNumberOfItemsInSet(SetType setType) const {
    int count = 0;
    for (const auto& [slot, worn] : EquippedItems) {
        // A cape never adds to a set, even if its SetType matches.
        if (slot != ItemSlot::Cape && worn && worn->SetType == setType) ++count;
    }
    return count;
}

std::vector<ItemPtr> CharacterEquipment::GetAllEquppiedItems() const {
    std::vector<ItemPtr> items;
    for (const auto& [slot, worn] : EquippedItems) {
        if (worn) items.push_back(worn);
    }
    return items;
}

// The cape counts here: the cape of seed Cape1 brings its armour of 3, plus whatever its
// GetSetArmor answers.
int CharacterEquipment::GetTotalArmorValue() const {
    int total = 0;
    for (const auto& [slot, worn] : EquippedItems) {
        if (worn) total += worn->Armor + worn->GetSetArmor(-1);
    }
    return total;
}

int CharacterEquipment::GetMinDamage() const {
    const ItemPtr weapon = GetEquippedItem(ItemSlot::Weapon);
    // Without a weapon both limits are 1, so the bare-handed range is exactly 1 to 1.
    return weapon ? weapon->MinDamage : 1;
}

int CharacterEquipment::GetMaxDamage() const {
    const ItemPtr weapon = GetEquippedItem(ItemSlot::Weapon);
    return weapon ? weapon->MaxDamage : 1;
}

int CharacterEquipment::GetTotalEquipLevel() const {
    int total = 0;
    for (const auto& [slot, worn] : EquippedItems) {
        if (worn) total += worn->ItemLevel;
    }
    return total;
}

// A worn cape that was never added to the owned list is missing from this sum, though
// GetTotalEquipLevel counts it.
int CharacterEquipment::GetItemLevelOwned() const {
    int total = 0;
    for (const ItemPtr& owned : ownedItems) total += owned->ItemLevel;
    return total;
}

// The map sorts its keys by the slot's enum value, whatever order they are put in.
std::map<ItemSlot, int> CharacterEquipment::GetEquippedItemsForSaveData() const {
    std::map<ItemSlot, int> map;
    for (ItemSlot slot : kSlotScanOrder) AddEquipedItemForSaveData(map, slot);
    return map;
}

void CharacterEquipment::AddEquipedItemForSaveData(std::map<ItemSlot, int>& map, ItemSlot slot) const {
    // An empty slot writes no key, so a reader has to take a missing slot as empty.
    if (const ItemPtr item = GetEquippedItem(slot)) map[slot] = item->Seed;
}

std::vector<PersistItem> CharacterEquipment::GetAllItemsForSaveData() const {
    std::vector<PersistItem> records;
    records.reserve(ownedItems.size());
    for (const ItemPtr& owned : ownedItems) records.emplace_back(*owned);
    return records;
}

std::string CharacterEquipment::GetStringForPvPResult(ItemSlot slot) const {
    const ItemPtr item = GetEquippedItem(slot);
    if (!item) return {};
    auto hex = [](engine::Color32 c) {
        // Six hex digits and the closing zero need 7 bytes. The colour {175, 155, 103} becomes
        // AF9B67, so the cape "Base 01" gives "Base 01;AF9B67;AF9B67;AF9B67".
        char text[8];
        std::snprintf(text, sizeof(text), "%02X%02X%02X", c.r, c.g, c.b);
        return std::string(text);
    };
    return item->PrefabPartName + ";" + hex(item->colorPreset.Color1) + ";" + hex(item->colorPreset.Color2) +
           ";" + hex(item->colorPreset.Color3);
}

}  // namespace game
