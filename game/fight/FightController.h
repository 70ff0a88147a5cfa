#pragma once
// The fight's composition root: the one component of the fight scene that may see every floor the
// fight is made of. It is the battle floor's Battlefield with what needs the floors above it:
// pressing on at a road stop and the run's end.
//
// A run ends once: the hero's death and the end chest may both ask for the end (a queued hit can
// still kill the hero while the chest opens), but only the first request hands over to the
// fight-done view or to PvP, and the PvP result is sent once.
#include "game/battle/Battlefield.h"

namespace game {

class FightController : public Battlefield {
public:
    // The scene's fight controller, or null outside the fight scene.
    static FightController* Instance() { return dynamic_cast<FightController*>(Battlefield::Instance()); }

    void Interact() override;
    void OnPressInteractButton() override;
    void OpenActiveChestEvent() override;

    // The fight-done view, or PvP's own end on a league level. Only the first call of a run
    // does anything; a later one is logged.
    void ShowUIWhenRunIsDone() override;
    void OpenFightDoneView() override;
    void SendPvPResult() override;
    bool IsPvPLevel() const override;
    FightLoot* Loot() override;
    void FinishActiveLevel() override;
    void UpdateScoreBoard() override;
    void StartRequestFlowForInAppReview() override;
    void AskForRating() override;

private:
    void ShowFightDoneView();
};

}  // namespace game
