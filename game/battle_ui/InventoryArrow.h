#pragma once
// The inventory's note that its equip arrow should show when it opens. The inventory view (in the
// hub, above the fight's interface) carries it; the fight-done view sets it after pointing its own
// equip arrow at its inventory button, so the player is led on to the item in the inventory.
namespace game {

class InventoryArrowFlag {
public:
    virtual ~InventoryArrowFlag() = default;
    bool showInstructionArrow = false;
};

}  // namespace game
