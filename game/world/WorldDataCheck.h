#pragma once
// The rules the map's data keeps: each of the eight areas once, with a backdrop that is drawn;
// every story fight (1001-1034) and obsidian level (5000-5003) once, in the area its number puts
// it in, with pictures that are drawn and locking locations that are on the map; a boss fight
// showing its boss; decorations, arrows and landscape objects in real areas, naming real places,
// sounds and pictures; an arrow forward from every area but the last and back from every area
// but the first; spots for the treasure sign and the advert in every area.
#include <string>
#include <vector>

#include "game/world/WorldData.h"

namespace game::WorldDataCheck {

// Every problem, one line each; empty when the data keeps the rules.
std::vector<std::string> Check(const WorldData& data);
// The packaged file read and checked (its parse problems included).
std::vector<std::string> CheckPackaged();

}  // namespace game::WorldDataCheck
