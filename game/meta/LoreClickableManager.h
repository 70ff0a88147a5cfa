#pragma once
// The secrets of the world map: tapping certain scenery objects the right way solves a boss's
// secret, which unlocks the third page of its lore. The counters of the taps live for the whole
// process; moving to another area clears all of them but Gorlak's bones and the second desert tree.
// The throne's secret only answers while the heavenly harp plays, which needs every other secret.
#include <functional>

#include "engine/core/Enum.h"
#include "game/common/Singleton.h"
#include "game/hero/Party.h"

namespace game {

#define ASHROAD_LORE_CLICKABLE_LOCATION_LIST(X)                                                          \
    X(None, 0)                                                                                           \
    X(MountainTop) X(GorlakBones) X(AshenBones) X(Wagon) X(Tower) X(Storm) X(DesertTree) X(DesertTent) \
        X(Door1) X(Door2) X(Door3) X(Throne) X(DesertTree2)
ASHROAD_ENUM(LoreClickableLocation, int, ASHROAD_LORE_CLICKABLE_LOCATION_LIST)
#undef ASHROAD_LORE_CLICKABLE_LOCATION_LIST

class LoreClickableManager : public SceneSingleton<LoreClickableManager> {
public:
    static constexpr int kStormTaps = 3;
    static constexpr int kDoorTaps = 5;

    static inline int Storm = 0;
    static inline int GorlakBones = 0;
    static inline int DesertTree = 0;
    static inline int DesertTree2 = 0;
    static inline int DesertTent = 0;
    static inline int Door1 = 0;
    static inline int Door2 = 0;
    static inline int Door3 = 0;

    void HandleClick(LoreClickableLocation location);
    // Every area change: the storm, the desert tree and tent and the doors start over.
    void ResetCountWhenMovingBetweenParts();
    // The secrets of the tower, storm, desert, wagon, mountain top, bones and doors are all solved.
    bool HasUnlockedAllLoreForMusic() const;
    void FinishedLore(InGameChoices loreID);

    // Every counter at 0 (a new process).
    static void ResetCounters();

private:
    void HandleDoor(int& door, int& other1, int& other2);
};

}  // namespace game
