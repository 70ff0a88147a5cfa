/*
 * Builds the settings screen once and refreshes its changeable parts each time it opens. Create
 * lays out the panel, the language picker, the credits and the loading cover, and binds each
 * button to a method of the view; OnOpenView then fills in the texts and switch states that depend
 * on the current settings. Changing the language or a sound switch takes effect at once through
 * the localization and sound settings. Signing in is asynchronous: a confirmed dialog raises the
 * cover and calls the game services, and the answer arrives as a status event that updates the
 * button and, after the cloud save check, lowers the cover.
 */
#include "game/world/SettingsView.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundSettings.h"
#include "game/common/StartupFlags.h"
#include "game/common/TextExtensions.h"
#include "game/hero/CloudManager.h"
#include "game/hero/Party.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/UiStyle.h"
#include "game/world/WorldHUD.h"
#include "platform/device/Device.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Adds the click sound and binds the press to the view. The listener keeps a Ref, so a press that
// outlives the view is dropped and does not reach a destroyed object.
template <class F>
void OnClick(engine::Button& button, SettingsView& view, F press) {
    button.gameObject().AddComponent<ButtonClickSound>();
    engine::Ref<SettingsView> ref(&view);
    button.onClick.AddListener([ref, press] {
        if (SettingsView* v = ref.Get()) press(*v);
    });
}

// A text button already bound through OnClick, so each button made here has the sound and the
// lifetime check.
engine::Button* Button(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 size,
                       engine::Vec2 at, UiStyle::ButtonKind kind, SettingsView& view,
                       std::function<void(SettingsView&)> press) {
    engine::Button* button = UiStyle::TextButton(parent, name, text, size, at, kind);
    OnClick(*button, view, std::move(press));
    return button;
}

// A switch with its caption: a dark box with a green check while on.
engine::Toggle* Switch(engine::GameObject& parent, const std::string& name, const std::string& caption, engine::Vec2 at,
                       SettingsView& view, void (SettingsView::*changed)()) {
    engine::RectTransform* row = UiStyle::Rect(parent, name, {300.0f, 64.0f}, at);
    engine::Image* box = UiStyle::Panel(row->gameObject(), "Box", {56.0f, 56.0f}, {-110.0f, 0.0f}, UiStyle::kButtonSprite);
    box->SetColor(UiStyle::ButtonColor(UiStyle::ButtonKind::Neutral));
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    engine::Image* check = UiStyle::Icon(box->gameObject(), "Check", "Icon/check", {44.0f, 44.0f});
    // The check lies on top of the box, which carries the toggle, and must not take the click away
    // from it.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    engine::Label* label = UiStyle::Body(row->gameObject(), "Caption", caption, {210.0f, 56.0f}, {45.0f, 0.0f});
    label->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
    engine::Ref<SettingsView> ref(&view);
    // The new value is ignored here; the handler reads the state back from the view's own toggle.
    // The view must therefore have stored the toggle before the first change is reported.
    toggle->onValueChanged.AddListener([ref, changed](bool) {
        if (SettingsView* v = ref.Get()) (v->*changed)();
    });
    return toggle;
}

// A panel over the view with its own close button (the picker, the credits).
engine::GameObject& Overlay(engine::GameObject& root, const std::string& name, engine::Vec2 size, SettingsView& view,
                            void (SettingsView::*close)()) {
    // The cover fills the view and holds the panel, and it is the cover that is shown and hidden.
    // The function returns the panel so that the caller can fill it; the caller gets the cover
    // back as the panel's parent.
    engine::RectTransform* cover = UiStyle::Fill(root, name);
    UiStyle::Backdrop(cover->gameObject());
    engine::Image* panel = UiStyle::Panel(cover->gameObject(), "Panel", size);
    OnClick(*UiStyle::CloseButton(panel->gameObject()), view, [close](SettingsView& v) { (v.*close)(); });
    // Hidden before the caller adds content, so that the content is first enabled when the overlay
    // is opened.
    cover->gameObject().SetActive(false);
    return panel->gameObject();
}

}  // namespace

