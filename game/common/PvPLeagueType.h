#pragma once
// The leagues of the weekly PvP race, lowest first. The league rules (PvPGameBalancer) and the
// text and colour helpers use them. Stored by number in saves: never renumber.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_PVP_LEAGUE_TYPE_LIST(X) \
    X(None, -1) X(Wooden, 0) X(Stone) X(Copper) X(Iron) X(Silver) X(Gold) X(Sapphire) X(Obsidian)
ASHROAD_ENUM(PvPLeagueType, int, ASHROAD_PVP_LEAGUE_TYPE_LIST)
#undef ASHROAD_PVP_LEAGUE_TYPE_LIST

}  // namespace game
