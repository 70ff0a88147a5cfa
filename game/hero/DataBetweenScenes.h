#pragma once
// What one scene hands to the next. The record and its looks are SceneHandOver's (in common/, so
// the folders below the start-up can use them); this is the start-up's name for the same record.
#include "game/balancing/LocationID.h"
#include "game/common/SceneHandOver.h"

namespace game {

class DataBetweenScenes : public SceneHandOver {};

}  // namespace game
