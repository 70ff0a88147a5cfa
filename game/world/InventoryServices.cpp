/*
 * Keeps one instance, built on first use, and registers a reset that assigns a fresh one over it
 * in place.
 */
#include "game/world/InventoryServices.h"

#include "game/common/ProcessReset.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset = ProcessReset::Register("InventoryServices", [] { InventoryServices::Reset(); });
}  // namespace

InventoryServices& InventoryServices::Get() {
    static InventoryServices services;
    return services;
}

void InventoryServices::Reset() {
    Get() = InventoryServices{};
}

}  // namespace game
