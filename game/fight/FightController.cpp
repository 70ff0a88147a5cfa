#include "game/fight/FightController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleFx.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LootManager.h"
#include "game/meta/Shop.h"
#include "game/levels/StopServices.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/pvp/PvPManager.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/views/FadeInLevel.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {
constexpr float kFightDoneFadeSeconds = 1.0f;
}  // namespace

// ---- road stops and the interact button ----

void FightController::Interact() {
    if (InteractButtonAction) {
        // Taken first: the action may set the next one.
        auto action = std::move(InteractButtonAction);
        InteractButtonAction = nullptr;
        action();
        return;
    }
    if (LevelLocation* stop = activeLeveLocationEvent.Get()) {
        stop->OnPressContinue();
        return;
    }
    engine::Log::Error("No location to interact with and InteractButtonAction is null");
}

void FightController::OnPressInteractButton() {
    Interact();
    battlefx::Sound(AudioClipID::StartLevel, 0.35f);
    StopServices::Get().HideInteractButton();
}

void FightController::OpenActiveChestEvent() {
    Interact();
    StopServices::Get().HideChestButton();
}

// ---- run end ----

void FightController::ShowUIWhenRunIsDone() {
    if (runDone) {
        engine::Log::Warning("The run has already ended; its end is not handed over twice");
        return;
    }
    runDone = true;
    if (IsPvPLevel()) {
        // The race's own end takes the fight-done view's place.
        if (PvPManager* race = PvPManager::Instance()) {
            race->DoLevelDone();
            return;
        }
        engine::Log::Error("A league level without its race: the run ends as any other");
        OpenFightDoneView();
        return;
    }
    OpenFightDoneView();
}

void FightController::OpenFightDoneView() {
    if (fightDoneViewRequested) return;
    fightDoneViewRequested = true;
    // A closing stop opens the view itself: that too is the run's end.
    runDone = true;
    // The HUD's fade screen is the scene's one overlay; it is switched off between fades.
    const auto overlays = engine::FindObjectsOfType<FadeInLevel>(true);
    FadeInLevel* fade = overlays.empty() ? nullptr : overlays.front();
    if (fade == nullptr) {
        ShowFightDoneView();
        return;
    }
    engine::Ref<FightController> self(this);
    engine::Ref<FadeInLevel> fadeRef(fade);
    fade->FadeIn(kFightDoneFadeSeconds, [self, fadeRef] {
        if (FadeInLevel* f = fadeRef.Get()) f->TurnOff();
        if (FightController* controller = self.Get()) controller->ShowFightDoneView();
    });
}

void FightController::ShowFightDoneView() {
    if (DistanceBar* bar = distanceBarManager.Get()) bar->Hide();
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::FightDone);
}

bool FightController::IsPvPLevel() const {
    const Level* level = ActiveLevel.Get();
    return level != nullptr && level->levelType == LevelType::PvP;
}

void FightController::SendPvPResult() {
    // Only a league level has a result, and the death and the end chest both ask to send it.
    if (pvpResultSent || !IsPvPLevel()) return;
    pvpResultSent = true;
    if (PvPManager* race = PvPManager::Instance()) race->SendPvPResult();
}

FightLoot* FightController::Loot() { return lootManager.Get(); }

void FightController::FinishActiveLevel() {
    Level* level = ActiveLevel.Get();
    if (level == nullptr) return;
    level->SetIsFinished();
    Shop::Instance().ClearItemsToForceRefreshIfRefreshLocation(level->locationdID);
}

void FightController::UpdateScoreBoard() {
    PvPManager* race = PvPManager::Instance();
    if (PvPScoreboard* board = race != nullptr ? race->scoreboard.Get() : nullptr) board->UpdateScoreBoard();
}

void FightController::AskForRating() { ReviewHelper::ShowRate(); }

void FightController::StartRequestFlowForInAppReview() {
    // The prompt is fetched ahead, so asking for the rating later shows it at once.
    if (auto* review = InAppReviewManager::Instance()) review->StartRequestFlowForInAppReview();
}

}  // namespace game
