#pragma once
// One row of the table "leveldata": what a level pays and what kind of level it is.
#include "game/balancing/LocationID.h"

namespace game {

struct LevelData {
    game::LocationID locationID = game::LocationID::None;
    // Added to the chance that a killed enemy drops gold.
    int GoldDropOffset = 0;
    // The gold of the level's end chest.
    int EndChestValue = 0;
    game::LevelType LevelType = game::LevelType::Mission;
};

}  // namespace game
