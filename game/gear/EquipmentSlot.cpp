/*
 * Builds one equipment slot and keeps its picture in step with the worn item. Create makes a
 * permanent frame and a child that carries the slot component, its face and its button. SetItem
 * shows or hides that child, and OnClick passes the stored item to the inventory's detail panel.
 */
#include "game/gear/EquipmentSlot.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/TextExtensions.h"
#include "game/gear/GearSprites.h"
#include "game/gear/InventoryItemActions.h"
#include "game/gear/ViewItemUI.h"
#include "game/hero/items/ItemSprites.h"

namespace game {

namespace {

// The faint mark of what belongs in an empty slot.
std::string_view EmptyMark(ItemSlot slot) {
    // Slots without a case of their own, such as Gloves and Boots, fall to the star.
    switch (slot) {
        case ItemSlot::Weapon:
            return "Glyph/sword";
        case ItemSlot::Shield:
        case ItemSlot::Chest:
        case ItemSlot::Legs:
            return "Glyph/shield";
        case ItemSlot::Helmet:
            return "Glyph/crown";
        case ItemSlot::Ring1:
        case ItemSlot::Ring2:
        case ItemSlot::Amulet:
            return "Glyph/gem";
        default:
            return "Glyph/star";
    }
}

}  // namespace

EquipmentSlot* EquipmentSlot::Create(engine::GameObject& parent, std::string name, ItemSlot slot, engine::Vec2 position,
                                     float side) {
    GearSprites::Register();
    engine::RectTransform* frame = battleui::Rect(parent, std::move(name), {side, side}, position);
    battleui::Picture(frame->gameObject(), "Frame", ItemContainerSprite::kEmpty, {side, side});
    battleui::Picture(frame->gameObject(), "EmptyMark", EmptyMark(slot), {side * 0.5f, side * 0.5f},
                      {}, {1.0f, 1.0f, 1.0f, 0.14f})
        ->SetPreserveAspect(true);

    // The component sits on a child so that hiding its object leaves the frame and the empty mark
    // visible.
    engine::RectTransform* control = battleui::Rect(frame->gameObject(), "Item", {side, side});
    auto* slotControl = control->gameObject().AddComponent<EquipmentSlot>();
    slotControl->slot = slot;
    auto* face = control->gameObject().AddComponent<engine::Image>();
    face->SetSprite(ItemContainerSprite::kDefault);
    // Leaves a margin of 8 units on each side: a slot of side 96 gets a picture of 80.
    slotControl->uiImage = battleui::Picture(control->gameObject(), "Picture", "", {side - 16.0f, side - 16.0f});
    slotControl->uiImage->SetPreserveAspect(true);
    auto* button = control->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([slotControl] { slotControl->OnClick(); });
    // Hidden until SetItem brings an item, since a new slot holds none.
    control->gameObject().SetActive(false);
    return slotControl;
}

void EquipmentSlot::SetItem(ItemPtr value) {
    if (!value) {
        item_ = nullptr;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // The parameter is moved from here, so the lines below must read item_ and not value.
    item_ = std::move(value);
    if (uiImage) ItemSprites::DisplaySprite(*item_, *uiImage);
    // The frame shows the worn item's rarity.
    if (auto* face = GetComponent<engine::Image>()) ExtensionMethods::ToItemContainerBackground(item_->ItemRarity, *face, false);
}

void EquipmentSlot::OnClick() {
    // An empty slot, a scene without an inventory and an inventory without a panel all make the
    // tap do nothing.
    if (!item_) return;
    InventoryItemActions* inventory = InventoryItemActions::Find();
    ViewItemUI* panel = inventory ? inventory->ClickedItemUI() : nullptr;
    if (panel) panel->ShowViewItem(item_, true, false, SellButtonState::None, -1);
}

}  // namespace game
