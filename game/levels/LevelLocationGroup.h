#pragma once
// A stop slot of a level template; every stop built in it takes the slot's rank, the strength
// band of its reward.
#include "game/battle/EntityGroup.h"

namespace game {

class LevelLocationGroup : public EntityGroup {
public:
    int LevelLocationRank = 0;
};

}  // namespace game
