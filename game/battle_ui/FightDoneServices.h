#pragma once
// What the fight-done view asks of the parts of the game above it (scene loading, the start
// funnel, the purchase offers) and of the hero's battle character. The start-up installs the
// first ones; an entry nobody answers gives the neutral answer and logs once.
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/Hook.h"

namespace game {

// What the hero collected in the run, read when the fight-done view opens.
struct FightDoneRun {
    int battleGold = 0;
    int battleRuby = 0;
    // The run's rage, counted as experience.
    int rage = 0;
    int cards = 0;
    bool didBeatLevel = false;
    bool didOpenObsidianChest = false;
    // Experience bonus in percent.
    float statueXPBonus = 0.0f;
};

struct FightDoneServices {
    // The fight scene of the location again (a try counted, saved, loaded).
    Hook<void(LocationID location)> LoadFightScene{"FightDoneServices::LoadFightScene"};
    // Sends the start funnel's step ("ViewAfterFight", "ViewAfterFightWin") once per install.
    Hook<bool(std::string_view step)> TryTriggerStartFunnel{"FightDoneServices::TryTriggerStartFunnel", false};
    // The start-up purchase-offer pop-up; whether it opened.
    Hook<bool(bool openContractsAfter)> OpenStartupIAP{"FightDoneServices::OpenStartupIAP", false};

    // The hero's battle character: the run, and the three changes the view makes to it.
    Hook<FightDoneRun()> ReadHeroRun{"FightDoneServices::ReadHeroRun"};
    Hook<void()> ResetBattleCards{"FightDoneServices::ResetBattleCards"};
    Hook<void(int amount)> RemoveBattleRuby{"FightDoneServices::RemoveBattleRuby"};
    Hook<void()> ClearRage{"FightDoneServices::ClearRage"};

    static FightDoneServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
};

}  // namespace game
