/*
 * Builds an item card and fills it for the item it is handed, choosing the buttons from the
 * panel's mode and the hero's equipment. Create makes the parts once and hides them; ShowViewItem
 * then runs its steps in order, with later ones overriding what earlier ones switched on, and
 * remembers the item in itemViewing. The button handlers read itemViewing at the press: the equip
 * handlers pass it to the scene's inventory and close the card, while the others open the set view
 * or show the other ring. Visibility persists between shows, so a part switched on for one item
 * must be switched off for the next.
 */
#include "game/gear/ViewItemUI.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/gear/GearSprites.h"
#include "game/gear/InventoryItemActions.h"
#include "game/gear/PressCatcher.h"
#include "game/gear/SetBonusView.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemSprites.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

using engine::Vec2;
using UiStyle::ButtonKind;

constexpr engine::Color kMuted{0.74f, 0.74f, 0.8f, 1.0f};
constexpr engine::Color kEquipped{0.45f, 0.9f, 0.5f, 1.0f};
constexpr engine::Color kDivider{1.0f, 1.0f, 1.0f, 0.12f};
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// The side of the picture frame. The item picture inside is 22 smaller, 96, and the text column
// and the rows below are measured from the frame, so a change here moves them too.
constexpr float kPictureSide = 118.0f;
constexpr float kButtonHeight = 54.0f;

// Looked up again at each call, so the card works with the equipment of whoever is the party's
// hero at that moment.
const CharacterEquipment& Equipment() {
    return Party::Instance().GetHeroCharacter().equipment;
}

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Both overloads skip null, which lets the loops below list parts that a panel may lack, such as
// the backdrop.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// Text that does not fit is cut off at the label's edge, so a long translation can't run over the
// neighbouring labels.
engine::Label* PanelText(engine::GameObject& parent, std::string name, Vec2 size, Vec2 position, float fontSize,
                         engine::Color color, engine::Label::AlignH align = engine::Label::AlignH::Left,
                         bool wrap = false) {
    engine::Label* label = battleui::Text(parent, std::move(name), size, position, fontSize, color, align, wrap);
    label->SetOverflow(engine::Label::Overflow::Truncate);
    return label;
}

engine::GameObject* Button(engine::GameObject& parent, std::string name, std::string_view key, Vec2 size,
                           Vec2 position, ButtonKind kind) {
    return &UiStyle::TextButton(parent, std::move(name), T(key), size, position, kind)->gameObject();
}

// A money button: the word, a coin and the amount, whose label the panel writes.
engine::GameObject* MoneyButton(engine::GameObject& parent, std::string name, std::string_view key, Vec2 position,
                                ButtonKind kind, engine::Label*& valueLabel) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), T(key), {170.0f, kButtonHeight}, position, kind);
    engine::Label* word = UiStyle::ButtonLabel(*button);
    auto* wordRect = word->gameObject().GetComponent<engine::RectTransform>();
    // Keeps the right 92 of the button's 170 free for the coin and the amount. The word ends 7
    // left of the centre, and the coin, 26 wide around 18, starts 5 right of it.
    wordRect->StretchToParent({8.0f, 6.0f}, {-92.0f, -6.0f});
    word->SetFontSizeMax(UiStyle::kSmallSize);
    UiStyle::Icon(button->gameObject(), "Coin", "Icon/coin", {26.0f, 26.0f}, {18.0f, 0.0f});
    valueLabel = PanelText(button->gameObject(), "Value", {56.0f, 40.0f}, {58.0f, 0.0f}, 22.0f,
                           Colors::GOLDUICOLOR.ToColor());
    valueLabel->SetBold(true);
    return &button->gameObject();
}

}  // namespace

