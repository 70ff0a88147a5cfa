#pragma once
// The game's language: the choice among 24 languages, kept in the preference store by value
// name, forwarded to the translation tables, and announced to listeners when it changes. Every
// text the player reads is a dotted key resolved here at display time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "game/common/Singleton.h"
#include "platform/common/Subscription.h"
#include "platform/device/Device.h"

namespace game {

#define ASHROAD_LANGUAGE_GAME_LIST(X)                                                                     \
    X(English, 0) X(Arabic) X(Czech) X(Filipino) X(French) X(German) X(Greek) X(Hindi) X(Hungarian)       \
    X(Indonesian) X(Italian) X(Japanese) X(Korean) X(Malay) X(Polish) X(Portuguese) X(Romanian) X(Russian) \
    X(SimplifiedChinese) X(Spanish) X(Thai) X(Turkish) X(Ukrainian) X(Vietnamese)
ASHROAD_ENUM(LanguageGame, int, ASHROAD_LANGUAGE_GAME_LIST)
#undef ASHROAD_LANGUAGE_GAME_LIST

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr const char* CHOOSENLANGUAGEKEY = "PreferedLanguage";
    static constexpr const char* kMissingTranslation = "ERROR TRANSLATION";

    LanguageGame ChoosenLanguage = LanguageGame::English;

    // The key's text in the current language (English where the language lacks it), with the
    // right-to-left fix. A key missing everywhere is logged and answers "ERROR TRANSLATION".
    std::string GetTranslation(std::string_view key) const;

    // Switches the tables, stores the choice, sets the Devanagari fix for Hindi only, then tells
    // every listener.
    void SetLanguage(LanguageGame language);
    bool HasPickedLanguageAtStartup() const;
    // Applies the stored choice. A stored name that is no language of the game (any more) is
    // logged and replaced by English, so the tables, the labels and the store agree again.
    void LoadPickedLoanguage();

    // Listeners run after every language change, until their subscription is dropped.
    [[nodiscard]] platform::Subscription AddListener(std::function<void()> listener);
    void RemoveListener(platform::Subscription& subscription) { subscription.Reset(); }
    std::size_t ListenerCount() const { return onChangeLanguage.Count(); }

    // The texts shown before any language is chosen, built into the game.
    static std::string GetTranslatedLanguageName(LanguageGame language);
    static std::string GetChooseLanguageString(LanguageGame language);
    static std::string GetBetaString(LanguageGame language);

    static platform::SystemLanguage GetSystemLanguage();
    // The language proposed for the device: its system language, else its culture code
    // ("fil" Filipino, "ms" or "msa" Malay), else English.
    static LanguageGame GetLanguageGameFromSystemLanguage();
    static LanguageGame GetLanguageGameFromLocale(const platform::DeviceLocale& locale);

    std::string GetNoInternetAvailable() const { return GetTranslation("General.NoInternet"); }

    // Back to the process-start language state: English, no Devanagari fix (tests). Listeners
    // stay until their subscriptions go.
    void ResetForTests();

private:
    platform::ListenerList<> onChangeLanguage;
};

}  // namespace game
