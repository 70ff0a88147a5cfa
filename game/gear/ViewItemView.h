#pragma once
// A view of one item on its own, for screens that show an item they do not hold a panel for (the
// offer cards show the set item an offer contains): its panel only looks, with no equip buttons,
// and its set button opens the set view. The caller opens the view, then calls ShowItem.
//
// Keys: S opens the set view, Escape closes.
#include "engine/core/GameObject.h"
#include "game/hero/items/Item.h"
#include "game/views/View.h"

namespace game {

class ViewItemUI;

class ViewItemView : public View {
public:
    static ViewItemView* Create(engine::GameObject& manager);

    ViewItemUI* viewItemUI = nullptr;
    ItemPtr activeItem;

    void ShowItem(const ItemPtr& item);
    void OnPressSetButton();
    void OnPressClose();

    void Update() override;
    bool OnFocusEscape() override;
};

}  // namespace game