// Three mode flags are stored for ShowViewItem to read at each show; withBlackBackground matters
// only here, where it decides whether a backdrop is made. Positions count from the card's centre,
// so -kSize.x / 2 is its left edge and kSize.y / 2 its top. The returned panel is inactive until
// ShowViewItem gets an item.
ViewItemUI* ViewItemUI::Create(engine::GameObject& parent, std::string name, Vec2 position, Mode mode) {
    GearSprites::Register();
    engine::RectTransform* root = UiStyle::Rect(parent, std::move(name), kSize, position);
    auto* panel = root->gameObject().AddComponent<ViewItemUI>();
    panel->IsOnlyForViewing = mode.isOnlyForViewing;
    panel->IsInStore = mode.isInStore;
    panel->IsInSetBonusView = mode.isInSetBonusView;
    engine::GameObject& self = root->gameObject();

    if (mode.withBlackBackground) {
        // Far larger than any screen, so it dims everything wherever the panel sits.
        engine::RectTransform* dim = UiStyle::Rect(self, "BlackBackground", {6000.0f, 4000.0f});
        dim->gameObject().AddComponent<engine::Image>()->SetColor(kDim);
        // The handler is read at the press, so it can be set or changed after Create; without one
        // a press on the backdrop does nothing here.
        dim->gameObject().AddComponent<PressCatcher>()->onPress = [panel] {
            if (panel->onBlackBackgroundPressed) panel->onBlackBackgroundPressed();
        };
        panel->BlackBackground = &dim->gameObject();
        dim->gameObject().SetActive(false);
    }
    engine::GameObject& card = UiStyle::Panel(self, "Card", kSize)->gameObject();

    // Picture in its frame, top left; name, kind and rarity beside it.
    const Vec2 picture{-kSize.x / 2.0f + 26.0f + kPictureSide / 2.0f, kSize.y / 2.0f - 26.0f - kPictureSide / 2.0f};
    panel->itemBackground = battleui::Picture(card, "ItemBackground", ItemContainerSprite::kDefault,
                                              {kPictureSide, kPictureSide}, picture);
    panel->itemPicture = battleui::Picture(card, "ItemPicture", "", {kPictureSide - 22.0f, kPictureSide - 22.0f}, picture);
    panel->itemPicture->SetPreserveAspect(true);
    // The text column starts 14 right of the frame and ends 18 before the card's right edge. The
    // frame's centre is 26 + 59 = 85 from the left edge, so the text begins at 85 + 59 + 14 = 158
    // and takes the rest of the width.
    const float textX = picture.x + kPictureSide / 2.0f + 14.0f;
    const float textWidth = kSize.x / 2.0f - 18.0f - textX;
    const float textCenter = textX + textWidth / 2.0f;
    panel->nameLabel = PanelText(card, "NameLabel", {textWidth, 60.0f}, {textCenter, picture.y + 32.0f}, 24.0f,
                                 UiStyle::kTextColor, engine::Label::AlignH::Left, true);
    panel->nameLabel->SetBold(true);
    // A long name, or one with the set count added, shrinks from 24 down to 16 before it is cut
    // off.
    panel->nameLabel->SetAutoSizing(true);
    panel->nameLabel->SetFontSizeMax(24.0f);
    panel->nameLabel->SetFontSizeMin(16.0f);
    panel->typeLabel = PanelText(card, "TypeLabel", {textWidth, 28.0f}, {textCenter, picture.y - 12.0f}, 20.0f, kMuted);
    panel->rarityLabel = PanelText(card, "RarityLabel", {textWidth, 28.0f}, {textCenter, picture.y - 40.0f}, 20.0f,
                                   UiStyle::kTextColor);
    // The rows below hang on this one. It lies 26 + 118 + 18 = 162 under the card's top, which
    // puts the divider at 182, the stats at 210 and the start of the bonus text at 234. Moving it
    // down takes the same amount from the bonus area.
    const float markerY = picture.y - kPictureSide / 2.0f - 18.0f;
    panel->equippedLabel = PanelText(card, "EquippedLabel", {kPictureSide + 20.0f, 26.0f}, {picture.x, markerY}, 19.0f,
                                     kEquipped, engine::Label::AlignH::Center);
    panel->equippedLabel->SetBold(true);
    // Written once here; later code only shows or hides this label.
    panel->equippedLabel->SetText(T("ViewItem.Equipped"));
    panel->leftRightLabel = PanelText(card, "LeftRightLabel", {textWidth, 26.0f}, {textCenter, markerY}, 19.0f, kMuted);

    // Dividers, the panel's "other" decoration.
    engine::GameObject& other = UiStyle::Rect(card, "Other", kSize)->gameObject();
    panel->other = &other;
    const float dividerTop = markerY - 20.0f;
    battleui::Picture(other, "DividerTop", "", {kSize.x - 40.0f, 2.0f}, {0.0f, dividerTop}, kDivider);
    battleui::Picture(other, "DividerBottom", "", {kSize.x - 40.0f, 2.0f}, {0.0f, -kSize.y / 2.0f + 130.0f}, kDivider);

    // Damage or armour in one row.
    const float statY = dividerTop - 28.0f;
    panel->damageLabelHeader = PanelText(card, "DamageLabelHeader", {120.0f, 32.0f}, {-kSize.x / 2.0f + 84.0f, statY},
                                         22.0f, kMuted);
    panel->damageLabel = PanelText(card, "DamageLabel", {200.0f, 32.0f}, {60.0f, statY}, 24.0f, UiStyle::kTextColor);
    panel->damageLabel->SetBold(true);
    // Shares its height with the damage labels, since an item fills one or the other. The icon and
    // both armour labels are children of this object, so a single SetActive takes the whole row
    // away.
    engine::GameObject& armor = UiStyle::Rect(card, "Armor", {kSize.x - 40.0f, 36.0f}, {0.0f, statY})->gameObject();
    panel->Armor = &armor;
    UiStyle::Icon(armor, "ArmorIcon", "Icon/shield", {30.0f, 30.0f}, {-(kSize.x - 40.0f) / 2.0f + 16.0f, 0.0f});
    panel->armorLabel = PanelText(armor, "ArmorLabel", {110.0f, 32.0f}, {-(kSize.x - 40.0f) / 2.0f + 96.0f, 0.0f},
                                  24.0f, UiStyle::kTextColor);
    panel->armorLabel->SetBold(true);
    panel->armorLabelCompare = PanelText(armor, "ArmorLabelCompare", {150.0f, 32.0f}, {60.0f, 0.0f}, 22.0f,
                                         UiStyle::kTextColor);

    // Bonus lines under the stats, top down.
    const float bonusTop = statY - 24.0f;
    // The text area ends 140 above the card's bottom, 10 over the lower divider. Its height is
    // kSize.y - 234 - 140, so the card must be higher than 374 for any bonus text to fit.
    const float bonusBottom = -kSize.y / 2.0f + 140.0f;
    panel->itemBonusesLabel = PanelText(card, "ItemBonusesLabel", {kSize.x - 44.0f, bonusTop - bonusBottom},
                                        {0.0f, (bonusTop + bonusBottom) / 2.0f}, 20.0f, UiStyle::kTextColor,
                                        engine::Label::AlignH::Left, true);
    panel->itemBonusesLabel->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Top);
    panel->itemBonusesLabel->SetAutoSizing(true);
    panel->itemBonusesLabel->SetFontSizeMax(20.0f);
    panel->itemBonusesLabel->SetFontSizeMin(14.0f);

    // Sell value and the ring switch; then the buttons.
    const float rowA = -kSize.y / 2.0f + 102.0f;
    // Measured from the card's bottom, the upper row covers 80 to 124 with its 44 high switch and
    // stays under the divider at 130. The lower row of 54 high buttons covers 17 to 71.
    const float rowB = -kSize.y / 2.0f + 44.0f;
    panel->coin = &UiStyle::Icon(card, "Coin", "Icon/coin", {28.0f, 28.0f}, {-kSize.x / 2.0f + 36.0f, rowA})->gameObject();
    panel->sellValueLabel = PanelText(card, "SellValueLabel", {120.0f, 32.0f}, {-kSize.x / 2.0f + 116.0f, rowA}, 22.0f,
                                      Colors::GOLDUICOLOR.ToColor());
    panel->switchCompare = Button(card, "SwitchCompare", "ViewItem.SwitchRing", {170.0f, 44.0f}, {85.0f, rowA},
                                  ButtonKind::Neutral);
    panel->setButton = Button(card, "SetButton", "ViewItem.Set", {160.0f, kButtonHeight}, {-88.0f, rowB},
                              ButtonKind::Neutral);
    // Equip, unequip, buy and sell all sit around x 88, and the left and right pair fills the same
    // stretch: 9 to 87 and 91 to 169. ShowViewItem must therefore leave only one of these choices
    // visible. The set button ends at -8 and can stand beside any of them.
    panel->equipButton = Button(card, "EquipButton", "Inventory.Equip", {160.0f, kButtonHeight}, {88.0f, rowB},
                                ButtonKind::Accept);
    panel->deEquipButton = Button(card, "DeEquipButton", "ViewItem.Unequip", {160.0f, kButtonHeight}, {88.0f, rowB},
                                  ButtonKind::Decline);
    panel->equipLeftButton = Button(card, "EquipLeftButton", "ViewItem.EquipLeft", {78.0f, kButtonHeight},
                                    {48.0f, rowB}, ButtonKind::Accept);
    panel->equipRightButton = Button(card, "EquipRightButton", "ViewItem.EquipRight", {78.0f, kButtonHeight},
                                     {130.0f, rowB}, ButtonKind::Accept);
    panel->buyButton = MoneyButton(card, "BuyButton", "ViewItem.Buy", {88.0f, rowB}, ButtonKind::Accept,
                                   panel->buyButtonValueLabel);
    panel->sellButton = MoneyButton(card, "SellButton", "ViewItem.Sell", {88.0f, rowB}, ButtonKind::Neutral,
                                    panel->sellButtonValueLabel);

    // The panel lives with its buttons, so they may hold it directly.
    ButtonOf(panel->setButton)->onClick.AddListener([panel] { panel->OnPressSetButton(); });
    ButtonOf(panel->equipButton)->onClick.AddListener([panel] { panel->OnPressEquip(); });
    ButtonOf(panel->deEquipButton)->onClick.AddListener([panel] { panel->OnPressDeequip(); });
    ButtonOf(panel->equipLeftButton)->onClick.AddListener([panel] { panel->OnPressEquipLeft(); });
    ButtonOf(panel->equipRightButton)->onClick.AddListener([panel] { panel->OnPressEquipRight(); });
    ButtonOf(panel->switchCompare)->onClick.AddListener([panel] { panel->OnPressSwitchCompare(); });

    // Parts are active when built, so they are hidden here; ShowViewItem turns on those that an
    // item needs.
    panel->HideAll();
    self.SetActive(false);
    return panel;
}

