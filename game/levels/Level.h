#pragma once
// The level built for one run, a component of the level template. Only the fields the balancing
// rules read so far.
#include "engine/core/Component.h"
#include "game/balancing/LocationID.h"

namespace game {

class Level : public engine::Component {
public:
    LocationID locationdID = LocationID::None;
    LevelType levelType = LevelType::Mission;
};

}  // namespace game
