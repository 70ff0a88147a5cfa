/*
 * Shows one item in a view-only panel over a backdrop and leads on to its set. Create wires the
 * backdrop, the close button and the set button to the view's handlers; ShowItem then stores the
 * item that OnPressSetButton, reached by button or S, passes to the set view. Backdrop, close
 * button and Escape all end in OnPressClose.
 */
#include "game/gear/ViewItemView.h"

#include "engine/core/Log.h"
#include "game/gear/PressCatcher.h"
#include "game/gear/SetBonusView.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewKeys.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

ViewItemView* ViewItemView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<ViewItemView>(manager, "ViewItemView", ViewType::ViewItem);
    engine::GameObject& root = view->gameObject();
    // A press beside the panel closes the view, as its close button does.
    engine::Image* backdrop = UiStyle::Backdrop(root);
    backdrop->gameObject().AddComponent<PressCatcher>()->onPress = [view] { view->OnPressClose(); };

    ViewItemUI::Mode mode;
    mode.isOnlyForViewing = true;
    view->viewItemUI = ViewItemUI::Create(root, "ViewItemUI", {}, mode);
    // The panel's set button opens the set view for the item shown here.
    if (engine::Button* set = ViewItemUI::ButtonOf(view->viewItemUI->setButton)) {
        // The panel binds this button itself, so its own listener goes first; otherwise one press
        // would run both handlers.
        set->onClick.RemoveAllListeners();
        set->onClick.AddListener([view] { view->OnPressSetButton(); });
    }
    UiStyle::CloseButton(view->viewItemUI->gameObject())->onClick.AddListener([view] { view->OnPressClose(); });
    return view;
}

void ViewItemView::ShowItem(const ItemPtr& item) {
    activeItem = item;
    if (viewItemUI) viewItemUI->ShowViewItem(item, false, false, SellButtonState::None, -1);
}

void ViewItemView::OnPressSetButton() {
    auto* views = ViewManagerWorld::Instance();
    auto* setView = views ? views->GetView<SetBonusView>(ViewType::Set) : nullptr;
    if (setView == nullptr || !activeItem) {
        engine::Log::Error("This scene has no set view to show the item in");
        return;
    }
    // The checks above come before anything opens, so a failed press leaves the screen unchanged.
    views->OpenView(ViewType::Set, nullptr);
    setView->Init(activeItem);
}

void ViewItemView::OnPressClose() {
    ViewKeys::Close(*this);
}

void ViewItemView::Update() {
    // Take stands last because it uses up the press: with the set button hidden, S stays available
    // to others.
    if (viewItemUI && ViewItemUI::Shows(viewItemUI->setButton) && ViewKeys::Take(*this, engine::Key::S))
        OnPressSetButton();
}

bool ViewItemView::OnFocusEscape() {
    if (!IsShowing) return false;
    OnPressClose();
    return true;
}

}  // namespace game