// Writes the name each time the entry is enabled, which happens whenever the picker opens. Create
// sets the language and the label while the picker is still hidden, so both are in place by then.
void LanguageSettingsButton::OnEnable() {
    if (engine::Label* text = label.Get()) text->SetText(LocalizationManager::GetTranslatedLanguageName(languageGame));
}

SettingsView* SettingsView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<SettingsView>(manager, "SettingsView", ViewType::Settings);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", {900.0f, 640.0f})->gameObject();
    UiStyle::Title(panel, "Title", Tr("Settings.Title"), {0.0f, 270.0f});
    OnClick(*UiStyle::CloseButton(panel), *view, [](SettingsView& v) { v.CloseView(); });

    // The cloud save: its header and the sign-in button.
    engine::Label* cloudHeader = UiStyle::Body(panel, "CloudSaveHeader", Tr("Settings.CloudSave"), {380.0f, 50.0f}, {-210.0f, 190.0f});
    // The header and the button are kept as objects because offline mode hides both of them
    // completely.
    view->cloudSaveHeader = &cloudHeader->gameObject();
    engine::Button* signIn = Button(panel, "SignInButton", Tr("Settings.SignIn"), {340.0f, 70.0f}, {210.0f, 190.0f},
                                    UiStyle::ButtonKind::Accept, *view, [](SettingsView& v) { v.OnPressSignIn(); });
    view->cloudSaveButton = &signIn->gameObject();
    view->signInLabel = UiStyle::ButtonLabel(*signIn);

    // The language: its header and a button with the current language's own name.
    view->languageHeader = UiStyle::Body(panel, "LanguageHeader", "Language", {380.0f, 50.0f}, {-210.0f, 105.0f});
    // Made without text; SetLanguageNameLabel writes the name when the view opens and after each
    // change of language.
    engine::Button* language = Button(panel, "LanguageButton", "", {340.0f, 70.0f}, {210.0f, 105.0f},
                                      UiStyle::ButtonKind::Neutral, *view, [](SettingsView& v) { v.OnPressShowLanguage(); });
    view->currentLangauge = UiStyle::ButtonLabel(*language);

    // Neither switch gets its state here. OnOpenView sets both from the sound settings, so they
    // also follow a change made elsewhere between two openings.
    view->worldSoundToggle = Switch(panel, "MusicSwitch", Tr("Settings.Music"), {-210.0f, 20.0f}, *view,
                                    &SettingsView::OnToggleAmbientSound);
    view->battleSoundToggle = Switch(panel, "SoundSwitch", Tr("Settings.Sound"), {210.0f, 20.0f}, *view,
                                     &SettingsView::OnToggleSFX);

    Button(panel, "CreditsButton", Tr("Settings.Credits"), {260.0f, 64.0f}, {-280.0f, -75.0f}, UiStyle::ButtonKind::Neutral,
           *view, [](SettingsView& v) { v.OnPressShowCredits(); });
    engine::Button* restore = Button(panel, "RestorePurchasesButton", Tr("Settings.RestorePurchases"), {260.0f, 64.0f},
                                     {0.0f, -75.0f}, UiStyle::ButtonKind::Neutral, *view,
                                     [](SettingsView& v) { v.OnPressRestorePurchases(); });
    view->restorePurchases = &restore->gameObject();
    Button(panel, "ExitButton", Tr("Settings.ExitGame"), {260.0f, 64.0f}, {280.0f, -75.0f}, UiStyle::ButtonKind::Decline,
           *view, [](SettingsView& v) { v.OnPressExitGame(); });

    // The community pages.
    Button(panel, "FacebookButton", Tr("Settings.Community"), {260.0f, 64.0f}, {-280.0f, -160.0f},
           UiStyle::ButtonKind::Neutral, *view, [](SettingsView& v) { v.OnPressFB(); });
    Button(panel, "XButton", "X", {260.0f, 64.0f}, {0.0f, -160.0f}, UiStyle::ButtonKind::Neutral, *view,
           [](SettingsView& v) { v.OnPressX(); });
    Button(panel, "DiscordButton", Tr("Settings.Discord"), {260.0f, 64.0f}, {280.0f, -160.0f},
           UiStyle::ButtonKind::Neutral, *view, [](SettingsView& v) { v.OnPressDiscord(); });

    view->versionLabel = UiStyle::Body(panel, "VersionLabel", "", {400.0f, 40.0f}, {-210.0f, -250.0f});
    view->idLabel = UiStyle::Body(panel, "IdLabel", "", {400.0f, 40.0f}, {210.0f, -250.0f});
    view->versionLabel->SetFontSize(UiStyle::kSmallSize);
    view->idLabel->SetFontSize(UiStyle::kSmallSize);

    // The picker: the 24 languages in four columns.
    engine::GameObject& picker =
        Overlay(root, "PickLanguage", {1000.0f, 600.0f}, *view, &SettingsView::OnPressClosePickLanguage);
    UiStyle::Title(picker, "Title", "Language", {0.0f, 250.0f});
    int index = 0;
    for (LanguageGame language : engine::EnumValues<LanguageGame>()) {
        // The entries fill row by row in enum order. Index 5 is column 1, row 1 and lands at
        // (-115, 96); index 23, the last of 24, is column 3, row 5 at (345, -200). A seventh row
        // would need more room below.
        const int column = index % 4, row = index / 4;
        const engine::Vec2 at{-345.0f + 230.0f * static_cast<float>(column), 170.0f - 74.0f * static_cast<float>(row)};
        // The language is captured by value, so each entry keeps its own and not the last one of
        // the loop.
        engine::Button* entry = Button(picker, "Language_" + std::string(engine::EnumName(language)), "", {215.0f, 62.0f},
                                       at, UiStyle::ButtonKind::Neutral, *view,
                                       [language](SettingsView& v) { v.OnChangeLanguage(language); });
        auto* button = entry->gameObject().AddComponent<LanguageSettingsButton>();
        button->languageGame = language;
        button->label = UiStyle::ButtonLabel(*entry);
        view->languageButtons.emplace_back(button);
        ++index;
    }
    // The parent of the returned panel is the full-screen cover, which is what opening and closing
    // must switch.
    view->pickLanguage = picker.transform().parentObject();

    engine::GameObject& creditsPanel = Overlay(root, "Credits", {820.0f, 560.0f}, *view, &SettingsView::OnPressCloseCredits);
    UiStyle::Title(creditsPanel, "Title", Tr("Settings.Credits"), {0.0f, 220.0f});
    UiStyle::Body(creditsPanel, "Text", Tr("Settings.CreditsText"), {740.0f, 400.0f}, {0.0f, -30.0f});
    view->credits = creditsPanel.transform().parentObject();

    // Covers the view while the game services answer a sign-in.
    engine::RectTransform* loading = UiStyle::Fill(root, "LoadingScreen");
    UiStyle::Backdrop(loading->gameObject());
    UiStyle::Title(loading->gameObject(), "Text", Tr("Settings.SigningIn"), {0.0f, 0.0f});
    loading->gameObject().SetActive(false);
    view->LoadingScreen = &loading->gameObject();
    // From its making on, not only once opened: a status may come before the first opening.
    view->ListenToSignInStatus();
    return view;
}