// Gives null for a null object. Create can use the result directly because it has just made the
// buttons.
engine::Button* ViewItemUI::ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Plain text goes to the label as it stands, while other text passes through SetTranslatedText. A
// null label is skipped, and writing an empty string still activates the label.
void ViewItemUI::Write(engine::Label* label, const std::string& text, bool plain) {
    if (label == nullptr) return;
    // A panel emptied by HideAll shows again what it is given.
    label->gameObject().SetActive(true);
    if (plain) {
        label->SetText(text);
    } else {
        ExtensionMethods::SetTranslatedText(*label, text);
    }
}

// Fills the card for an item, or empties it for null. forceSetItem is handed to the armour and
// bonus texts; -1 means no forced count and is the one value that also adds the worn count to the
// name. Step 12 chooses the equip buttons and steps 13 and 14 may take them away again, so these
// must stay in this order.
void ViewItemUI::ShowViewItem(const ItemPtr& item, bool showSellValue, bool showBlackBackground,
                              SellButtonState sellButtonState, int forceSetItem) {
    // 1.
    if (!item) {
        // Hides the parts but leaves the panel's own object and itemViewing unchanged.
        HideAll();
        return;
    }
    const CharacterEquipment& equipment = Equipment();
    // 2.
    if (showBlackBackground && BlackBackground) BlackBackground->SetActive(true);
    // Cleared up front because step 8 writes it only for some armour; otherwise the comparison of
    // the previous item would stay.
    Write(armorLabelCompare, "", true);
    gameObject().SetActive(true);
    itemViewing = item;
    SetActive(other, true);
    // 3.
    Write(nameLabel, item->GetName(), true);
    Write(typeLabel, item->GetCategoryName(), true);
    Write(rarityLabel,
          item->ItemRarity == ItemRarity::Common ? std::string() : ExtensionMethods::GetItemRarityColoredString(item->ItemRarity),
          true);
    // 4.
    if (itemPicture) ItemSprites::DisplaySprite(*item, *itemPicture);
    SetActive(itemPicture, true);
    // 5.
    for (engine::GameObject* hidden : {equipLeftButton, equipRightButton, Armor, switchCompare, buyButton, sellButton})
        SetActive(hidden, false);
    // Empties what the previous item left. Rings and amulets take neither branch of step 8, so for
    // them these blanks are the final state.
    Write(damageLabelHeader, "", true);
    Write(damageLabel, "", true);
    Write(armorLabel, "", true);
    Write(leftRightLabel, "", true);
    // 6.
    if (item->SetType == SetType::None || IsInSetBonusView) {
        SetActive(setButton, false);
    } else {
        SetActive(setButton, true);
        // Skipped when a count is forced, since the hero's real count would then contradict the
        // bonuses shown.
        if (forceSetItem == -1 && nameLabel) {
            const int worn = equipment.GetNumberOfItemsInSet(item->SetType);
            // Appends to the text written in step 3, so that step must run first, and it rewrites
            // the name at each show, which keeps counts from piling up. With three pieces worn and
            // kSetPieces at 6, the name ends in (3/6).
            Write(nameLabel,
                  nameLabel->text() + " <color=" + Colors::SETCOLOR + ">(" + std::to_string(worn) + "/" +
                      std::to_string(kSetPieces) + ")</color>",
                  true);
        }
    }
    // 7.
    const bool equipped = equipment.IsItemEquipped(item.get());
    ItemPtr compare = equipment.GetEquippedItem(ExtensionMethods::ToItemSlot(item->ItemCategory));
    // No comparison is made on a view-only panel or for a worn item, which would be measured
    // against itself or, for a ring, against the other hand. An empty slot leaves compare null as
    // well.
    if (IsOnlyForViewing || compare == item || equipped) compare = nullptr;
    // 8.
    if (item->ItemCategory == ItemCategory::Weapon) {
        Write(damageLabelHeader, T("ViewItem.Damage"), true);
        Write(damageLabel, compare ? item->GetMinAndMaxDamageString(compare.get(), true)
                                   : item->GetMinAndMaxDamageString(nullptr, false),
              false);
        Write(armorLabel, "", false);
        // Write has just activated armorLabel, but it stays unseen while its parent Armor is off.
        SetActive(Armor, false);
    } else if (ExtensionMethods::IsArmor(item->ItemCategory)) {
        Write(damageLabelHeader, "", false);
        Write(damageLabel, "", false);
        Write(armorLabel, item->GetArmor(nullptr, false, forceSetItem, false), false);
        // A worn piece to compare with is passed on to GetArmor. When the slot is empty the call
        // passes no item and sets the second argument instead, so the column is still filled. For
        // a worn item or a view-only panel it keeps the blank from step 2.
        if (compare) {
            Write(armorLabelCompare, item->GetArmor(compare.get(), false, forceSetItem, true), false);
        } else if (!equipped && !IsOnlyForViewing) {
            Write(armorLabelCompare, item->GetArmor(nullptr, true, forceSetItem, true), false);
        }
        SetActive(Armor, true);
    }
    // 9.
    Write(itemBonusesLabel, item->GetItemBonusString(forceSetItem), false);
    // 10.
    if (showSellValue) {
        Write(sellValueLabel, std::to_string(item->GetSellValue()), true);
        SetActive(coin, true);
    } else {
        Write(sellValueLabel, "", true);
        SetActive(coin, false);
    }
    // 11.
    if (equipment.CheckIfSlotHasItem(ItemSlot::Ring1, item.get())) {
        // Matches this very item, not its kind, so two equal rings are still told apart. An item
        // in neither ring slot keeps the empty text from step 5.
        Write(leftRightLabel, T("ViewItem.Left"), true);
    } else if (equipment.CheckIfSlotHasItem(ItemSlot::Ring2, item.get())) {
        Write(leftRightLabel, T("ViewItem.Right"), true);
    }
    // 12.
    ShowEquipButtons(*item, equipped);
    // 13.
    if (IsInStore) {
        // Step 5 hid both money buttons, so a state other than Sell or Buy shows neither. Buying
        // uses Cost and selling uses GetSellValue.
        if (sellButtonState == SellButtonState::Sell) {
            SetActive(sellButton, true);
            Write(sellButtonValueLabel, ExtensionMethods::ToCurrencyString(item->GetSellValue()), false);
        } else if (sellButtonState == SellButtonState::Buy) {
            SetActive(buyButton, true);
            Write(buyButtonValueLabel, ExtensionMethods::ToCurrencyString(item->Cost), false);
        }
        // Takes back what step 12 switched on, because the trade buttons use the same place. The
        // equipped mark is not in this list and stays on for a worn item.
        for (engine::GameObject* hidden : {equipButton, equipLeftButton, equipRightButton, deEquipButton})
            SetActive(hidden, false);
    }
    // 14.
    if (IsOnlyForViewing) {
        SetActive(equipButton, false);
        SetActive(deEquipButton, false);
        // Both ring slots must be filled, otherwise there would be no second ring to switch to.
        if (item->ItemCategory == ItemCategory::Ring && equipment.HasItemEquippedToSlot(ItemSlot::Ring1) &&
            equipment.HasItemEquippedToSlot(ItemSlot::Ring2))
            SetActive(switchCompare, true);
    }
    // 15.
    if (itemBackground) {
        ExtensionMethods::ToItemContainerBackground(item->ItemRarity, *itemBackground, false);
        SetActive(itemBackground, true);
    }
}

