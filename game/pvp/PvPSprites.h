#pragma once
// The league's pictures, drawn from code: the season chests of the eight leagues, closed and open
// ("PVPChest_1" .. "PVPChest_8", "_Open" appended), the card-tier crowns and the grave.
#include <string>

#include "engine/core/Math.h"
#include "game/common/PvPLeagueType.h"

namespace game::PvPSprites {

inline constexpr const char* kGrave = "PvP/Grave";

// Registers the generators once; later calls do nothing.
void Register();
std::string CrownName(int tier);
// The league's own colour (its chest, its title).
engine::Color LeagueColor(PvPLeagueType league);

}  // namespace game::PvPSprites
