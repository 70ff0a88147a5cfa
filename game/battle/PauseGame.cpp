/*
 * Keeps one bit per pause owner in a single mask and, after each change to it, derives both the
 * public flag and the engine's time scale from whether the mask is empty.
 */
#include "game/battle/PauseGame.h"

#include "engine/core/Time.h"
#include "game/common/ProcessReset.h"

namespace game {

namespace {
unsigned Bit(PauseOwner owner) {
    return 1u << static_cast<unsigned>(owner);
}
[[maybe_unused]] const bool kReset = ProcessReset::Register("PauseGame", [] { PauseGame::ReleaseAll(); });
}  // namespace

void PauseGame::Pause(PauseOwner owner) {
    const bool wasPaused = owners_ != 0;
    owners_ |= Bit(owner);
    // Only the step from no owner to a first one stops the sound; a further owner joining the
    // pause does not repeat it.
    if (!wasPaused && StopPlayingFootSteps) StopPlayingFootSteps();
    Apply();
}

void PauseGame::UnPause(PauseOwner owner) {
    owners_ &= ~Bit(owner);
    Apply();
}

bool PauseGame::IsPausedBy(PauseOwner owner) {
    return (owners_ & Bit(owner)) != 0;
}

void PauseGame::ReleaseAll() {
    owners_ = 0;
    Apply();
}

void PauseGame::Apply() {
    IsGamePaused = owners_ != 0;
    engine::Time::SetTimeScale(IsGamePaused ? 1.0f / PauseGameModifer : 1.0f);
}

}  // namespace game