// Shows the unequip button for a worn item, or the equip buttons that suit the item's category and
// the hero's unlocked slots. It relies on step 5 having hidden the left and right buttons, as the
// worn case returns without touching them.
void ViewItemUI::ShowEquipButtons(const Item& item, bool equipped) {
    if (equipped) {
        SetActive(equipButton, false);
        SetActive(deEquipButton, true);
        SetActive(equippedLabel, true);
        return;
    }
    for (engine::GameObject* hidden : {deEquipButton, equipLeftButton, equipRightButton, equipButton})
        SetActive(hidden, false);
    SetActive(equippedLabel, false);
    switch (item.ItemCategory) {
        case ItemCategory::Ring:
            // Each hand depends on its own unlock: with RingSlot1 open and RingSlot2 locked only
            // the left button appears, and with both locked the ring has no equip button.
            SetActive(equipLeftButton, CharacterLevelUpManager::IsUnlocked(LevelUnlockID::RingSlot1));
            SetActive(equipRightButton, CharacterLevelUpManager::IsUnlocked(LevelUnlockID::RingSlot2));
            break;
        case ItemCategory::Amulet:
            SetActive(equipButton, CharacterLevelUpManager::IsUnlocked(LevelUnlockID::AmuletSlot1));
            break;
        default:
            SetActive(equipButton, true);
            break;
    }
}

