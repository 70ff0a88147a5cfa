#pragma once
// Questions about a location id, beside the other ExtensionMethods helpers (the world-area one,
// IsInFirstWorld, sits with WorldID).
#include "game/balancing/LocationID.h"

namespace game::ExtensionMethods {

// Whether the level's type (GameBalancer::GetLevelType) is the given one.
bool IsOfLevelType(LocationID id, LevelType levelType);
// The last fight of each world area and its hard-mode copy; obsidian levels are no boss levels.
bool IsBossLevel(LocationID id);
// 5000-5003 and their hard-mode copies 6000-6003.
bool IsObsidianLevel(LocationID id);

}  // namespace game::ExtensionMethods
