/*
 * Builds the inventory grid's cells from two templates and tracks which one is highlighted.
 * RegisterTemplates enters the builders in the template table, SetItem gives a built cell its item
 * and action, and a tap runs OnClick. The static selectedItem links the cells, so a tap on one can
 * restore the colour of another.
 */
#include "game/gear/UIItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/gear/GearSprites.h"

namespace game {

namespace {

// The frame is this much smaller on each side than the root image behind it, so a 118 by 96 cell
// gets a 110 by 88 frame.
constexpr float kRim = 4.0f;

engine::Image* Picture(engine::GameObject& root, std::string name, std::string_view sprite, engine::Vec2 size) {
    return battleui::Picture(root, std::move(name), sprite, size);
}

}  // namespace

void UIItem::RegisterTemplates() {
    GearSprites::Register();
    if (!engine::Templates::Has(kTemplate)) engine::Templates::Register(kTemplate, BuildCell);
    if (!engine::Templates::Has(kEmptyTemplate)) engine::Templates::Register(kEmptyTemplate, BuildEmptyCell);
}

void UIItem::BuildCell(engine::GameObject& root) {
    engine::RectTransform::Require(root).SetCentered(kSize);
    auto* cell = root.AddComponent<UIItem>();
    // The highlight is a thin light rim around the frame; greyed it marks the chosen cell.
    cell->highlight = root.AddComponent<engine::Image>();
    cell->highlight->SetSprite("Panel/plain");
    cell->highlight->SetColor(engine::Color::White());
    cell->itemBackground = Picture(root, "ItemBackground", ItemContainerSprite::kDefault,
                                   {kSize.x - 2.0f * kRim, kSize.y - 2.0f * kRim});
    cell->itemImage = Picture(root, "ItemImage", "", kPictureSize);
    cell->itemImage->SetPreserveAspect(true);
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(cell->itemBackground);
    // The cell lives on the button's own object.
    button->onClick.AddListener([cell] { cell->OnClick(); });
}

void UIItem::BuildEmptyCell(engine::GameObject& root) {
    engine::RectTransform::Require(root).SetCentered(kSize);
    Picture(root, "Empty", ItemContainerSprite::kEmpty, {kSize.x - 2.0f * kRim, kSize.y - 2.0f * kRim});
}

// A null item still replaces the stored item and action, but the pictures stay as they were.
void UIItem::SetItem(ItemPtr newItem, std::function<void()> action) {
    item = std::move(newItem);
    OnButtonClick = std::move(action);
    if (item) GearSprites::ShowInCell(*item, itemImage, itemBackground, kTrinketPictureSize);
}

// The old rim turns white before the action runs, and selectedItem changes after it. Tapping A
// then B leaves A white and B grey; tapping B again turns it white and empties the handle.
void UIItem::OnClick() {
    ResetActiveButton();
    if (OnButtonClick) OnButtonClick();
    if (selectedItem.Get() != this) {
        if (highlight) highlight->SetColor(kHighlight);
        selectedItem = this;
    } else {
        selectedItem = nullptr;
    }
}

void UIItem::ResetActiveButton() {
    UIItem* selected = selectedItem.Get();
    if (selected != nullptr && selected->highlight != nullptr) selected->highlight->SetColor(engine::Color::White());
}

}  // namespace game
