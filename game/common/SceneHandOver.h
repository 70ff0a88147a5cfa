#pragma once
// The facts one scene hands to the next: the fight chosen on the map, the area the map shows,
// whether the hero beat the level just left and the trophies of the last PvP race. They live here,
// below every scene, so the save, the sound settings, the balancing rules and the world map read
// and write the same record; DataBetweenScenes (the start-up's hand-over class) derives from it
// and adds the looks that depend on the area.
#include "game/common/WorldID.h"

namespace game {

struct SceneHandOver {
    // The location of the fight chosen on the map; 0 after Reset.
    static inline int Level = 0;
    // The area the map shows; saved with the game.
    static inline WorldID CurrentWorld = WorldID::World1;
    static inline bool DidBeatLevel = false;
    // Trophies won (or lost, below 0) in the last PvP race.
    static inline int PvPTrophyResult = 0;

    static void SetCurrentWorld(WorldID worldID) { CurrentWorld = worldID; }
};

}  // namespace game
