/*
 * Asks for the player's PvP name and creates the PvP user with it. OK and the field's submit both
 * lead to OnPressOk, which checks the name locally and sends it to the server only if it passes.
 * From then until the reply, SetWaiting covers the view and blocks further requests. Success
 * closes the view and opens the first league fight; failure shows a dialog and leaves the view
 * open for another try.
 */
#include "game/world/CreatePvPNameView.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/pvp/ServerManager.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/UiStyle.h"
#include "game/world/LocationManager.h"
#include "game/world/WorldHUD.h"
#include "platform/namefilter/NameFilter.h"
#include "platform/namefilter/PvPNameRules.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

}  // namespace

CreatePvPNameView* CreatePvPNameView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<CreatePvPNameView>(manager, "CreatePvPNameView", ViewType::CreatePvPName);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", {760.0f, 460.0f})->gameObject();
    UiStyle::Title(panel, "Title", Tr("ChoosePvPName.Title"), {0.0f, 170.0f});
    UiStyle::Body(panel, "Text", Tr("ChoosePvPName.Text"), {680.0f, 90.0f}, {0.0f, 95.0f});
    // Handlers and server replies reach the view through a Ref, since it may be gone by the time
    // they run.
    engine::Ref<CreatePvPNameView> ref(view);
    engine::Button* close = UiStyle::CloseButton(panel);
    close->gameObject().AddComponent<ButtonClickSound>();
    close->onClick.AddListener([ref] {
        if (CreatePvPNameView* v = ref.Get()) v->CloseView();
    });

    // The name field: a dark box with the typed text, a grey hint while empty.
    engine::Image* box = UiStyle::Panel(panel, "Input", {520.0f, 76.0f}, {0.0f, 10.0f}, UiStyle::kButtonSprite);
    box->SetColor(engine::Color{0.16f, 0.14f, 0.19f, 1.0f});
    auto* field = box->gameObject().AddComponent<engine::InputField>();
    // 490 of the box's 520 units, so the text keeps 15 clear at each side. The hint has the same
    // size, so it stands where the typing will appear.
    engine::Label* typed = UiStyle::Body(box->gameObject(), "Text", "", {490.0f, 64.0f});
    typed->SetRichText(false);  // a name is shown as typed, never as markup
    typed->SetAutoSizing(false);
    typed->SetWordWrapping(false);
    field->SetTextComponent(typed);
    engine::Label* hint = UiStyle::Body(box->gameObject(), "Placeholder", Tr("ChoosePvPName.Placeholder"), {490.0f, 64.0f});
    hint->SetColor(engine::Color{0.6f, 0.6f, 0.6f, 1.0f});
    field->SetPlaceholder(hint);
    // The field stops at the longest length the rules allow, but OnPressOk still checks the whole
    // name.
    field->SetCharacterLimit(platform::PvPNameRules::kMaxLength);
    field->onSubmit.AddListener([ref](const std::string&) {
        if (CreatePvPNameView* v = ref.Get()) v->OnPressOk();
    });
    view->input = field;

    engine::Label* error = UiStyle::Body(panel, "ErrorMessage", "", {680.0f, 50.0f}, {0.0f, -60.0f});
    error->SetColor(UiStyle::kDeclineColor);
    view->errorMessage = error;

    engine::Button* ok = UiStyle::TextButton(panel, "OkButton", Tr("General.OkCapital"), {260.0f, 80.0f},
                                             {0.0f, -150.0f}, UiStyle::ButtonKind::Accept);
    ok->gameObject().AddComponent<ButtonClickSound>();
    ok->onClick.AddListener([ref] {
        if (CreatePvPNameView* v = ref.Get()) v->OnPressOk();
    });
    view->okButton = ok;

    engine::RectTransform* loading = UiStyle::Fill(root, "LoadingScreen");
    UiStyle::Backdrop(loading->gameObject());
    UiStyle::Title(loading->gameObject(), "Text", Tr("ChoosePvPName.Creating"), {0.0f, 0.0f});
    loading->gameObject().SetActive(false);
    view->loadingScreen = &loading->gameObject();
    return view;
}

// Clears what an earlier opening left behind. The waiting state is not reset here, so each reply
// has to end it.
void CreatePvPNameView::OnOpenView() {
    if (engine::InputField* field = input.Get()) field->SetTextWithoutNotify("");
    if (engine::Label* error = errorMessage.Get()) error->SetText("");
}

void CreatePvPNameView::SetWaiting(bool waiting) {
    waiting_ = waiting;
    if (engine::GameObject* cover = loadingScreen.Get()) cover->SetActive(waiting);
    if (engine::Button* ok = okButton.Get()) ok->SetInteractable(!waiting);
}

void CreatePvPNameView::OnPressOk() {
    // The disabled button does not stop a submit from the text field, so the flag is tested as
    // well.
    if (waiting_) return;
    const std::string name = input.Get() ? input->text() : std::string();
    engine::Label* error = errorMessage.Get();
    const auto show = [error](const std::string& text) {
        if (error) ExtensionMethods::SetTranslatedText(*error, text);
    };
    switch (platform::PvPNameRules::Check(name, platform::NameFilter::Shared())) {
        case platform::PvPNameProblem::None:
            break;
        case platform::PvPNameProblem::TooShort:
            // minLengt is one below the number told to the player: a value of 2 would show 3.
            show(engine::Format(Tr("General.MinCharacter"), minLengt + 1));
            return;
        case platform::PvPNameProblem::TooLong:
        case platform::PvPNameProblem::BadCharacter:
        case platform::PvPNameProblem::BadWord:
            // These three problems share one message, so the player is not told which rule the
            // name broke.
            show(Tr("General.NotValid"));
            return;
    }
    // Set before the request goes out. If a reply came during the call, setting it afterwards
    // would leave the view waiting for good.
    SetWaiting(true);
    engine::Ref<CreatePvPNameView> self(this);
    ServerManager::Instance().CreatePvPUser(
        name,
        [self] {
            if (CreatePvPNameView* view = self.Get()) view->OnSuccess();
        },
        [self](const std::string& message) {
            if (CreatePvPNameView* view = self.Get()) view->OnFail(message);
        });
}

// Waiting ends before the view closes; otherwise the next opening would start covered, with its
// button disabled.
void CreatePvPNameView::OnSuccess() {
    SetWaiting(false);
    CloseView();
    if (LocationManager* locations = LocationManager::Instance())
        locations->OpenStartFightView(static_cast<LocationID>(kFirstLeagueLevel));
}

// Compares the whole reply, so only exactly "501", "502" or "503" gets its own text. Anything
// else, an empty reply included, falls to the general failure.
const char* CreatePvPNameView::FailureKey(const std::string& reply) {
    if (reply == "501") return "ChoosePvPName.UsernameTaken";
    if (reply == "502") return "ChoosePvPName.UsernameNotvalid";
    if (reply == "503") return "ChoosePvPName.ServerError";
    return "ChoosePvPName.FailedToCreateUser";
}

// The cover is lifted before the dialog appears, and the typed name stays in the field so that the
// player can change it and try again.
void CreatePvPNameView::OnFail(const std::string& message) {
    SetWaiting(false);
    DialogBoxHelper::CreateOkDialogue(Tr(FailureKey(message)), Tr("General.OkCapital"), nullptr);
}

}  // namespace game
