#pragma once
// The detail panel of one item: its picture in its rarity frame, name, kind and rarity, damage or
// armour with the difference to what the hero wears in that slot, its bonus lines, its sell value,
// and the buttons to equip it (in either ring slot), take it off, see its set, buy or sell it.
//
// Every screen that shows items holds its own panels (the inventory one for the tapped item and
// one for the worn item it is compared with; the shop, the black market, the set view, the
// stand-alone item view), each in one of three modes:
//   IsOnlyForViewing  no equip or unequip button, no comparison figures, a switch between the two
//                     worn rings when both ring slots are filled;
//   IsInStore         the buy or sell button instead of the equip buttons;
//   IsInSetBonusView  no set button (the panel is in the set view already).
//
// The store screens bind the buy and sell buttons themselves (the `buyButton` and `sellButton`
// objects carry an engine::Button); every other button is bound here.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gear/SellButtonState.h"
#include "game/hero/items/Item.h"

namespace game {

class ViewItemUI : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{360.0f, 560.0f};
    // The set count after a set item's name: " <color=#3A7DFF>(k/6)</color>".
    static constexpr int kSetPieces = 6;

    struct Mode {
        bool isOnlyForViewing = false;
        bool isInStore = false;
        bool isInSetBonusView = false;
        // A dimmed screen behind the panel (shown when asked by ShowViewItem); a press on it runs
        // `onBlackBackgroundPressed`.
        bool withBlackBackground = false;
    };

    // A hidden panel of kSize centred at `position` under the parent.
    static ViewItemUI* Create(engine::GameObject& parent, std::string name, engine::Vec2 position, Mode mode);

    // The 13 labels.
    engine::Label* nameLabel = nullptr;
    engine::Label* typeLabel = nullptr;
    engine::Label* damageLabelHeader = nullptr;
    engine::Label* damageLabel = nullptr;
    engine::Label* itemBonusesLabel = nullptr;
    engine::Label* sellValueLabel = nullptr;
    engine::Label* equippedLabel = nullptr;
    engine::Label* armorLabel = nullptr;
    engine::Label* armorLabelCompare = nullptr;
    engine::Label* leftRightLabel = nullptr;
    engine::Label* rarityLabel = nullptr;
    engine::Label* sellButtonValueLabel = nullptr;
    engine::Label* buyButtonValueLabel = nullptr;
    engine::Image* itemBackground = nullptr;
    engine::Image* itemPicture = nullptr;
    engine::GameObject* Armor = nullptr;
    engine::GameObject* BlackBackground = nullptr;  // may be missing
    engine::GameObject* equipButton = nullptr;
    engine::GameObject* deEquipButton = nullptr;
    engine::GameObject* switchCompare = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* buyButton = nullptr;
    engine::GameObject* sellButton = nullptr;
    engine::GameObject* setButton = nullptr;
    engine::GameObject* equipLeftButton = nullptr;
    engine::GameObject* equipRightButton = nullptr;
    engine::GameObject* other = nullptr;
    ItemPtr itemViewing;
    bool IsOnlyForViewing = false;
    bool IsInStore = false;
    bool IsInSetBonusView = false;
    std::function<void()> onBlackBackgroundPressed;

    // Fills and shows the panel; none hides everything in it. `forceSetItem` shows a set item's
    // armour and bonuses with that many further pieces worn (pieces minus one), -1 the hero's own.
    void ShowViewItem(const ItemPtr& item, bool showSellValue, bool showBlackBackground,
                      SellButtonState sellButtonState, int forceSetItem);
    // Hides the labels, the pictures and every button and marker of the panel.
    void HideAll();
    // Hides the panel.
    void Close();
    bool IsShown() const { return gameObject().activeInHierarchy(); }

    void OnPressSetButton();
    void OnPressEquip();
    void OnPressEquipLeft();
    void OnPressEquipRight();
    void OnPressDeequip();
    void OnPressSwitchCompare();

    // The button on one of the button objects above (null for a missing object).
    static engine::Button* ButtonOf(engine::GameObject* object);
    // Whether a button object is there and shown.
    static bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

private:
    void Write(engine::Label* label, const std::string& text, bool plain);
    void ShowEquipButtons(const Item& item, bool equipped);
};

}  // namespace game
