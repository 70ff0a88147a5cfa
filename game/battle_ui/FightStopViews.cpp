#include "game/battle_ui/FightStopViews.h"

#include "engine/core/World.h"
#include "game/battle/FightController.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopServices.h"
#include "game/views/ViewManagerWorld.h"

namespace game::FightStopViews {

void Build() {
    StopServices::InstallForFight();
    if (FightController* controller = engine::FindFirstObjectOfType<FightController>()) {
        controller->lootManager = LootManager::Create();
    }
    if (ViewManagerWorld* views = engine::FindFirstObjectOfType<ViewManagerWorld>()) {
        CampView::Create(views->gameObject());
        DialogueInFightView::Create(views->gameObject());
    }
}

}  // namespace game::FightStopViews
