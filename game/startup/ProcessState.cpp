#include "game/startup/ProcessState.h"

#include "game/battle_ui/PauseGame.h"
#include "game/common/ProcessReset.h"
#include "game/levels/EnemyFactory.h"

namespace game {
namespace {

// State whose own files cannot register it: a flag that lives only in a header, and catalogues of
// the fight folders. Their owners may move these next to their code.
[[maybe_unused]] const bool kPause =
    ProcessReset::Register("PauseGame", [] { PauseGame::IsGamePaused = false; });
[[maybe_unused]] const bool kEnemies =
    ProcessReset::Register("EnemyFactory", [] { EnemyFactory::ResetForTests(); });

}  // namespace

void ResetProcessStateForTests() {
    // A manager not created yet has nothing to reset and has not registered; it starts fresh.
    ProcessReset::ResetAll();
}

}  // namespace game
