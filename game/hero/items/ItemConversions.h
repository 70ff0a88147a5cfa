#pragma once
// Conversions between the game's item categories and slots and the character rig's slots, and the
// rig part name of an item for a body type.
#include <string>
#include <string_view>

#include "game/balancing/ItemEnums.h"
#include "platform/rig/CharacterRig.h"

namespace game {

using SlotCategory = platform::SlotCategory;

namespace ExtensionMethods {

// Chest to Shield keep their names, Ring goes to Ring1, Amulet and Cape to their slots; anything
// else to None.
ItemSlot ToItemSlot(ItemCategory ic);
// Ring1 and Ring2 are Ring; anything unknown is None.
ItemCategory ToItemCategory(ItemSlot ic);
// Armor Chest, Boots, Gloves, Helmet, Pants Legs, MainHand Weapon, OffHand Shield, Cape; every
// other rig slot None.
ItemCategory ToItemCategory(SlotCategory ic);
// The rig slot that shows an item. Rings, the amulet and None have no part of their own and land on
// the Cape slot; callers that dress a rig skip them.
SlotCategory ToSlotCategory(ItemSlot itemSlot);
SlotCategory ToSlotCategory(ItemCategory ic);
// Every category but Weapon, Ring and Amulet; the shield counts as armor.
bool IsArmor(ItemCategory ic);
// Chest and legs parts exist per body: " Male" or " Female" is appended; other parts are shared.
std::string GetPrePartName(std::string_view partName, ItemCategory itemCategory, bool isMale);

}  // namespace ExtensionMethods
}  // namespace game
