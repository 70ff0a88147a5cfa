/*
 * Builds the message box and drives it. Create lays out both button rows at the same height, and a
 * Set call then shows one row, fills the texts and stores the actions; a press or Escape runs the
 * stored action through PressAndClose. Both the OK and the Yes button run AcceptAction, so the
 * accept side works alike in both kinds of box. fillCount_ links filling and closing: it lets a
 * press notice that its own action has put a new message in the box.
 */
#include "game/views/DialogBoxView.h"

#include <string>

#include "engine/core/World.h"
#include "game/common/TextExtensions.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

constexpr engine::Vec2 kPanelSize{760.0f, 400.0f};
constexpr float kButtonRowY = -130.0f;
constexpr engine::Vec2 kButtonSize{280.0f, 88.0f};
constexpr engine::Color kPunishmentRed{1.0f, 0.0f, 0.0f, 1.0f};

void SetText(engine::Label* label, std::string_view text) {
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

}  // namespace

DialogBoxView* DialogBoxView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    auto* box = UiStyle::CreateView<DialogBoxView>(manager, "DialogBoxView", ViewType::DialogBox);
    engine::GameObject& root = box->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();

    box->mainText = UiStyle::Body(panel, "MainText", "", {680.0f, 190.0f}, {0.0f, 75.0f});

    engine::GameObject& trophies =
        UiStyle::Rect(panel, "PvPPunishment", {260.0f, 70.0f}, {0.0f, -40.0f})->gameObject();
    UiStyle::Icon(trophies, "Trophy", "Icon/trophy", {60.0f, 60.0f}, {-60.0f, 0.0f});
    box->pvpLabel = UiStyle::Title(trophies, "Value", "", {40.0f, 0.0f}, {150.0f, 60.0f});
    box->pvpLabel->SetColor(engine::Color::White());
    box->pvpPunishment = &trophies;

    engine::GameObject& ok =
        UiStyle::Rect(panel, "OkButtons", {kPanelSize.x, 100.0f}, {0.0f, kButtonRowY})->gameObject();
    box->OkButton = UiStyle::TextButton(ok, "OkButton", "", kButtonSize, {}, UiStyle::ButtonKind::Accept);
    box->OkButtons = &ok;

    engine::GameObject& yesNo =
        UiStyle::Rect(panel, "YesNoButtons", {kPanelSize.x, 100.0f}, {0.0f, kButtonRowY})->gameObject();
    box->YesButton = UiStyle::TextButton(yesNo, "YesButton", "", {260.0f, 88.0f}, {-150.0f, 0.0f},
                                         UiStyle::ButtonKind::Accept);
    box->NoButton = UiStyle::TextButton(yesNo, "NoButton", "", {260.0f, 88.0f}, {150.0f, 0.0f},
                                        UiStyle::ButtonKind::Decline);
    box->YesNoButtons = &yesNo;

    engine::Button* store = UiStyle::IconButton(panel, "SendToStoreButton", "Icon/ruby", {96.0f, 88.0f},
                                                {250.0f, kButtonRowY}, UiStyle::ButtonKind::Neutral);
    box->sendToStoreButton = &store->gameObject();

    // The buttons live inside the box, so they may hold it directly.
    box->OkButton->onClick.AddListener([box] { box->OnPressOK(); });
    box->YesButton->onClick.AddListener([box] { box->OnPressYes(); });
    box->NoButton->onClick.AddListener([box] { box->OnPressNo(); });
    store->onClick.AddListener([box] { box->OnPressToStore(); });

    // The OK row is left active, so before the first fill the box counts as a one-button box.
    yesNo.SetActive(false);
    store->gameObject().SetActive(false);
    trophies.SetActive(false);
    return box;
}

void DialogBoxView::SetAcceptDialog(std::string_view text, std::string_view acceptText,
                                    std::function<void()> acceptAction, DialogBoxExtra extra, int value) {
    // An earlier DeclineAction stays stored, but with this row hidden neither the No button nor
    // Escape leads to it.
    if (YesNoButtons) YesNoButtons->SetActive(false);
    if (OkButtons) OkButtons->SetActive(true);
    isInsideAnotherView = true;
    if (sendToStoreButton) sendToStoreButton->SetActive(extra == DialogBoxExtra::StoreButton);
    if (extra == DialogBoxExtra::PvPPunishment) {
        if (pvpPunishment) pvpPunishment->SetActive(true);
        if (pvpLabel) {
            SetText(pvpLabel, std::to_string(value));
            // Set each time because the label keeps its last colour: -5 turns it red, and a later
            // 0 or 12 must turn it white again.
            pvpLabel->SetColor(value >= 0 ? engine::Color::White() : kPunishmentRed);
        }
    } else {
        if (pvpPunishment) pvpPunishment->SetActive(false);
        SetText(pvpLabel, "");
    }
    SetAccept(text, OkButton, acceptText, std::move(acceptAction));
}

void DialogBoxView::SetYesNoDialog(std::string_view text, std::string_view acceptText,
                                   std::string_view declineText, std::function<void()> acceptAction,
                                   std::function<void()> declineAction) {
    if (YesNoButtons) YesNoButtons->SetActive(true);
    if (OkButtons) OkButtons->SetActive(false);
    // An earlier box may have left the store button or the trophy panel on, and this kind shows
    // neither.
    if (sendToStoreButton) sendToStoreButton->SetActive(false);
    if (pvpPunishment) pvpPunishment->SetActive(false);
    isInsideAnotherView = true;
    SetAccept(text, YesButton, acceptText, std::move(acceptAction));
    SetDecline(declineText, std::move(declineAction));
}

void DialogBoxView::SetAccept(std::string_view text, engine::Button* button, std::string_view acceptText,
                              std::function<void()> acceptAction) {
    // Both kinds of box pass through here once per fill, which is what lets PressAndClose rely on
    // the count.
    ++fillCount_;
    SetText(mainText, text);
    if (button) SetText(UiStyle::ButtonLabel(*button), acceptText);
    AcceptAction = std::move(acceptAction);
}

void DialogBoxView::SetDecline(std::string_view declineText, std::function<void()> declineAction) {
    if (NoButton) SetText(UiStyle::ButtonLabel(*NoButton), declineText);
    DeclineAction = std::move(declineAction);
}

bool DialogBoxView::OnFocusEscape() {
    if (!IsShowing) return false;
    if (YesNoButtons && YesNoButtons->activeSelf()) {
        OnPressNo();
    } else {
        OnPressOK();
    }
    // True even when the action has put a follow-up message in the box.
    return true;
}

void DialogBoxView::OnPressToStore() {
    CloseView();
    // Without a view manager the box simply closes.
    if (auto* manager = ViewManagerWorld::Instance()) manager->OpenView(ViewType::IAP, nullptr);
}

void DialogBoxView::PressAndClose(std::function<void()> action) {
    // Suppose the count is 3. An action that fills the box with a follow-up raises it to 4, so the
    // box stays open; an action that fills nothing, or no action, leaves 3 and the box closes.
    // Only equality is tested, so the unsigned count may wrap.
    const unsigned filledBefore = fillCount_;
    if (action) action();
    if (fillCount_ == filledBefore) CloseView(isInsideAnotherView, false);
}

}  // namespace game
