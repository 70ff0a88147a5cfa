#pragma once
// The scene's one message box: a text with either one accept button or a yes and a no button,
// optionally with a button to the purchase screen or a trophy panel with a number. A new box
// replaces the contents of one that is open. Opening or closing a box never touches the world
// HUD: a box usually sits over another view.
#include <functional>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/views/View.h"

namespace game {

#define ASHROAD_DIALOG_BOX_EXTRA_LIST(X) X(None, 0) X(StoreButton, 1) X(PvPPunishment, 2)
ASHROAD_ENUM(DialogBoxExtra, int, ASHROAD_DIALOG_BOX_EXTRA_LIST)
#undef ASHROAD_DIALOG_BOX_EXTRA_LIST

class DialogBoxView : public View {
public:
    // Children of the box, set when it is built.
    engine::Label* mainText = nullptr;
    engine::GameObject* OkButtons = nullptr;
    engine::GameObject* YesNoButtons = nullptr;
    engine::Button* OkButton = nullptr;
    engine::Button* YesButton = nullptr;
    engine::Button* NoButton = nullptr;
    engine::GameObject* sendToStoreButton = nullptr;
    engine::GameObject* pvpPunishment = nullptr;
    engine::Label* pvpLabel = nullptr;

    std::function<void()> AcceptAction;
    std::function<void()> DeclineAction;
    // Set whenever a box is filled, so that the box's own buttons never bring the world HUD back.
    bool isInsideAnotherView = false;

    // The box as a hidden child of the view manager's object, its buttons wired.
    static DialogBoxView* Create(engine::GameObject& manager);

    bool ShouldIgnoreHideGoWhileMoving() override { return true; }
    // Escape answers "No" on a yes/no box and the only button on a one-button box, so the box's
    // actions run as they would for a press.
    bool OnFocusEscape() override;

    void SetAcceptDialog(std::string_view text, std::string_view acceptText,
                         std::function<void()> acceptAction, DialogBoxExtra extra = DialogBoxExtra::None,
                         int value = 0);
    void SetYesNoDialog(std::string_view text, std::string_view acceptText, std::string_view declineText,
                        std::function<void()> acceptAction, std::function<void()> declineAction);
    void SetAccept(std::string_view text, engine::Button* button, std::string_view acceptText,
                   std::function<void()> acceptAction);
    void SetDecline(std::string_view declineText, std::function<void()> declineAction);

    void OnPressOK() { PressAndClose(AcceptAction); }
    void OnPressYes() { PressAndClose(AcceptAction); }
    void OnPressNo() { PressAndClose(DeclineAction); }
    // Closes without running any action, then opens the purchase screen.
    void OnPressToStore();

private:
    // Runs the action, then closes the box, unless the action filled the box anew (a follow-up
    // message): that one stays for the player to read. By value: the action may replace itself.
    void PressAndClose(std::function<void()> action);

    unsigned fillCount_ = 0;
};

}  // namespace game
