#pragma once
// The lore of the world map. Only the question the world's ambience asks is here so far.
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
};

}  // namespace game
