#pragma once
// The inventory's control of one equipment slot: the worn item's picture over the slot's frame
// (the frame is the parent and stays when the slot is empty). A tap shows the worn item in the
// inventory's detail panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/hero/items/Item.h"

namespace game {

class EquipmentSlot : public engine::Component {
public:
    // A slot frame of `side` under the parent (named `name`, the object the inventory hides while
    // the slot is locked) with an empty-slot mark, and the control on its child.
    static EquipmentSlot* Create(engine::GameObject& parent, std::string name, ItemSlot slot, engine::Vec2 position,
                                 float side);

    ItemSlot slot = ItemSlot::None;
    engine::Image* uiImage = nullptr;

    const ItemPtr& item() const { return item_; }
    void set_item(ItemPtr value) { item_ = std::move(value); }

    // The worn item, or none: an empty slot hides the control and forgets the item it showed, so a
    // slot shown again later never opens an item that is no longer worn.
    void SetItem(ItemPtr value);
    void OnClick();

private:
    ItemPtr item_;
};

}  // namespace game
