/*
 * Holds the one shared WorldServices, made on first use, and registers Reset so a process reset
 * empties its hook.
 */
#include "game/world/WorldServices.h"

#include "game/common/ProcessReset.h"

namespace game {
namespace {
[[maybe_unused]] const bool kReset = ProcessReset::Register("WorldServices", [] { WorldServices::Reset(); });
}  // namespace

WorldServices& WorldServices::Get() {
    static WorldServices services;
    return services;
}

void WorldServices::Reset() {
    Get() = WorldServices{};
}

}  // namespace game
