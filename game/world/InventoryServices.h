#pragma once
// What the inventory asks of the parts of the hub that are not built into it: the red dots of the
// scene and the card tiers. The start-up installs each answer from its owner; an entry asked while
// nobody answers gives the neutral answer (no dot touched, tier 0) and logs once.
#include "game/common/Hook.h"
#include "game/world/RedDotType.h"

namespace game {

struct InventoryServices {
    // Switches off every dot of the kind when the scene has red dots.
    Hook<void(RedDotType type)> ForceTurnOffRedDot{"InventoryServices::ForceTurnOffRedDot"};
    // The tier the player's skill cards have reached (0 to 5).
    Hook<int()> GetCurrentCardTier{"InventoryServices::GetCurrentCardTier", 0};

    static InventoryServices& Get();
    static void Reset();
};

}  // namespace game
