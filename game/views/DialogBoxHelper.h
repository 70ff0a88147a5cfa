#pragma once
// The ready-made message boxes of the game, each with its translation keys, and the two that take
// the caller's own texts and actions. Every box opens the scene's DialogBoxView; a scene without
// one logs the box and shows nothing.
#include <functional>
#include <string_view>

#include "game/views/DialogBoxView.h"

namespace game {

class DialogBoxHelper {
public:
    // Opens the scene's message box with no close callback; null (logged) when there is none.
    static DialogBoxView* CreateView();

    static void CreateNotEnoughGoldDialog();
    static void CreateNotEnoughRubysDialog();
    static void CreateEquipItemDialog(std::function<void()> equipAction, std::function<void()> declineEquip);
    static void CreateNoInternetPopup();
    static void CreateNoCloudSpaceIOS();
    static void CreatePvPNotAvailable();
    static void CreateInventoryFull();
    // "Could not connect" with the features that need the internet; one OK button.
    static void CreateCouldNotConnectToInternet();
    static void CreateYesNoDialog(std::string_view text, std::string_view acceptText,
                                  std::string_view declineText, std::function<void()> acceptAction,
                                  std::function<void()> declineAction);
    static void CreateOkDialogue(std::string_view text, std::string_view acceptText,
                                 std::function<void()> acceptAction,
                                 DialogBoxExtra extra = DialogBoxExtra::None, int value = 0);
};

}  // namespace game
