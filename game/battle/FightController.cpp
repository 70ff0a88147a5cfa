#include "game/battle/FightController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/views/FadeInLevel.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {
constexpr float kFightDoneFadeSeconds = 1.0f;
}  // namespace

void FightController::ShowUIWhenRunIsDone() {
    if (runDone) {
        engine::Log::Warning("The run has already ended; its end is not handed over twice");
        return;
    }
    runDone = true;
    const Level* level = ActiveLevel.Get();
    if (level != nullptr && level->levelType == LevelType::PvP) {
        // PvP's own end takes the fight-done view's place.
        return;
    }
    OpenFightDoneView();
}

void FightController::OpenFightDoneView() {
    if (fightDoneViewRequested) return;
    fightDoneViewRequested = true;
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
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::FightDone);
}

void FightController::SendPvPResult() {
    if (pvpResultSent) return;
    pvpResultSent = true;
}

}  // namespace game
