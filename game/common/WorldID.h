#pragma once
// The eight areas of the world map. The scene hand-over data, the save, the world map and its
// ambience all speak of them.
#include "engine/core/Enum.h"

namespace game {

// Saved as the current world.
#define ASHROAD_WORLD_ID_LIST(X) \
    X(None, -1) X(World1, 0) X(World2) X(World3) X(World4) X(World5) X(World6) X(World7) X(World8)
ASHROAD_ENUM(WorldID, int, ASHROAD_WORLD_ID_LIST)
#undef ASHROAD_WORLD_ID_LIST

namespace ExtensionMethods {

// True for every real area World1 .. World8, not only the first; false for None. The world
// ambience is its one caller and wants exactly that.
inline bool IsInFirstWorld(WorldID id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(WorldID::World1) && value <= static_cast<int>(WorldID::World8);
}

}  // namespace ExtensionMethods
}  // namespace game
