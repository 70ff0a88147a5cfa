#include "game/startup/ProcessState.h"

#include "game/battle_ui/PauseGame.h"
#include "game/common/ProcessReset.h"

namespace game {
namespace {

// State whose own files do not register it: a flag that lives only in a header.
[[maybe_unused]] const bool kPause =
    ProcessReset::Register("PauseGame", [] { PauseGame::IsGamePaused = false; });

}  // namespace

void ResetProcessStateForTests() {
    // A manager not created yet has nothing to reset and has not registered; it starts fresh.
    ProcessReset::ResetAll();
}

}  // namespace game
