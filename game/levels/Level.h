#pragma once
// The level of one run: the component on the root of a level template. Fight initialisation
// stamps the real location id and level type on the copy it makes; level building fills the road
// under the three parents.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/levels/Background.h"

namespace game {

// Its real location and level type (LevelKind) are what the balancing rules read of it.
class Level : public engine::Component, public LevelKind {
public:
    // Names the background template fight initialisation loads.
    game::Background Background = game::Background::Background_Forest;
    // Parent of the enemy groups: each child carries an EnemyGroup.
    engine::Ref<engine::GameObject> EnemyPositions;
    // Parent of the road-stop slots: each child carries a LevelLocationGroup.
    engine::Ref<engine::GameObject> LevelLocations;
    // Parent of the fixed stops: the camps, the end chest and, on a few levels, a closing stop.
    engine::Ref<engine::GameObject> StaticLocations;
    // Set by the build once a spawned enemy is ranged; never cleared.
    bool HasRangedEnemies = false;
    // The end chest; the distance bar measures the road up to it.
    engine::Ref<engine::GameObject> EndChest;

    // The end chest reached the hero: the mission counts as finished and the hero's position as
    // the location's personal best (the fight refreshes the shop's stock on a shop-tier location).
    void SetIsFinished();
    // Only on 1025 the distance bar draws its camp markers below the bar.
    bool PutCampsInBottom() const { return static_cast<int>(locationdID) == 1025; }
};

}  // namespace game
