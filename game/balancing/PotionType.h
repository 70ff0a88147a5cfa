#pragma once
// Healing potion sizes, smallest first; upgrading moves one step down the list. Saved by number in
// the hero's potion slots and the brewery.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_POTION_TYPE_LIST(X) \
    X(None, 0) X(SmallHealing) X(MediumHealing) X(LargeHealing) X(HugeHealing) X(EnourmousHealing) \
    X(EnourmousHealingPlus) X(EnourmousHealingPlusPlus)
// clang-format on
ASHROAD_ENUM(PotionType, int, ASHROAD_POTION_TYPE_LIST)
#undef ASHROAD_POTION_TYPE_LIST

}  // namespace game
