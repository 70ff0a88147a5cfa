#pragma once
// Every piece of process-wide game state registers here how it goes back to its process-start
// value. Tests, benchmarks and a second start in one process reset all of it with one call, so no
// list of resets is copied between them and none is forgotten.
//
// Singleton<T> managers with a ResetForTests() register themselves when first created; static
// catalogues and flags register from their own .cpp at load time:
//     [[maybe_unused]] const bool kReset = ProcessReset::Register("ItemsFactory", [] { ... });
// State a file of its own cannot register (flags only in a header, folders owned elsewhere) is
// registered by the start-up's process reset (game/startup/ProcessState.cpp).
#include <functional>
#include <string>
#include <vector>

namespace game {

class ProcessReset {
public:
    // Registers a reset under a name; a second registration of the name replaces the first.
    // Answers true, for registrations that initialise a constant.
    static bool Register(std::string name, std::function<void()> reset);
    // Runs every reset, in the order they were registered.
    static void ResetAll();
    // The registered names, in that order.
    static std::vector<std::string> Names();
};

}  // namespace game
