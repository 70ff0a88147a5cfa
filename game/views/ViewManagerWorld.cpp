/*
 * Collects the scene's views once on waking and then finds them by type with a linear search.
 * Opening, closing and state queries by type go through GetView, so when two views share a type,
 * the one registered first is used. Whether a view is open is kept in the view's own IsShowing,
 * not here.
 */
#include "game/views/ViewManagerWorld.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ViewManagerWorld::Awake() {
    for (engine::GameObject* child : transform().children()) {
        if (auto* view = child->GetComponent<View>()) {
            views.emplace_back(view);
        } else {
            engine::Log::Warning(kMissingViewScript + child->name());
        }
    }
    views.insert(views.end(), viewsManuallyAdded.begin(), viewsManuallyAdded.end());
}

View* ViewManagerWorld::GetView(game::ViewType viewType) const {
    for (const auto& view : views) {
        // A reference whose view is gone yields null and is passed over.
        if (View* v = view.Get(); v && v->ViewType == viewType) return v;
    }
    return nullptr;
}

View* ViewManagerWorld::OpenView(game::ViewType viewType, std::function<void()> onClose) {
    View* view = GetView(viewType);
    if (!view) {
        engine::Log::Error("No view of type " + engine::EnumToString(viewType) + " in this scene");
        return nullptr;
    }
    // Set before opening, so it is in place if the view closes during OnOpenView. A callback left
    // from an earlier opening is dropped without being run.
    view->OnClose = std::move(onClose);
    view->OpenView();
    return view;
}

void ViewManagerWorld::CloseView(game::ViewType viewType) {
    if (View* view = GetView(viewType)) view->CloseView();
}

bool ViewManagerWorld::IsActive(game::ViewType viewType) const {
    const View* view = GetView(viewType);
    return view && view->IsShowing;
}

bool ViewManagerWorld::AnyViewActive() const {
    for (const auto& view : views) {
        if (const View* v = view.Get(); v && v->IsShowing) return true;
    }
    return false;
}

void ViewManagerWorld::CloseAllViews() {
    // By type, as the rest of the game closes views: the first view of each showing type closes.
    std::vector<engine::Ref<View>> registered = views;
    // Closing runs view code and callbacks, so the loop walks a copy that stays valid if `views`
    // changes. IsShowing is read at each turn, which skips views closed meanwhile.
    for (const auto& view : registered) {
        if (View* v = view.Get(); v && v->IsShowing) CloseView(v->ViewType);
    }
}

}  // namespace game
