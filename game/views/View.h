#pragma once
// The base of every screen-sized panel of the world and fight scenes. A view is shown and hidden
// as a whole (its object is activated and deactivated) and is known by its ViewType. There is no
// stack: several views may be open at once. While one is open the world's HUD gets out of its
// way (HudMovement); the HUD comes back when the last one closes.
//
// Views fill themselves in OnOpenView and clean up in OnCloseView. A view that overrides the
// plain CloseView() hides the two-flag overload: add `using View::CloseView;` to keep it.
//
// Every view is a screen of the keyboard's focus ring (engine/ui/FocusRing.h): while it is the
// topmost open view, Tab walks its buttons and Escape closes it. A view opened later comes to the
// front of the scene's views, so it is drawn, and takes the keys, above the ones already open.
// A view whose flow must not be cut short by Escape (the fight's own screens) answers false from
// ClosesOnEscape; one with a better answer to Escape overrides OnFocusEscape.
#include <functional>

#include "engine/ui/FocusRing.h"
#include "game/views/ViewType.h"

namespace game {

class View : public engine::FocusScope {
public:
    bool IsShowing = false;
    // Set when the view's object is built.
    game::ViewType ViewType = game::ViewType::None;
    // Runs once, when the opening it was set for closes.
    std::function<void()> OnClose;

    // True for views that leave the world HUD as it is when they open (the message box).
    virtual bool ShouldIgnoreHideGoWhileMoving() { return false; }
    virtual void OnOpenView() {}
    virtual void CloseView() { CloseView(false, false); }
    virtual void OnCloseView() {}

    void OpenView();

    virtual bool ClosesOnEscape() { return true; }
    // Escape on the topmost view: its close, when it closes on Escape.
    bool OnFocusEscape() override;
    // `disableHudMovement` keeps the HUD hidden; `forceShowHUD` brings it back even while other
    // views are open.
    void CloseView(bool disableHudMovement, bool forceShowHUD);
};

}  // namespace game
