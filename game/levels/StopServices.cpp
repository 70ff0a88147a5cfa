/*
 * Registers Reset with ProcessReset during static initialization, so no explicit call is needed to
 * hook the services into it.
 */
#include "game/levels/StopServices.h"

#include "game/common/ProcessReset.h"

namespace game {
namespace {

[[maybe_unused]] const bool kReset = ProcessReset::Register("StopServices", [] { StopServices::Reset(); });

}  // namespace

StopServices& StopServices::Get() {
    static StopServices services;
    return services;
}

void StopServices::Reset() {
    Get() = StopServices{};
}

}  // namespace game
