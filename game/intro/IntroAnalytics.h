#pragma once
// What the character creation and the intro report to the analytics, which sit above them: the
// start funnel's steps and the language the player chose. The analytics service
// (game/monetisation/AnalyticsManager) implements it and the start-up installs it; reporting before
// that fails, naming it.
#include <string_view>

#include "game/common/Installed.h"

namespace game {

class IntroAnalytics : public InstalledInterface<IntroAnalytics> {
public:
    static constexpr const char* kInterfaceName = "IntroAnalytics";
    virtual ~IntroAnalytics() = default;

    // Sends the start funnel's step ("StartCharacterCreate", "FinishCharacterCreate", "StartIntro",
    // "FinishIntro") once per install; whether it went out now.
    virtual bool TryTriggerStartFunnel(std::string_view step) = 0;
    // The chosen game language and the one the device language maps to, by name ("English").
    virtual void SendChoosenLanguageAnalytics(std::string_view languageChoosen, std::string_view systemLanguage) = 0;
};

}  // namespace game
