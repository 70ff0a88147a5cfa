#pragma once
// League names in their colours and the season chests' picture names.
#include <string>

#include "game/common/PvPLeagueType.h"

namespace game::ExtensionMethods {

// The translation of "PvP.League1" (Wooden) .. "PvP.League8" (Obsidian) in the league's colour.
std::string ToColorString(PvPLeagueType league);
// "PVPChest_1" (Wooden) .. "PVPChest_8" (Obsidian), "_Open" appended for an open chest.
std::string ToChestString(PvPLeagueType league, bool closed);

}  // namespace game::ExtensionMethods