// Hides the contents one by one and leaves the root active. A part added to the card belongs in
// these lists, or it would stay visible on an emptied panel.
void ViewItemUI::HideAll() {
    for (engine::Label* label : {nameLabel, typeLabel, damageLabelHeader, damageLabel, itemBonusesLabel, sellValueLabel,
                                 equippedLabel, armorLabel, armorLabelCompare, leftRightLabel, rarityLabel,
                                 sellButtonValueLabel, buyButtonValueLabel})
        SetActive(label, false);
    SetActive(itemBackground, false);
    SetActive(itemPicture, false);
    for (engine::GameObject* object : {Armor, BlackBackground, equipButton, deEquipButton, switchCompare, coin, buyButton,
                                       sellButton, equipLeftButton, equipRightButton, other, setButton})
        SetActive(object, false);
}

// Deactivating the root hides the card and its backdrop together; itemViewing is kept.
void ViewItemUI::Close() {
    gameObject().SetActive(false);
}

// The set view is looked up before anything opens, so a scene without one logs an error and
// changes nothing. OpenView comes before Init, because the set view expects to be filled once it
// is open.
void ViewItemUI::OnPressSetButton() {
    if (!itemViewing) return;
    auto* views = ViewManagerWorld::Instance();
    auto* setView = views ? views->GetView<SetBonusView>(ViewType::Set) : nullptr;
    if (setView == nullptr) {
        engine::Log::Error("This scene has no set view to show " + itemViewing->ToString());
        return;
    }
    views->OpenView(ViewType::Set, nullptr);
    setView->Init(itemViewing);
}

