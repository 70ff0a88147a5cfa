/*
 * Keeps one process-wide object, built on first use, and registers a reset that assigns a
 * default-constructed one over it.
 */
#include "game/battle_ui/FightDoneServices.h"

#include "game/common/ProcessReset.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset = ProcessReset::Register("FightDoneServices", [] { FightDoneServices::Reset(); });
}  // namespace

FightDoneServices& FightDoneServices::Get() {
    static FightDoneServices services;
    return services;
}

void FightDoneServices::Reset() {
    Get() = FightDoneServices{};
}

}  // namespace game