// The returned subscription is kept in signInStatus_ for as long as the view lives. The listener
// also goes through a Ref, so an event already on its way when the view is destroyed finds nothing
// to call.
void SettingsView::ListenToSignInStatus() {
    engine::Ref<SettingsView> self(this);
    signInStatus_ = platform::GameServices::Get().OnSignInStatusChanged([self](const platform::SignInEvent& event) {
        if (SettingsView* view = self.Get()) view->OnAuthStatusChange(event);
    });
}

// Ends the subscription together with the view, because the game services outlive it.
void SettingsView::OnDestroy() { signInStatus_.Reset(); }

void SettingsView::OnOpenView() {
    SetSignInButton();
    SetLanguageNameLabel();
    if (engine::Label* label = versionLabel.Get()) label->SetText(platform::Device::ApplicationVersion());
    // The settings store muted and the switch shows audible, hence the negation. Setting the value
    // without notifying matters: otherwise opening the view would run the toggle handlers and
    // write the sound settings again.
    if (engine::Toggle* toggle = worldSoundToggle.Get()) toggle->SetIsOnWithoutNotify(!SoundSettings::IsAmbientMuted);
    if (engine::Toggle* toggle = battleSoundToggle.Get()) toggle->SetIsOnWithoutNotify(!SoundSettings::IsSFXMuted);
    if (engine::Label* label = idLabel.Get()) label->SetText(ShortId(Party::Instance().GetPvPPlayerId()));
    // Signing in makes no sense without a connection, so the whole cloud save row goes. Nothing
    // here switches it on again, as the flag is taken to hold for the whole run.
    if (StartupFlags::OfflineMode) {
        if (engine::GameObject* button = cloudSaveButton.Get()) button->SetActive(false);
        if (engine::GameObject* header = cloudSaveHeader.Get()) header->SetActive(false);
    }
    SetLanguageHeader();
    // Switched off at each opening, whatever state Create left it in.
    if (engine::GameObject* restore = restorePurchases.Get()) restore->SetActive(false);
}

