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
    const bool wasShowing = IsShowing;
    gameObject().SetActive(false);
    IsShowing = false;
    OnCloseView();
    if (auto* movement = FindHudMovement()) {
        const auto* manager = ViewManagerWorld::Instance();
        const bool anyShowing = manager && manager->AnyViewActive();
        if (forceShowHUD || (!disableHudMovement && !anyShowing)) movement->ShowGOWhenDoneMoving();
    }
    // The callback belongs to the opening it was given with: it runs once, when that opening
    // closes, and a close of a view that is not showing runs none.
    if (wasShowing && OnClose) {
        // Taken out first: the callback may open this view again and give it a new one.
        auto onClose = std::move(OnClose);
        OnClose = nullptr;
        onClose();
    }
}

bool View::OnFocusEscape() {
    if (!IsShowing || !ClosesOnEscape()) return false;
    CloseView();
    return true;
}

}  // namespace game
