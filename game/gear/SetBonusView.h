#pragma once
// The set view of one set item: the six pieces of its set (worn ones in the set colour, owned but
// unworn ones grey), how many are worn out of six, and six pages that show the item with the
// bonuses it has with 1 to 6 pieces worn. It opens on the page of the hero's state counting the
// shown item as worn; the marked page is always the one the panel shows.
//
// Keys: 1 to 6 or Left and Right turn the pages, Escape closes.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/hero/items/Item.h"
#include "game/views/View.h"

namespace game {

class ViewItemUI;

class SetBonusView : public View {
public:
    static constexpr int kPages = 6;

    // The view under the scene's view manager, hidden.
    static SetBonusView* Create(engine::GameObject& manager);

    engine::Label* setName = nullptr;
    engine::Label* SetBonusText = nullptr;
    // Helmet, chest, gloves, shield, legs, boots.
    std::array<engine::Label*, kPages> setParts{};
    engine::Label* bonusCount = nullptr;
    ViewItemUI* viewItemUI = nullptr;
    std::array<engine::Button*, kPages> buttons{};
    int count = 0;
    ItemPtr setItem;

    // Fills the view for a set item; called right after the view opens.
    void Init(const ItemPtr& item);
    // Page 1 to 6.
    void PressButton(int page);
    void PressButton1() { PressButton(1); }
    void PressButton2() { PressButton(2); }
    void PressButton3() { PressButton(3); }
    void PressButton4() { PressButton(4); }
    void PressButton5() { PressButton(5); }
    void PressButton6() { PressButton(6); }
    void OnPressClose();
    // The marked page (its button is the one not pressable); 0 before any page was shown.
    int CurrentPage() const;

    void Update() override;
    // The focus ring's keys: Escape closes, Left and Right turn the pages.
    bool OnFocusEscape() override;
    bool OnFocusLeft() override;
    bool OnFocusRight() override;

private:
    void SetEquipmentStatus(engine::Label& label, ItemSlot slot, SetType setType);
    void SetItemDescription(int forceSetBonus);
    void ResetButtons();
};

}  // namespace game