// An id shorter than the limit is shown whole, and an empty one gives an empty label.
std::string SettingsView::ShortId(const std::string& playerId) {
    return playerId.substr(0, std::min(kShortIdLength, playerId.size()));
}

// The label names what a press will do, not the present state: signed in shows the sign-out text.
// It is translated on each call, so it also has to be renewed after a change of language.
void SettingsView::SetSignInButton() {
    if (engine::Label* label = signInLabel.Get())
        label->SetText(Tr(platform::GameServices::Get().IsSignedIn() ? "Settings.SignOut" : "Settings.SignIn"));
}

void SettingsView::SetLanguageNameLabel() {
    if (engine::Label* label = currentLangauge.Get())
        label->SetText(LocalizationManager::GetTranslatedLanguageName(LocalizationManager::Instance().ChoosenLanguage));
}

// In any language but English the translated word follows the English one, so the row can be
// recognised even by someone who cannot read the chosen language. For English the pair would be
// the same word twice.
void SettingsView::SetLanguageHeader() {
    engine::Label* label = languageHeader.Get();
    if (!label) return;
    if (LocalizationManager::Instance().ChoosenLanguage == LanguageGame::English) {
        label->SetText("Language");
    } else {
        label->SetText("Language/" + Tr("Settings.Language"));
    }
}

void SettingsView::OnToggleAmbientSound() {
    const engine::Toggle* toggle = worldSoundToggle.Get();
    // Passes the opposite of the switch, matching the negation in OnOpenView: on gives false, off
    // gives true. A missing toggle also gives false.
    SoundSettings::ToogleAmbientSound(toggle && !toggle->isOn());
}

void SettingsView::OnToggleSFX() {
    const engine::Toggle* toggle = battleSoundToggle.Get();
    SoundSettings::ToogleSFX(toggle && !toggle->isOn());
}

void SettingsView::OnPressShowLanguage() {
    if (engine::GameObject* picker = pickLanguage.Get()) picker->SetActive(true);
}

void SettingsView::OnPressClosePickLanguage() {
    if (engine::GameObject* picker = pickLanguage.Get()) picker->SetActive(false);
    // The picker may close because a language was chosen, and the sign-in text must then appear in
    // the new one.
    SetSignInButton();
}

void SettingsView::OnChangeLanguage(LanguageGame language) {
    // Comes first, because the three calls below read the chosen language or translate with it. In
    // another order they would write the old language's texts.
    LocalizationManager::Instance().SetLanguage(language);
    OnPressClosePickLanguage();
    SetLanguageNameLabel();
    SetLanguageHeader();
}

void SettingsView::OnPressShowCredits() {
    if (engine::GameObject* panel = credits.Get()) panel->SetActive(true);
}

void SettingsView::OnPressCloseCredits() {
    if (engine::GameObject* panel = credits.Get()) panel->SetActive(false);
}

void SettingsView::OnPressFB() { ReviewHelper::OpenFBPage(); }
void SettingsView::OnPressX() { ReviewHelper::OpenXPage(); }
void SettingsView::OnPressDiscord() { ReviewHelper::OpenDiscordPage(); }

