#pragma once
// A stop slot of a level template; the stop drawn for it takes the group's rank.
#include "engine/core/Component.h"

namespace game {

class LevelLocationGroup : public engine::Component {
public:
    int LevelLocationRank = 0;
};

}  // namespace game
