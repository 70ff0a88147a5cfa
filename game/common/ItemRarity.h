#pragma once
// How rare an item is. The text and colour helpers colour by it; the item code owns the rest of
// the item enumerations (ItemEnums.h). Stored by number in saves: never renumber.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_ITEM_RARITY_LIST(X) X(Common, 0) X(Rare) X(Epic) X(Set)
ASHROAD_ENUM(ItemRarity, int, ASHROAD_ITEM_RARITY_LIST)
#undef ASHROAD_ITEM_RARITY_LIST

}  // namespace game