namespace {

// Hands the shown item to the inventory's handler, then closes the panel.
template <class Press>
void PressInventory(ViewItemUI& panel, Press press) {
    // A local copy, so the handler keeps working on the pressed item even if it makes the panel
    // show another one meanwhile.
    const ItemPtr item = panel.itemViewing;
    if (InventoryItemActions* inventory = InventoryItemActions::Find(); inventory && item) {
        press(*inventory, item);
    } else {
        engine::Log::Error("This scene has no inventory to equip the item in");
    }
    // Runs after the handler and also after the error, so a press on an equip button closes the
    // panel in both cases.
    panel.Close();
}

}  // namespace

void ViewItemUI::OnPressEquip() {
    PressInventory(*this, [](InventoryItemActions& inventory, const ItemPtr& item) { inventory.OnClickEquipButton(item); });
}

void ViewItemUI::OnPressEquipLeft() {
    PressInventory(*this,
                   [](InventoryItemActions& inventory, const ItemPtr& item) { inventory.OnClickLeftEquipButton(item); });
}

void ViewItemUI::OnPressEquipRight() {
    PressInventory(*this,
                   [](InventoryItemActions& inventory, const ItemPtr& item) { inventory.OnClickRightEquipButton(item); });
}

void ViewItemUI::OnPressDeequip() {
    PressInventory(*this,
                   [](InventoryItemActions& inventory, const ItemPtr& item) { inventory.OnClickDeEquipButton(item); });
}

// Toggles between the two ring slots: a ring worn in Ring1 leads to Ring2, anything else leads to
// Ring1. The new item goes through the full ShowViewItem, which also corrects the left or right
// text and shows the sell value.
void ViewItemUI::OnPressSwitchCompare() {
    const CharacterEquipment& equipment = Equipment();
    const bool showingRing1 = itemViewing && equipment.CheckIfSlotHasItem(ItemSlot::Ring1, itemViewing.get());
    ShowViewItem(equipment.GetEquippedItem(showingRing1 ? ItemSlot::Ring2 : ItemSlot::Ring1), true, false,
                 SellButtonState::None, -1);
}

// Searched at each press instead of being stored, so it follows the current scene. The cast gives
// null when the inventory view doesn't implement these actions, and callers must check for that.
InventoryItemActions* InventoryItemActions::Find() {
    auto* views = ViewManagerWorld::Instance();
    return views ? dynamic_cast<InventoryItemActions*>(views->GetView(ViewType::Inventory)) : nullptr;
}

}  // namespace game
