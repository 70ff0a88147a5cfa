#pragma once
// The type code of every screen-sized view; each view object carries one, and the scene's
// ViewManagerWorld opens, closes and finds views by it.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_VIEW_TYPE_LIST(X)                                                                            \
    X(None, 0)                                                                                               \
    X(Inventory) X(Shop) X(Loading) X(Camp) X(FightDone) X(StartFightView) X(Brewery) X(Achievement)         \
        X(Contracts) X(BlackMarket) X(DialogBox) X(TheOndrelView) X(PvPAfterFight) X(OpenChest)              \
            X(DialogueInFight) X(IAP) X(StartUpIAP) X(Set) X(Chest) X(Settings) X(CreatePvPName) X(ViewItem) \
                X(BossTalk) X(SkillTreeView) X(CardView)
ASHROAD_ENUM(ViewType, int, ASHROAD_VIEW_TYPE_LIST)
#undef ASHROAD_VIEW_TYPE_LIST

}  // namespace game
