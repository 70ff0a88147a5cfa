#pragma once
// The enumerations of the item world, and the handle by which the rules pass items. The numbers
// are stored in saves and tables: never renumber them. They sit with the rules, below the items
// themselves, because the rules name them.
#include <memory>

#include "engine/core/Enum.h"
#include "game/common/ItemRarity.h"

namespace game {

class Item;
using ItemPtr = std::shared_ptr<const Item>;

// The kind of item. The slot numbers differ from Ring on: one Ring category, two ring slots.
#define ASHROAD_ITEM_CATEGORY_LIST(X) \
    X(None, 0) X(Chest) X(Helmet) X(Legs) X(Boots) X(Gloves) X(Weapon) X(Shield) X(Ring) X(Amulet) X(Cape)
ASHROAD_ENUM(ItemCategory, int, ASHROAD_ITEM_CATEGORY_LIST)
#undef ASHROAD_ITEM_CATEGORY_LIST

#define ASHROAD_ITEM_SLOT_LIST(X) \
    X(None, 0)                    \
    X(Chest) X(Helmet) X(Legs) X(Boots) X(Gloves) X(Weapon) X(Shield) X(Ring1) X(Ring2) X(Amulet) X(Cape)
ASHROAD_ENUM(ItemSlot, int, ASHROAD_ITEM_SLOT_LIST)
#undef ASHROAD_ITEM_SLOT_LIST

// The kind of a weapon; every other item is Generic.
#define ASHROAD_ITEM_TYPE_LIST(X) X(Generic, 0) X(Dagger) X(Sword) X(Axe) X(Scythe)
ASHROAD_ENUM(ItemType, int, ASHROAD_ITEM_TYPE_LIST)
#undef ASHROAD_ITEM_TYPE_LIST

#define ASHROAD_SET_TYPE_LIST(X) X(None, 0) X(Monocrat) X(Delirium) X(Stellar) X(TheOndrel)
ASHROAD_ENUM(SetType, int, ASHROAD_SET_TYPE_LIST)
#undef ASHROAD_SET_TYPE_LIST

#define ASHROAD_ITEM_BONUS_TYPE_LIST(X)                                                         \
    X(MaxHP, 0)                                                                                 \
    X(MeleeDodgeChance) X(RangedDodgeChance) X(CriticalChance) X(EnemyGoldDropRate) X(RageToXP) \
        X(IncreasedRareChance) X(IncreasedEpicChance) X(ExtraRageChance) X(CriticalDamage)      \
            X(ReduceMissedAttack) X(RunFaster)
ASHROAD_ENUM(ItemBonusType, int, ASHROAD_ITEM_BONUS_TYPE_LIST)
#undef ASHROAD_ITEM_BONUS_TYPE_LIST

// The colour palettes of item looks.
#define ASHROAD_ITEM_COLOR_FACTORY_LIST(X)                                                              \
    X(None, -1)                                                                                         \
    X(Leather) X(Bleak) X(Fabric) X(LowLevelMetal) X(MidLevelArmorMetal) X(HighLevelMetal) X(FireMetal) \
        X(RareMetalColors)
ASHROAD_ENUM(ItemColorFactoryList, int, ASHROAD_ITEM_COLOR_FACTORY_LIST)
#undef ASHROAD_ITEM_COLOR_FACTORY_LIST

}  // namespace game
