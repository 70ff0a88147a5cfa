#pragma once
// The facts one scene hands to the next: the fight chosen on the map, the area the map shows,
// whether the hero beat the level just left and the trophies of the last PvP race; and the looks of
// a fight that depend on the area (loading picture, background template, dust colour). Lives for
// the process.
//
// The record sits here, below every scene, so the save, the sound settings, the balancing rules,
// the world map and the fight all read and write the same one; DataBetweenScenes (the start-up's
// hand-over class) derives from it, so DataBetweenScenes::Level is this record too.
#include <string>

#include "engine/core/Math.h"
#include "game/common/WorldID.h"

namespace game {

struct SceneHandOver {
    // Loading-screen pictures, one per area.
    static inline const std::string level1name = "1 Forest";
    static inline const std::string level2name = "2 Desert";
    static inline const std::string level3name = "3 Swamp";
    static inline const std::string level4name = "4 Cliff";
    static inline const std::string level5name = "5 Stoney-Field";
    static inline const std::string level6name = "6 Desert-Ruins";
    static inline const std::string level7name = "7 Snow";
    static inline const std::string level8name = "8 Dark-Ash-Cliffs";

    // The location of the fight chosen on the map; 0 after Reset.
    static inline int Level = 0;
    // The area the map shows; saved with the game.
    static inline WorldID CurrentWorld = WorldID::World1;
    static inline bool DidBeatLevel = false;
    // Trophies won (or lost, below 0) in the last PvP race.
    static inline int PvPTrophyResult = 0;
    // The location the pre-fight view starts when its start button is pressed: set by whoever
    // opens the view (the road into a fight, the fight-done view's retry). Not cleared by Reset.
    static inline int StartFightViewLocation = 0;

    static void SetData(int level);
    static void SetCurrentWorld(WorldID worldID) { CurrentWorld = worldID; }
    static void SetDidBeatLevel(bool didWin);
    // Clears the fight's facts once the world has used them; the area stays.
    static void Reset();

    // The loading view's picture; empty when neither the level nor the area names one.
    static std::string GetBackground();
    // The background template of the area the map shows; empty outside the eight areas.
    static std::string GetBackgroundPrefab();
    // Dust of the hero's run and of the fight's dust effects; opaque white outside the areas.
    static engine::Color32 GetDustColor();
};

}  // namespace game
