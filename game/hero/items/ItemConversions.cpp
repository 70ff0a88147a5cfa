/*
 * Maps item categories, equipment slots and rig slots onto each other with plain switches that
 * hold no state, and builds the rig part name for a body type. The mappings are not all
 * reversible: both ring slots share one category, and several slots share one rig slot. Code that
 * needs the exact slot must therefore keep it rather than convert there and back.
 */
#include "game/hero/items/ItemConversions.h"

namespace game::ExtensionMethods {

// A ring always lands on Ring1, because the category alone cannot tell the two ring slots apart.
// Filling Ring2 has to be decided by the caller: Ring2 to Ring and back gives Ring1.
ItemSlot ToItemSlot(ItemCategory ic) {
    switch (ic) {
        case ItemCategory::Chest:
            return ItemSlot::Chest;
        case ItemCategory::Helmet:
            return ItemSlot::Helmet;
        case ItemCategory::Legs:
            return ItemSlot::Legs;
        case ItemCategory::Boots:
            return ItemSlot::Boots;
        case ItemCategory::Gloves:
            return ItemSlot::Gloves;
        case ItemCategory::Weapon:
            return ItemSlot::Weapon;
        case ItemCategory::Shield:
            return ItemSlot::Shield;
        case ItemCategory::Ring:
            return ItemSlot::Ring1;
        case ItemCategory::Amulet:
            return ItemSlot::Amulet;
        case ItemCategory::Cape:
            return ItemSlot::Cape;
        default:
            return ItemSlot::None;
    }
}

ItemCategory ToItemCategory(ItemSlot ic) {
    switch (ic) {
        case ItemSlot::Chest:
            return ItemCategory::Chest;
        case ItemSlot::Helmet:
            return ItemCategory::Helmet;
        case ItemSlot::Legs:
            return ItemCategory::Legs;
        case ItemSlot::Boots:
            return ItemCategory::Boots;
        case ItemSlot::Gloves:
            return ItemCategory::Gloves;
        case ItemSlot::Weapon:
            return ItemCategory::Weapon;
        case ItemSlot::Shield:
            return ItemCategory::Shield;
        case ItemSlot::Ring1:
        case ItemSlot::Ring2:
            return ItemCategory::Ring;
        case ItemSlot::Amulet:
            return ItemCategory::Amulet;
        case ItemSlot::Cape:
            return ItemCategory::Cape;
        default:
            return ItemCategory::None;
    }
}

// The rig uses its own names for the same places: its Armor is the chest piece, Pants the legs,
// and the two hands weapon and shield.
ItemCategory ToItemCategory(SlotCategory ic) {
    switch (ic) {
        case SlotCategory::Armor:
            return ItemCategory::Chest;
        case SlotCategory::Boots:
            return ItemCategory::Boots;
        case SlotCategory::Gloves:
            return ItemCategory::Gloves;
        case SlotCategory::Helmet:
            return ItemCategory::Helmet;
        case SlotCategory::Pants:
            return ItemCategory::Legs;
        case SlotCategory::MainHand:
            return ItemCategory::Weapon;
        case SlotCategory::OffHand:
            return ItemCategory::Shield;
        case SlotCategory::Cape:
            return ItemCategory::Cape;
        default:
            return ItemCategory::None;
    }
}

SlotCategory ToSlotCategory(ItemSlot itemSlot) {
    switch (itemSlot) {
        case ItemSlot::Chest:
            return SlotCategory::Armor;
        case ItemSlot::Helmet:
            return SlotCategory::Helmet;
        case ItemSlot::Legs:
            return SlotCategory::Pants;
        case ItemSlot::Boots:
            return SlotCategory::Boots;
        case ItemSlot::Gloves:
            return SlotCategory::Gloves;
        case ItemSlot::Weapon:
            return SlotCategory::MainHand;
        case ItemSlot::Shield:
            return SlotCategory::OffHand;
        // Takes in the cape itself as well as the rings, the amulet and None. Converting a ring's
        // result back to a category therefore gives Cape, not Ring.
        default:
            return SlotCategory::Cape;
    }
}

SlotCategory ToSlotCategory(ItemCategory ic) {
    switch (ic) {
        case ItemCategory::Chest:
            return SlotCategory::Armor;
        case ItemCategory::Helmet:
            return SlotCategory::Helmet;
        case ItemCategory::Legs:
            return SlotCategory::Pants;
        case ItemCategory::Boots:
            return SlotCategory::Boots;
        case ItemCategory::Gloves:
            return SlotCategory::Gloves;
        case ItemCategory::Weapon:
            return SlotCategory::MainHand;
        case ItemCategory::Shield:
            return SlotCategory::OffHand;
        // Must stay in step with the slot version above, so that an item and the slot it sits in
        // name the same rig slot.
        default:
            return SlotCategory::Cape;
    }
}

// Tests by exclusion, so Cape and None pass too, and so would a category added later unless it is
// listed here.
bool IsArmor(ItemCategory ic) {
    return ic != ItemCategory::Weapon && ic != ItemCategory::Ring && ic != ItemCategory::Amulet;
}

std::string GetPrePartName(std::string_view partName, ItemCategory itemCategory, bool isMale) {
    std::string name(partName);
    // The space belongs to the suffix: a chest part "Plate 02" becomes "Plate 02 Male", while a
    // helmet part keeps its name for both bodies.
    if (itemCategory == ItemCategory::Chest || itemCategory == ItemCategory::Legs) {
        name += isMale ? " Male" : " Female";
    }
    return name;
}

}  // namespace game::ExtensionMethods
