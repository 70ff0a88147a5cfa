#pragma once
// Runs once each time the world scene is entered (after the start-up, after every run, after a
// hard-mode switch): the map goes to the current area, a PvP race left unfinished is charged, and
// the start queue shows what waits for the player (an offline notice, the expansion text after the
// throne fight, the beta gift, the start-up offer, the contracts view and a cloud sign-in prompt),
// first match first. Then a building the won fight unlocked gets its red dot and the data handed
// over from the fight is cleared.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/Singleton.h"

namespace game {

class HeroFigure;

class GameInitializer : public SceneSingleton<GameInitializer> {
public:
    static constexpr double kStartUpOfferAgainMinutes = 20.0;
    static constexpr int kBetaYear = 2024;
    static constexpr float kShowRateDelay = 0.5f;

    engine::Ref<HeroFigure> characterViewer;

    GameInitializer();
    // The scene's creation: review prompt, lore, music, the map on the current area, the hero.
    void Awake() override;
    // The consent form once the first fight is won, the season-chest panel hidden, the routine.
    void Start() override;

    engine::Routine StartRoutine();
    void HandlePvPPunishment();
    void ShowStartQueue();
    void TriggerTrailOfTheKingText();
    bool ShouldShowBetaPopup() const;
    void ShowBetaPopUp();
    bool TryShowIAPStartUp();
    // The start-up offer view of the scene (either scene); false when there is nothing to offer.
    static bool OpenStartupIAP(bool openContractsAfter);
    static void TryDoMiscStartUpQueue();
    static void MiscQueue();
    static void TryTriggerSignInToCloudPopup();
    static void TrySignIn();
    static void SendToRate();
    void TriggerUnlock();
    // The beta panel's claim.
    void GiveRewards();
    void ShowRate();
    void LoadWorld();

    // The sign-in prompt's schedule over the misc-queue count: 10, then every 15th from 30.
    static bool ShouldOfferSignIn(int timesShown);
    // The beta window: this exact version, 1002 won, created in 2024 up to the given day.
    static bool IsInBetaWindow(const std::string& activeIn, const std::string& version, bool finished1002,
                               engine::DateTime serverCreateDate, int lastDay);
    // Whether the routine has run to its end (tests and the autoplay).
    bool RoutineDone() const { return routineDone_; }

private:
    bool routineDone_ = false;
};

}  // namespace game
