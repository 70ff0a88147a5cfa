#include "game/views/View.h"

#include "engine/core/GameObject.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/WorldMovement.h"

namespace game {

void View::OpenView() {
    if (auto* movement = WorldMovement::Instance(); movement && !ShouldIgnoreHideGoWhileMoving()) {
        movement->HideGOWhileMoving(ViewType);
    }
    gameObject().SetActive(true);
    IsShowing = true;
    OnOpenView();
}

void View::CloseView(bool disableHudMovement, bool forceShowHUD) {
    gameObject().SetActive(false);
    IsShowing = false;
    OnCloseView();
    if (auto* movement = WorldMovement::Instance()) {
        const auto* manager = ViewManagerWorld::Instance();
        const bool anyShowing = manager && manager->AnyViewActive();
        if (forceShowHUD || (!disableHudMovement && !anyShowing)) movement->ShowGOWhenDoneMoving();
    }
    if (OnClose) {
        // A copy: the callback may open this view again and replace its own slot.
        auto onClose = OnClose;
        onClose();
    }
}

}  // namespace game
