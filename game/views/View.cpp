#include "game/views/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/views/HudMovement.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

// The world map's HUD mover of the loaded scene, if it has one.
HudMovement* FindHudMovement() {
    return engine::FindFirstObjectOfType<HudMovement>();
}

}  // namespace

void View::OpenView() {
    if (auto* movement = FindHudMovement(); movement && !ShouldIgnoreHideGoWhileMoving()) {
        movement->HideGOWhileMoving(ViewType);
    }
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    IsShowing = true;
    OnOpenView();
}

void View::CloseView(bool disableHudMovement, bool forceShowHUD) {
    gameObject().SetActive(false);
    IsShowing = false;
    OnCloseView();
    if (auto* movement = FindHudMovement()) {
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

bool View::OnFocusEscape() {
    if (!IsShowing || !ClosesOnEscape()) return false;
    CloseView();
    return true;
}

}  // namespace game
