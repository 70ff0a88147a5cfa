/*
 * Runs two talks that each end a run: one where the player picks one of four answers, and one that
 * asks for a rating. Meeting the trigger sets a flag, stops the hero and leads to the fight
 * dialogue, at once for the rating and after a camera move for the other. The answer callbacks
 * store what was chosen and finish in EndTheRun, which closes the dialogue before it opens the
 * fight-done view. Flags in each stop keep a repeated trigger or a repeated last answer from
 * ending the run twice.
 */
#include "game/levels/ClosingLocations.h"

#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/FightCamera.h"
#include "game/battle/Battlefield.h"
#include "game/levels/FightDialogue.h"
#include "game/hero/Party.h"
#include "game/levels/StopHelpers.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

void HeroIdles() {
    Being* hero = battlefx::Hero();
    if (hero != nullptr && hero->beingAnimationController != nullptr) hero->beingAnimationController->PlayIdleAnimation();
}

void HaltHero() {
    if (Battlefield* fight = Battlefield::Instance()) fight->IsStoppedAtLocation = true;
    HeroIdles();
}

// A missing view manager and a view of another type both come back as null, so callers must check
// before they use the dialogue.
FightDialogue* OpenDialogue() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views != nullptr ? dynamic_cast<FightDialogue*>(views->OpenView(ViewType::DialogueInFight)) : nullptr;
}

// Closes the dialogue and hands the run over to the fight-done view.
void EndTheRun() {
    // The two singletons are checked separately, so the fight-done view still opens when there is
    // no view manager.
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->CloseView(ViewType::DialogueInFight);
    if (Battlefield* fight = Battlefield::Instance()) fight->OpenFightDoneView();
}

}  // namespace

// ---- FinishGameLocation ----

FinishGameLocation::FinishGameLocation() {
    // Invoke finds these methods by name, so the strings must match those in
    // TriggerOnCharacterEnterBehaviour exactly.
    RegisterMethod("InteractWithLocation", [this] { InteractWithLocation(); });
    RegisterMethod("ActivateCamera", [this] { ActivateCamera(); });
}

void FinishGameLocation::Init() {
    if (BeingAnimationController* figure = astrum.Get()) figure->PlayIdleAnimation();
}

void FinishGameLocation::TriggerOnCharacterEnterBehaviour() {
    // The trigger may be met again; the dialogue runs once.
    if (arrived) return;
    arrived = true;
    if (Battlefield* fight = Battlefield::Instance()) fight->IsStoppedAtLocation = true;
    if (TemporaryCameraTarget* target = tempTarget.Get()) {
        target->transform().SetPosition(kCameraStart);
        target->SlowlyMove(transform().position().x, true, kCameraStep);
    }
    HeroIdles();
    // The delays set the order, not the lines: ActivateCamera is due at 1.0 and the dialogue at
    // 2.0, so the camera switches before the talk begins.
    Invoke("InteractWithLocation", 2.0f);
    Invoke("ActivateCamera", 1.0f);
}

void FinishGameLocation::ActivateCamera() {
    if (TemporaryCameraTarget* target = tempTarget.Get()) target->ActivateCameraOnThis();
}

void FinishGameLocation::InteractWithLocation() {
    FightDialogue* dialogue = OpenDialogue();
    text = stops::T("Dialog.Astrum1");
    text2 = stops::T("Dialog.Astrum2");
    fevertext = stops::T("Dialog.Astrum3");
    astrumName = stops::T("Dialog.Name.Astrum");
    if (dialogue == nullptr) return;
    // Hard mode gets a single page whose one button leads straight to Done, so no choice is
    // stored.
    if (Party::Instance().GetCurrentHardMode(LocationID::None) == 1) {
        dialogue->SetView(astrumName, astrum.Get(), [this] { Done(); }, nullptr, nullptr, nullptr, fevertext,
                          stops::T("General.OkCapital"), "", "", "", nullptr);
        return;
    }
    dialogue->SetView(astrumName, astrum.Get(), [this] { Choose1(); }, [this] { Choose2(); }, [this] { Choose3(); },
                      [this] { Choose4(); }, text, stops::T("Dialog.RulesAnswer1"), stops::T("Dialog.RulesAnswer2"),
                      stops::T("Dialog.RulesAnswer3"), stops::T("Dialog.RulesAnswer4"), nullptr);
}

// ruler must be 1 to 4, as nothing checks it here: Choose3 passes 3, which reads kRulers[2],
// ChooseRuler3.
void FinishGameLocation::Choose(int ruler) {
    static constexpr InGameChoices kRulers[] = {InGameChoices::ChooseRuler1, InGameChoices::ChooseRuler2,
                                                InGameChoices::ChooseRuler3, InGameChoices::ChooseRuler4};
    Party::Instance().AddInGameChoices(kRulers[ruler - 1]);
    ShowPart2();
}

void FinishGameLocation::ShowPart2() {
    FightDialogue* dialogue = OpenDialogue();
    if (dialogue == nullptr) return;
    dialogue->SetView(astrumName, astrum.Get(), [this] { Done(); }, nullptr, nullptr, nullptr, text2,
                      stops::T("General.OkCapital"), "", "", "", nullptr);
}

void FinishGameLocation::Done() {
    if (done) return;
    done = true;
    EndTheRun();
}

// ---- RateLocation ----

void RateLocation::Init() {
    if (BeingAnimationController* figure = controller.Get()) figure->PlayIdleAnimation();
}

void RateLocation::TriggerOnCharacterEnterBehaviour() {
    if (arrived) return;
    arrived = true;
    HaltHero();
    InteractWithLocation();
}

void RateLocation::InteractWithLocation() {
    FightDialogue* dialogue = OpenDialogue();
    text = stops::T("Dialog.Rate");
    if (dialogue == nullptr) return;
    dialogue->SetView(kSpeaker, controller.Get(), [this] { ChooseRate(); }, [this] { ChooseNotRate(); }, nullptr,
                      nullptr, text, stops::T("General.Sure"), stops::T("General.No"), "", "", nullptr);
}

void RateLocation::ChooseRate() {
    // One answer per request: a second press in the same moment must not ask again.
    if (answered) return;
    answered = true;
    Party::Instance().AddInGameChoices(InGameChoices::DidRateFirstTime);
    if (Battlefield* fight = Battlefield::Instance()) fight->AskForRating();
    Done();
}

// Refusing stores nothing in the profile; only ChooseRate adds DidRateFirstTime.
void RateLocation::ChooseNotRate() {
    if (answered) return;
    answered = true;
    Done();
}

// Has no guard of its own: both callers set answered first, and a direct call would end the run
// again.
void RateLocation::Done() { EndTheRun(); }

}  // namespace game
