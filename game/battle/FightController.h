#pragma once
// The fight scene's hub. Only what the balancing rules read so far: the level of the running fight.
#include "engine/core/Object.h"
#include "game/common/Singleton.h"
#include "game/levels/Level.h"

namespace game {

class FightController : public SceneSingleton<FightController> {
public:
    // The level built for this run; empty until the fight has built it.
    engine::Ref<Level> ActiveLevel;
};

}  // namespace game
