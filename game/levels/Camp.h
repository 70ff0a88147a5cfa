#pragma once
// A camp on the road, one of the level template's fixed stops; the registry keeps the level's camps
// in template order for the distance bar.
#include "game/levels/LevelLocation.h"

namespace game {

class Camp : public LevelLocation {
public:
    void Init() override {
        Type = LevelLocationType::Camp;
        LevelLocation::Init();
    }
};

}  // namespace game
