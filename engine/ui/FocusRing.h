#pragma once
// Keyboard use of the screens: one visible highlight (the focus ring) that Tab and Shift+Tab move
// over what can be pressed on the topmost open screen, Enter or Space press it, Escape asks that
// screen to close, Left and Right go to the screen's own hooks.
//
// A screen takes part by putting a FocusScope on its root object (a view, a panel, a popup). The
// scope's widgets are the Selectables (buttons, toggles, cells) in its subtree and in the extra
// roots it was given, minus those inside another scope. Of all active scopes the one drawn on top
// (canvas order, then place in the canvas tree) is the topmost: only its widgets can take the
// ring, and only while they are active, interactable and not faded out (canvas-group alpha 0).
// Without an active scope the ring does nothing and no key is taken.
//
// The order of the ring is the screen position: rows from the top (widgets whose centres lie
// within half a widget's height of each other share a row), each row left to right; Tab wraps.
// Nothing is highlighted until the first Tab (or Shift+Tab) on a screen; a mouse press, a change
// of the topmost scope, or the highlighted widget going away hides the ring again.
//
// Keys the ring answers are taken (Input::UseKey), so a screen's own key handling never acts on
// the same press: Tab and Shift+Tab always while a scope is open; Enter and Space only while a
// widget is highlighted; Escape, Left and Right only when the topmost scope's hook answers true.
// While a text field is being edited the ring leaves every key to it.
//
// Pressing sends the widget the same click a pointer would (its IPointerClickHandlers), so a
// button runs its onClick and a toggle flips, with their own interactable checks.
//
//     auto* scope = panelObject.AddComponent<engine::FocusScope>();
//     scope->onEscape = [panel] { panel->Close(); return true; };
//     engine::FocusRing::Install();  // once; the game's start-up does it
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

class FocusScope : public Component {
public:
    // The screen's answers to Escape, Left and Right: true when the key was used. Unset hooks
    // answer false. A derived scope may override the virtual hooks instead.
    std::function<bool()> onEscape;
    std::function<bool()> onLeft;
    std::function<bool()> onRight;

    virtual bool OnFocusEscape() { return onEscape ? onEscape() : false; }
    virtual bool OnFocusLeft() { return onLeft ? onLeft() : false; }
    virtual bool OnFocusRight() { return onRight ? onRight() : false; }

    // Another subtree whose widgets belong to this scope (a HUD and the map under it). The scope's
    // own object decides its place among the scopes.
    void AddRoot(GameObject& root);
    const std::vector<Ref<GameObject>>& extraRoots() const { return extraRoots_; }

    // Every scope is known from its creation on and counts while it is active and enabled, so
    // a screen may override any of its lifecycle hooks freely.
    FocusScope();

private:
    std::vector<Ref<GameObject>> extraRoots_;
};

class FocusRing {
public:
    // Hooks the ring into the frame right after the pointer handling, and its highlight into the
    // overlay pass above every canvas (once; installs the event system too).
    static void Install();

    // The topmost active scope, or null.
    static FocusScope* TopScope();
    // The widgets of the topmost scope in ring order.
    static std::vector<Selectable*> Items();
    // The highlighted widget, or null while the ring is hidden.
    static Selectable* Focused();
    // Highlights a widget of the topmost scope (false and nothing changes for another one).
    static bool Focus(Selectable* item);
    static void Hide();
    // Moves the ring by one (Tab is +1, Shift+Tab -1), showing it on the first or last widget
    // when hidden.
    static void Move(int step);
    // Presses the highlighted widget; false when none is highlighted.
    static bool PressFocused();

    // The highlight's colour and line width in logical pixels.
    static void SetHighlight(Color color, float width);

    // One frame of key handling (the frame loop calls it).
    static void Process();
    static void Reset();
};

}  // namespace engine
