#pragma once
// Questions about a location id or a world area, beside the other ExtensionMethods helpers.
#include "game/balancing/LocationID.h"

namespace game::ExtensionMethods {

// Whether the level's type (GameBalancer::GetLevelType) is the given one.
bool IsOfLevelType(LocationID id, LevelType levelType);
// The last fight of each world area and its hard-mode copy; obsidian levels are no boss levels.
bool IsBossLevel(LocationID id);
// 5000-5003 and their hard-mode copies 6000-6003.
bool IsObsidianLevel(LocationID id);
// True for every real area World1 .. World8, not only the first; false for None. The world
// ambience is its one caller and wants exactly that.
bool IsInFirstWorld(WorldID id);

}  // namespace game::ExtensionMethods
