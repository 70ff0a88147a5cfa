#pragma once
// Puts every piece of process-wide game state back to its process-start value (all that registered
// with ProcessReset), so tests and benchmarks can run one start after another in a single
// process. The start-up's connections go too: connect them again before the next start.
namespace game {

void ResetProcessStateForTests();

}  // namespace game