void SettingsView::OnPressExitGame() {
    // Only Yes has an action. The lambda captures nothing, so it does not depend on the view still
    // being there when the answer comes.
    DialogBoxHelper::CreateYesNoDialog(Tr("Settings.ExitGameQuestion"), Tr("General.Yes"), Tr("General.No"), [] {
        // If QuitApplication is set, it replaces the engine's own quit and has to end the program
        // itself.
        if (QuitApplication) {
            QuitApplication();
        } else {
            engine::Application::Quit(0);
        }
    }, nullptr);
}

void SettingsView::OnPressRestorePurchases() { IAPManager::Instance().RestorePurchases(); }

// A press signs out or in depending on the present state, and both ways ask first. Signing out
// needs only the game services, while signing in goes back through the view to raise the loading
// cover, so only that answer carries a Ref.
void SettingsView::OnPressSignIn() {
    engine::Ref<SettingsView> self(this);
    if (platform::GameServices::Get().IsSignedIn()) {
        DialogBoxHelper::CreateYesNoDialog(Tr("Settings.SignOutAndDeactivate"), Tr("General.Yes"), Tr("General.No"),
                                           [] { platform::GameServices::Get().SignOut(); }, nullptr);
    } else {
        DialogBoxHelper::CreateYesNoDialog(Tr("Settings.SignInAndActivate"), Tr("General.Yes"), Tr("General.No"),
                                           [self] {
                                               if (SettingsView* view = self.Get()) view->TrySignIn();
                                           },
                                           nullptr);
    }
    // Shows the state as it is now. The change that follows a confirmed dialog reaches the label
    // later, through OnAuthStatusChange.
    SetSignInButton();
}

void SettingsView::TrySignIn() {
    // The cover goes up before the request. If the services answered within SignIn, the event
    // would lower a cover not yet raised, and it would then stay up.
    if (engine::GameObject* cover = LoadingScreen.Get()) cover->SetActive(true);
    platform::GameServices::Get().SignIn();
}

// Runs for each status event, also for those the view did not ask for, such as one that comes
// before the first opening. A failure or a sign-out lowers the cover and turns off signing in at
// startup; a success leaves the cover up until the cloud save check has answered.
void SettingsView::OnAuthStatusChange(const platform::SignInEvent& event) {
    CloudManager& cloud = CloudManager::Instance();
    // Captures this directly, which is fine because it is called only while this method runs and
    // is not stored.
    const auto hideLoading = [this] {
        if (engine::GameObject* cover = LoadingScreen.Get()) cover->SetActive(false);
    };
    if (event.status == platform::SignInStatus::Failed) {
        hideLoading();
        cloud.SetAuthenticateAtStartUp(false);
        SetSignInButton();
        engine::Log::Info("Failed login with error : " + event.error);
        return;
    }
    if (event.status == platform::SignInStatus::SignedIn) {
        engine::Ref<SettingsView> self(this);
        // The answer may come after the view has been destroyed, so the callback checks the Ref
        // before it touches the cover.
        cloud.CheckHasCloudSave([self] {
            if (SettingsView* view = self.Get()) view->OnHasCheckedForCloudSave();
        });
    } else {
        hideLoading();
        cloud.SetAuthenticateAtStartUp(false);
    }
    SetSignInButton();
}

void SettingsView::OnHasCheckedForCloudSave() {
    // Lowers the cover whatever the check found, as the callback brings no result with it.
    if (engine::GameObject* cover = LoadingScreen.Get()) cover->SetActive(false);
}

bool SettingsView::OnFocusEscape() {
    // Closes one overlay per press and reports the press as used, so the view itself stays open.
    // The picker is hidden directly and not through OnPressClosePickLanguage, since escaping
    // changes no language and leaves no text to renew. With neither overlay open, the base view
    // decides.
    for (const auto* panel : {&pickLanguage, &credits}) {
        if (engine::GameObject* open = panel->Get(); open && open->activeSelf()) {
            open->SetActive(false);
            return true;
        }
    }
    return View::OnFocusEscape();
}

}  // namespace game
