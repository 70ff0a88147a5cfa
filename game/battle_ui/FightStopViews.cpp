/*
 * Build looks up the fight controller and the view registry by type, gives the first its loot
 * manager and hangs the camp and dialogue views under the second, skipping either half when its
 * object is not found.
 */
#include "game/battle_ui/FightStopViews.h"

#include "engine/core/World.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/levels/LootManager.h"
#include "game/views/ViewManagerWorld.h"

namespace game::FightStopViews {

void Build() {
    if (Battlefield* controller = engine::FindFirstObjectOfType<Battlefield>()) {
        controller->lootManager = LootManager::Create();
    }
    if (ViewManagerWorld* views = engine::FindFirstObjectOfType<ViewManagerWorld>()) {
        CampView::Create(views->gameObject());
        DialogueInFightView::Create(views->gameObject());
    }
}

}  // namespace game::FightStopViews
