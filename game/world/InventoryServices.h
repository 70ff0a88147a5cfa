#pragma once
// What the inventory asks of the parts of the hub that are not built into it: the red dots of the
// scene and the card tiers. The start-up implements and installs it; asking before that fails,
// naming it.
#include "game/common/Installed.h"
#include "game/balancing/RedDotType.h"

namespace game {

class InventoryServices : public InstalledInterface<InventoryServices> {
public:
    static constexpr const char* kInterfaceName = "InventoryServices";
    virtual ~InventoryServices() = default;

    // Switches off every dot of the kind when the scene has red dots.
    virtual void ForceTurnOffRedDot(RedDotType type) = 0;
    // The tier the player's skill cards have reached (0 to 5).
    virtual int GetCurrentCardTier() = 0;
};

}  // namespace game
