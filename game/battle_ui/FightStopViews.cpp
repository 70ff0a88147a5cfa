#include "game/battle_ui/FightStopViews.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/FightController.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/SecretChestLocationAnimation.h"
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
    engine::Canvas* overlay =
        engine::Canvas::Create("SecretChestCanvas", engine::RenderMode::ScreenSpaceOverlay, kOverlaySortingOrder);
    SecretChestLocationAnimation::Create(overlay->gameObject());
}

}  // namespace game::FightStopViews
