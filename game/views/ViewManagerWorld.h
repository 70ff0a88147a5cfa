#pragma once
// The registry of one scene's views. Its object has the scene's views as direct children; when
// the manager is created it registers them in sibling order (a child without a View is skipped
// with a warning), then the views set up in `viewsManuallyAdded` (views elsewhere in the scene).
// Set `viewsManuallyAdded` before the manager wakes, as scene data.
//
// Every later view opens the same way: build its object as a child of the manager (UiStyle's
// view builders do that), give it its ViewType, and call
//     ViewManagerWorld::Instance()->OpenView(ViewType::Inventory, onClose);
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/common/Singleton.h"
#include "game/views/View.h"

namespace game {

class ViewManagerWorld : public SceneSingleton<ViewManagerWorld> {
public:
    static constexpr const char* kMissingViewScript = "Missing View Script on ";

    std::vector<engine::Ref<View>> views;
    std::vector<engine::Ref<View>> viewsManuallyAdded;

    void Awake() override;

    // The first registered view of the type; null for a type this scene does not hold.
    View* GetView(game::ViewType viewType) const;
    template <class T>
    T* GetView(game::ViewType viewType) const {
        return dynamic_cast<T*>(GetView(viewType));
    }
    // Replaces the view's close callback (none clears it) and opens it; an open view fills itself
    // again. Null (logged) for an unregistered type.
    View* OpenView(game::ViewType viewType, std::function<void()> onClose = nullptr);
    // The view's own close.
    void CloseView(game::ViewType viewType);
    bool IsActive(game::ViewType viewType) const;
    bool AnyViewActive() const;
    void CloseAllViews();
};

}  // namespace game
