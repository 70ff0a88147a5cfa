/*
 * Builds the store grids' cells and fills them with an item, its price and the action a tap runs.
 * RegisterTemplate must run before cells are made from the template; SetItem then stores what
 * OnClick later passes on.
 */
#include "game/gear/UIItemStore.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/gear/GearSprites.h"
#include "game/views/UiStyle.h"

namespace game {

void UIItemStore::RegisterTemplate() {
    GearSprites::Register();
    if (!engine::Templates::Has(kTemplate)) engine::Templates::Register(kTemplate, BuildCell);
}

void UIItemStore::BuildCell(engine::GameObject& root) {
    engine::RectTransform::Require(root).SetCentered(kSize);
    auto* cell = root.AddComponent<UIItemStore>();
    // The frame is 120 - 8 = 112 wide and its centre lies at 75 - 4 - 56 = 15, so it ends at -41.
    // The price row at -75 + 16 = -59 is 26 high and tops out at -46, which keeps the two apart.
    const float frameSide = kSize.x - 8.0f;
    const engine::Vec2 frameCenter{0.0f, kSize.y / 2.0f - 4.0f - frameSide / 2.0f};
    cell->itemBackground = battleui::Picture(root, "ItemBackground", ItemContainerSprite::kDefault,
                                             {frameSide, frameSide}, frameCenter);
    cell->itemImage = battleui::Picture(root, "ItemImage", "", kPictureSize, frameCenter);
    cell->itemImage->SetPreserveAspect(true);
    cell->itemName = battleui::Text(root, "ItemName", {kSize.x, 1.0f}, {0.0f, 0.0f}, 16.0f, UiStyle::kTextColor);
    const float rowY = -kSize.y / 2.0f + 16.0f;
    UiStyle::Icon(root, "Coin", "Icon/coin", {22.0f, 22.0f}, {-kSize.x / 2.0f + 20.0f, rowY});
    cell->itemCost = battleui::Text(root, "ItemCost", {kSize.x - 40.0f, 26.0f}, {14.0f, rowY}, 20.0f,
                                    Colors::GOLDUICOLOR.ToColor(), engine::Label::AlignH::Left);
    cell->itemCost->SetBold(true);
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(cell->itemBackground);
    // A transparent face makes the whole cell the button.
    auto* face = root.AddComponent<engine::Image>();
    face->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    button->onClick.AddListener([cell] { cell->OnClick(); });
}

// The buying flag picks Cost or the item's sell value. A null item replaces the stored item and
// action but leaves the price and pictures as they were.
void UIItemStore::SetItem(ItemPtr newItem, Action action, bool isBuying) {
    item = std::move(newItem);
    OnButtonClick = std::move(action);
    if (!item) return;
    if (itemCost) {
        ExtensionMethods::SetTranslatedText(*itemCost,
                                            ExtensionMethods::ToCurrencyString(isBuying ? item->Cost : item->GetSellValue()));
    }
    GearSprites::ShowInCell(*item, itemImage, itemBackground, kTrinketPictureSize);
}

// The cell's object goes along with the item, so the receiver can tell which cell was tapped.
void UIItemStore::OnClick() {
    if (OnButtonClick) OnButtonClick(item, gameObject(), false);
}

}  // namespace game
