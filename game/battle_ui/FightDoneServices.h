#pragma once
// What the fight-done view asks of the parts of the game above it: scene loading, the start
// funnel, the purchase offers. The start-up installs them; an entry nobody answers gives the
// neutral answer and logs once.
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/Hook.h"

namespace game {

struct FightDoneServices {
    // The fight scene of the location again (a try counted, saved, loaded).
    Hook<void(LocationID location)> LoadFightScene{"FightDoneServices::LoadFightScene"};
    // Sends the start funnel's step ("ViewAfterFight", "ViewAfterFightWin") once per install.
    Hook<bool(std::string_view step)> TryTriggerStartFunnel{"FightDoneServices::TryTriggerStartFunnel", false};
    // The start-up purchase-offer pop-up; whether it opened.
    Hook<bool(bool openContractsAfter)> OpenStartupIAP{"FightDoneServices::OpenStartupIAP", false};

    static FightDoneServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
};

}  // namespace game
