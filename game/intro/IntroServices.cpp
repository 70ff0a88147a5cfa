/*
 * Holds the one process-wide set of intro hooks, made on first use and replaced by a fresh set on
 * reset.
 */
#include "game/intro/IntroServices.h"

#include "game/common/ProcessReset.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset = ProcessReset::Register("IntroServices", [] { IntroServices::Reset(); });
}  // namespace

IntroServices& IntroServices::Get() {
    static IntroServices services;
    return services;
}

void IntroServices::Reset() {
    // Assigned in place, so references from Get stay valid.
    Get() = IntroServices{};
}

}  // namespace game
