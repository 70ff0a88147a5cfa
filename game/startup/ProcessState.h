#pragma once
// Puts every process-wide manager the start-up fills back to its process-start state, so tests
// and benchmarks can run one start after another in a single process.
namespace game {

void ResetProcessStateForTests();

}  // namespace game
