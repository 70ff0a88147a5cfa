#include "game/startup/ProcessState.h"

#include "game/common/ProcessReset.h"

namespace game {

void ResetProcessStateForTests() {
    // A manager not created yet has nothing to reset and has not registered; it starts fresh.
    ProcessReset::ResetAll();
}

}  // namespace game
