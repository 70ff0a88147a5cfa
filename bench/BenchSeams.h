#pragma once
// What a benchmark that builds its fight by hand installs in place of a start-up and a fight
// scene: the process-wide seams, and fakes of the fight's own that answer neutrally (a benchmark
// that builds the fight's interface puts the real one back).
#include "game/startup/InstallSeams.h"
#include "tests/support/FakeFightSeams.h"

namespace bench {

inline testsupport::FakeFightSeams& InstallSeams() {
    game::InstallSeams();
    return testsupport::InstallFakeFightSeamsForPrograms();
}

}  // namespace bench
