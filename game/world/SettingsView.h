#pragma once
// The settings screen of the world and fight scenes: signing in to and out of the platform's game
// services (which switches the cloud copy of the save on or off), the language picker of the 24
// languages in their own names, the music and sound-effect switches, the version and a short
// player id, the credits, the community links and quitting. The restore-purchases button is
// always hidden. Every sign-in status event is answered while the view exists, whether this view
// asked for it or not.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/common/LocalizationManager.h"
#include "game/views/View.h"
#include "platform/cloud/GameServices.h"
#include "platform/common/Subscription.h"

namespace game {

// One entry of the language picker: its language's own name.
class LanguageSettingsButton : public engine::Component {
public:
    LanguageGame languageGame = LanguageGame::English;
    engine::Ref<engine::Label> label;

    void OnEnable() override;
};

class SettingsView : public View {
public:
    static constexpr std::size_t kShortIdLength = 6;

    engine::Ref<engine::Label> signInLabel;
    engine::Ref<engine::Label> currentLangauge;
    engine::Ref<engine::Label> versionLabel;
    engine::Ref<engine::Label> languageHeader;
    engine::Ref<engine::Label> idLabel;
    engine::Ref<engine::GameObject> credits;
    engine::Ref<engine::GameObject> pickLanguage;
    engine::Ref<engine::Toggle> worldSoundToggle;
    engine::Ref<engine::Toggle> battleSoundToggle;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> cloudSaveButton;
    engine::Ref<engine::GameObject> cloudSaveHeader;
    engine::Ref<engine::GameObject> restorePurchases;
    std::vector<engine::Ref<LanguageSettingsButton>> languageButtons;

    // Ends the application (the quit question's yes); the engine's quit unless a test sets it.
    static inline std::function<void()> QuitApplication;

    // The view under the manager's object, hidden until opened.
    static SettingsView* Create(engine::GameObject& manager);

    // Answers the game services' sign-in status events until the view is destroyed.
    void ListenToSignInStatus();
    void OnDestroy() override;
    void OnOpenView() override;

    void OnPressSignIn();
    void OnPressShowLanguage();
    void OnPressClosePickLanguage();
    void OnChangeLanguage(LanguageGame language);
    void OnToggleAmbientSound();
    void OnToggleSFX();
    void OnPressShowCredits();
    void OnPressCloseCredits();
    void OnPressFB();
    void OnPressX();
    void OnPressDiscord();
    void OnPressExitGame();
    void OnPressRestorePurchases();
    // Asks the game services to sign in; the answer comes as a status event.
    void TrySignIn();

    void SetSignInButton();
    void SetLanguageNameLabel();
    void SetLanguageHeader();
    void OnAuthStatusChange(const platform::SignInEvent& event);
    void OnHasCheckedForCloudSave();

    // The first six characters of the id (all of a shorter one).
    static std::string ShortId(const std::string& playerId);
    // Escape closes an open picker or credits panel first.
    bool OnFocusEscape() override;

private:
    platform::Subscription signInStatus_;
};

}  // namespace game
