#pragma once
// The kinds of road stop. The profile counts reached stops by this number, so never renumber.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_LEVEL_LOCATION_TYPE_LIST(X) \
    X(None, 0) X(AngelOfDeath) X(Camp) X(BountyChest) X(FullRestore) X(GainSkill) X(Heal) \
    X(InstantLevelup) X(Loot) X(Rage) X(RageToXp) X(RefillPotion) X(Smith) X(TreasureLevelChest) \
    X(SecretChest)
// clang-format on
ASHROAD_ENUM(LevelLocationType, int, ASHROAD_LEVEL_LOCATION_TYPE_LIST)
#undef ASHROAD_LEVEL_LOCATION_TYPE_LIST

}  // namespace game
