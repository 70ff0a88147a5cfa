#pragma once
// The key kinds and the chests of the chest view: the profile counts them, the rules price them.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_CHEST_VIEW_CHEST_TYPE_LIST(X) X(Common, 0) X(Rare, 1) X(Epic, 2) X(Set, 3)
ASHROAD_ENUM(ChestViewChestType, int, ASHROAD_CHEST_VIEW_CHEST_TYPE_LIST)
#undef ASHROAD_CHEST_VIEW_CHEST_TYPE_LIST

}  // namespace game
