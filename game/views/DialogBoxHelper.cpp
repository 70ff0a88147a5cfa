/*
 * Builds message boxes from ready texts. The preset boxes go through OkBox or CreateYesNoDialog,
 * and these reach CreateView, which opens the scene's box and returns it to be filled. Texts
 * travel as string views and actions are moved along, so nothing is stored here; the box holds the
 * result. When no box can be opened, nothing is filled and neither action runs.
 */
#include "game/views/DialogBoxHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/LocalizationManager.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

void OkBox(std::string_view text, std::function<void()> action = nullptr,
           DialogBoxExtra extra = DialogBoxExtra::None) {
    // The translated OK text is a temporary that lives only until this call returns, so whatever
    // fills the box must use the string view at once and not keep it.
    DialogBoxHelper::CreateOkDialogue(text, T("General.OkCapital"), std::move(action), extra, 0);
}

}  // namespace

DialogBoxView* DialogBoxHelper::CreateView() {
    auto* manager = ViewManagerWorld::Instance();
    // Looked up before opening, so a scene without the box ends in a warning instead of an attempt
    // to open it.
    if (!manager || !manager->GetView<DialogBoxView>(ViewType::DialogBox)) {
        engine::Log::Warning("No message box in this scene");
        return nullptr;
    }
    // Null as well when the opened view is no DialogBoxView, which is why callers test the result.
    return dynamic_cast<DialogBoxView*>(manager->OpenView(ViewType::DialogBox, nullptr));
}

void DialogBoxHelper::CreateNotEnoughGoldDialog() {
    OkBox(T("General.NotEnoughGold"), nullptr, DialogBoxExtra::StoreButton);
}

void DialogBoxHelper::CreateNotEnoughRubysDialog() {
    OkBox(T("General.NotEnoughRubies"), nullptr, DialogBoxExtra::StoreButton);
}

void DialogBoxHelper::CreateEquipItemDialog(std::function<void()> equipAction,
                                            std::function<void()> declineEquip) {
    CreateYesNoDialog(T("Inventory.EquipItem"), T("General.Yes"), T("General.No"), std::move(equipAction),
                      std::move(declineEquip));
}

void DialogBoxHelper::CreateNoInternetPopup() {
    OkBox(T("General.InternetNeeded"));
}

void DialogBoxHelper::CreateNoCloudSpaceIOS() {
    OkBox("No space for Cloud Save.");
}

void DialogBoxHelper::CreatePvPNotAvailable() {
    OkBox("PvP is currently not available");
}

void DialogBoxHelper::CreateInventoryFull() {
    OkBox(T("Inventory.Full"));
}

void DialogBoxHelper::CreateCouldNotConnectToInternet() {
    // Worth a line in the log: a headless run shows why the player saw this box.
    engine::Log::Info("Could not connect to the internet");
    // The empty action acts like none: the box just closes.
    OkBox(T("General.CouldNotConnect") + "\n\n" + T("General.FeaturesNotAvailable"), [] {});
}

void DialogBoxHelper::CreateYesNoDialog(std::string_view text, std::string_view acceptText,
                                        std::string_view declineText, std::function<void()> acceptAction,
                                        std::function<void()> declineAction) {
    if (auto* box = CreateView()) {
        box->SetYesNoDialog(text, acceptText, declineText, std::move(acceptAction), std::move(declineAction));
    }
}

void DialogBoxHelper::CreateOkDialogue(std::string_view text, std::string_view acceptText,
                                       std::function<void()> acceptAction, DialogBoxExtra extra, int value) {
    if (auto* box = CreateView())
        box->SetAcceptDialog(text, acceptText, std::move(acceptAction), extra, value);
}

}  // namespace game
