#pragma once
// The lore of the world map. Only what the world's ambience and the map's travel ask is here so
// far: whether the harp is earned, and the count of taps of the current lore puzzle, which starts
// again in every area.
#include "game/common/Singleton.h"
#include "game/hero/Party.h"

namespace game {

class LoreClickableManager : public SceneSingleton<LoreClickableManager> {
public:
    // Every lore story whose end unlocks the harp has been read.
    bool HasUnlockedAllLoreForMusic() const {
        const Party& party = Party::Instance();
        for (InGameChoices choice : {InGameChoices::FinishedTowerLore, InGameChoices::FinishedStormLore,
                                     InGameChoices::FinishedDesertLore, InGameChoices::FinishWagonLore,
                                     InGameChoices::FinsihedMountainTopLore, InGameChoices::FinishedBonesLore,
                                     InGameChoices::FinishedDoorLore}) {
            if (!party.HasChoice(choice)) return false;
        }
        return true;
    }

    // Taps of the lore puzzle in the area on screen.
    int clickCount = 0;
    void ResetCountWhenMovingBetweenParts() { clickCount = 0; }
};

}  // namespace game
