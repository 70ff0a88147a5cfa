#pragma once
// One cell of the shop's and the black market's grids: the item's picture in its rarity frame
// (a common item keeps the template's frame) and its price on the buy tab or its sale value on
// the sell tab. A tap hands the store the item, the cell's object and false.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hero/items/Item.h"

namespace engine {
class GameObject;
}

namespace game {

class UIItemStore : public engine::Component {
public:
    // PrefabManager's UIItemStorePrefab.
    static constexpr const char* kTemplate = "UIItemStorePrefab";
    static constexpr engine::Vec2 kSize{120.0f, 150.0f};
    static constexpr engine::Vec2 kPictureSize{86.0f, 86.0f};
    static constexpr engine::Vec2 kTrinketPictureSize{150.0f, 150.0f};

    using Action = std::function<void(const ItemPtr& item, engine::GameObject& cell, bool isBlackMarket)>;

    ItemPtr item;
    engine::Label* itemName = nullptr;  // part of the template, left empty
    engine::Label* itemCost = nullptr;
    engine::Image* itemImage = nullptr;
    engine::Image* itemBackground = nullptr;
    Action OnButtonClick;

    static void RegisterTemplate();
    static void BuildCell(engine::GameObject& root);

    void SetItem(ItemPtr newItem, Action action, bool isBuying);
    void OnClick();
};

}  // namespace game
