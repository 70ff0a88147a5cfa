/*
 * Holds the one shared set of hooks, made on first use, and registers a reset that replaces them
 * with fresh ones.
 */
#include "game/battle/FightServices.h"

#include "game/common/ProcessReset.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset = ProcessReset::Register("FightServices", [] { FightServices::Reset(); });
}  // namespace

FightServices& FightServices::Get() {
    static FightServices services;
    return services;
}

void FightServices::Reset() { Get() = FightServices{}; }

}  // namespace game
