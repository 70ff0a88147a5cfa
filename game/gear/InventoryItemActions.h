#pragma once
// What the item panels and the equipment slots ask of the inventory screen, which sits on a floor
// above them. The inventory view implements it; the panels find it through the scene's view
// registry, so a panel of the shop or an offer card works the same in a scene without one (its
// equip buttons are hidden there anyway and then do nothing).
#include "game/hero/items/Item.h"

namespace game {

class ViewItemUI;

class InventoryItemActions {
public:
    virtual ~InventoryItemActions() = default;

    virtual void OnClickEquipButton(const ItemPtr& item) = 0;
    virtual void OnClickLeftEquipButton(const ItemPtr& item) = 0;
    virtual void OnClickRightEquipButton(const ItemPtr& item) = 0;
    virtual void OnClickDeEquipButton(const ItemPtr& item) = 0;
    // The panel an equipment slot shows its item in.
    virtual ViewItemUI* ClickedItemUI() = 0;

    // The inventory view of the loaded scene; null when the scene holds none.
    static InventoryItemActions* Find();
};

}  // namespace game
