/*
 * Tests and uses up key presses for the topmost screen, and closes views.
 */
#include "game/gear/ViewKeys.h"

#include "engine/ui/FocusRing.h"
#include "game/views/ViewManagerWorld.h"

namespace game::ViewKeys {

bool HasKeys(const View& view) {
    return view.IsShowing && engine::FocusRing::TopScope() == &view;
}

bool Take(const View& view, engine::Key key) {
    if (!engine::Input::GetKeyDown(key) || !HasKeys(view)) return false;
    engine::Input::UseKey(key);
    return true;
}

void Close(View& view) {
    // Closing goes by type, so the manager must hold this very object; otherwise another view of
    // that type would close.
    if (auto* views = ViewManagerWorld::Instance(); views && views->GetView(view.ViewType) == &view) {
        views->CloseView(view.ViewType);
    } else {
        view.CloseView();
    }
}

}  // namespace game::ViewKeys
