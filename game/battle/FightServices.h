#pragma once
// What the start and the end of a run ask of parts of the game that sit above the fight or come
// with the league: the PvP race (its intro, its own end, its result and scoreboard) and the in-app
// review prompt. The start-up installs the answers; an entry nobody answers gives the neutral
// answer and logs once. They are asked only where they matter: the PvP entries on league levels
// (and for a PvP ghost reaching the hero), the review on the story level that asks for it.
#include "game/common/Hook.h"

namespace game {

struct FightServices {
    // ---- the PvP race ----
    // Sets up the race of a league level; its intro ends by clearing WaitingForPvPIntro.
    Hook<void()> InitPvp{"FightServices::InitPvp"};
    // The league level's own end, in place of the fight-done view.
    Hook<void()> DoLevelDone{"FightServices::DoLevelDone"};
    // Sends the run's PvP result (the race accepts it only while its server still does).
    Hook<void()> SendPvPResult{"FightServices::SendPvPResult"};
    // A PvP ghost reached the hero: the HUD's scoreboard is brought up to date.
    Hook<void()> UpdateScoreBoard{"FightServices::UpdateScoreBoard"};

    // ---- the review prompt ----
    Hook<void()> StartRequestFlowForInAppReview{"FightServices::StartRequestFlowForInAppReview"};

    static FightServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
};

}  // namespace game
