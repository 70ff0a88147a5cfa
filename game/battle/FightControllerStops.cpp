// The fight controller's part in the road stops: the continue and chest buttons of the HUD.
#include "engine/core/Log.h"
#include "game/battle/BattleFx.h"
#include "game/battle/FightController.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/StopServices.h"

namespace game {

void FightController::Interact() {
    if (InteractButtonAction) {
        // Cleared first: the action may set the next one.
        std::function<void()> action = std::move(InteractButtonAction);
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
    StopServices::Notify(StopServices::Get().HideInteractButton);
}

void FightController::OpenActiveChestEvent() {
    Interact();
    StopServices::Notify(StopServices::Get().HideChestButton);
}

}  // namespace game
