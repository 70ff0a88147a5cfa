#pragma once
// What floats over a fight location on the map: the sword of a fight to play, a boss's portrait,
// or the obsidian fist. `None` is the plain sword.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_FLOATING_ICON_TYPE_LIST(X)                                                          \
    X(None, -1) X(UnfinisedMission, 0) X(FinishedMission) X(Thorn) X(Hvespa) X(WitchCanibales) X(Gorlak) \
        X(Madstone) X(Ashen) X(Ulfgar) X(Throne) X(ObsidianLevelFist)
ASHROAD_ENUM(FloatingIconType, int, ASHROAD_FLOATING_ICON_TYPE_LIST)
#undef ASHROAD_FLOATING_ICON_TYPE_LIST

}  // namespace game
