#pragma once
// What the character creation and the intro ask of the parts of the game above them: the start
// funnel and the language report of the analytics. The start-up installs them; an entry nobody
// answers gives the neutral answer and logs once.
#include <string_view>

#include "game/common/Hook.h"

namespace game {

struct IntroServices {
    // Sends the start funnel's step ("StartCharacterCreate", "FinishCharacterCreate", "StartIntro",
    // "FinishIntro") once per install; whether it went out now.
    Hook<bool(std::string_view step)> TryTriggerStartFunnel{"IntroServices::TryTriggerStartFunnel", false};
    // The chosen game language and the one the device language maps to, by name ("English").
    Hook<void(std::string_view chosen, std::string_view system)> SendChoosenLanguageAnalytics{
        "IntroServices::SendChoosenLanguageAnalytics"};

    static IntroServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
};

}  // namespace game
