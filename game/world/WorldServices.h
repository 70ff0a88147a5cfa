#pragma once
// What the world hub asks of the start-up above it: loading the fight scene (a try counted, the
// save written, the scene switched). The start-up installs it; nobody answering is logged once.
#include "game/balancing/LocationID.h"
#include "game/common/Hook.h"

namespace game {

struct WorldServices {
    Hook<void(LocationID location)> LoadFightScene{"WorldServices::LoadFightScene"};

    static WorldServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
};

}  // namespace game
