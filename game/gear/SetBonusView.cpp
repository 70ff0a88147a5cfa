/*
 * Shows one item set: which of its six pieces the hero wears or owns, and the item's panel for a
 * chosen bonus page. Create builds the widgets, and Init fills them for an item, counts the worn
 * pieces and picks the starting page. Page buttons, number keys and focus left or right all go
 * through PressButton, which redraws the item panel and marks the page. The marked page has no
 * field of its own: it is the button that is not interactable, and CurrentPage reads it back from
 * there.
 */
#include "game/gear/SetBonusView.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewKeys.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

using engine::Vec2;

constexpr Vec2 kPanelSize{980.0f, 620.0f};
// The centre of the panel's left half: half of 980 is 490, and half of that is 245.
constexpr float kLeftX = -245.0f;
constexpr engine::Color kMarkedPage{0.9f, 0.66f, 0.12f, 1.0f};
// The position in this list ties a slot to its label: entry 0 fills setParts[0], the top row.
constexpr std::array<ItemSlot, SetBonusView::kPages> kPartSlots = {ItemSlot::Helmet, ItemSlot::Chest, ItemSlot::Gloves,
                                                                   ItemSlot::Shield, ItemSlot::Legs, ItemSlot::Boots};
// Entry i presses page i + 1, so the keys must stay in page order.
constexpr std::array<engine::Key, SetBonusView::kPages> kPageKeys = {engine::Key::Num1, engine::Key::Num2,
                                                                     engine::Key::Num3, engine::Key::Num4,
                                                                     engine::Key::Num5, engine::Key::Num6};

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Fetched anew on each use, so the view keeps no reference to the equipment between calls.
const CharacterEquipment& Equipment() {
    return Party::Instance().GetHeroCharacter().equipment;
}

std::string SetColored(const std::string& text) {
    return std::string("<color=") + Colors::SETCOLOR + ">" + text + "</color>";
}

}  // namespace

SetBonusView* SetBonusView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<SetBonusView>(manager, "SetBonusView", ViewType::Set);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();

    view->setName = UiStyle::Title(panel, "SetName", "", {kLeftX, 250.0f}, {440.0f, 60.0f});
    view->bonusCount = battleui::Text(panel, "BonusCount", {200.0f, 56.0f}, {kLeftX, 192.0f}, 44.0f, UiStyle::kTextColor);
    view->bonusCount->SetBold(true);
    for (int i = 0; i < kPages; ++i) {
        engine::Label* part = battleui::Text(panel, "SetPart" + std::to_string(i + 1), {420.0f, 32.0f},
                                             {kLeftX, 128.0f - 34.0f * static_cast<float>(i)}, 24.0f,
                                             UiStyle::kTextColor);
        view->setParts[static_cast<std::size_t>(i)] = part;
    }
    view->SetBonusText = UiStyle::Body(panel, "SetBonusText", "", {420.0f, 70.0f}, {kLeftX, -112.0f});
    view->SetBonusText->SetFontSizeMax(24.0f);
    view->SetBonusText->SetFontSizeMin(16.0f);

    UiStyle::Body(panel, "PagesCaption", T("SetView.Pages"), {440.0f, 34.0f}, {kLeftX, -178.0f})->SetFontSizeMax(20.0f);
    for (int i = 0; i < kPages; ++i) {
        // Subtracting 2.5 centres six buttons on the left column: with steps of 70 they run from
        // -420 to -70.
        const float x = kLeftX + (static_cast<float>(i) - 2.5f) * 70.0f;
        engine::Button* button = UiStyle::TextButton(panel, "Button" + std::to_string(i + 1), std::to_string(i + 1),
                                                     {60.0f, 58.0f}, {x, -232.0f}, UiStyle::ButtonKind::Neutral);
        // The marked page is the one not pressable: it shows gold, untinted.
        engine::ColorBlock colors = button->colors();
        colors.disabled = engine::Color::White();
        button->SetColors(colors);
        // A copy per round, captured by value; the listener runs long after the loop's i is gone.
        const int page = i + 1;
        button->onClick.AddListener([view, page] { view->PressButton(page); });
        view->buttons[static_cast<std::size_t>(i)] = button;
    }

    ViewItemUI::Mode mode;
    mode.isInSetBonusView = true;
    mode.isOnlyForViewing = true;
    // Puts the item panel's right edge 20 units inside the outer panel's, whatever the width of
    // kSize.
    view->viewItemUI = ViewItemUI::Create(panel, "ViewItemUI", {kPanelSize.x / 2.0f - ViewItemUI::kSize.x / 2.0f - 20.0f, 0.0f},
                                          mode);
    UiStyle::CloseButton(panel)->onClick.AddListener([view] { view->OnPressClose(); });
    return view;
}

// The order of the steps matters. The item is stored first because SetItemDescription shows it,
// and count goes back to 0 before the part labels are filled, since SetEquipmentStatus just adds
// to it. The page and the bonus text come last because they read the finished count. A null item
// leaves the view as it was.
void SetBonusView::Init(const ItemPtr& item) {
    if (!item) return;
    // 1.
    setItem = item;
    if (setName) {
        setName->SetText(SetItemsFactory::GetSetName(item->SetType));
        setName->SetColor(Colors::SETCOLORRGB.ToColor());
    }
    // 2.
    count = 0;
    PressButton1();
    // 3.
    if (viewItemUI) viewItemUI->ShowViewItem(item, false, false, SellButtonState::None, -1);
    // 4.
    for (std::size_t i = 0; i < kPartSlots.size(); ++i) {
        // Besides colouring the label, this raises count for a worn piece, so count is complete
        // only after the loop.
        if (setParts[i]) SetEquipmentStatus(*setParts[i], kPartSlots[i], item->SetType);
    }
    // 5. An unworn seventh piece of a full set counts six pieces: page 6, as the panel can show.
    const int index = std::min(Equipment().IsItemEquipped(item.get()) ? count : count + 1, kPages);
    // The starting page counts the shown item as if worn. With three pieces worn, an unworn fourth
    // opens page 4, while one of the three opens page 3. The lower bound keeps the page valid
    // should the count be 0 for a worn item.
    PressButton(std::max(index, 1));
    // 6.
    if (count <= 1) {
        // With no piece or one piece worn there is a plain count, such as 1/6, and a hint in place
        // of a bonus.
        if (SetBonusText) SetBonusText->SetText("");
        if (bonusCount) ExtensionMethods::SetTranslatedText(*bonusCount, std::to_string(count) + "/6");
        if (SetBonusText) ExtensionMethods::SetTranslatedText(*SetBonusText, T("SetView.EquipForSetBonus"));
    } else {
        const std::string number = std::to_string(count);
        // A full set colours the whole of 6/6; with four pieces the 4 is coloured and the /6 keeps
        // the label's colour.
        if (bonusCount) {
            ExtensionMethods::SetTranslatedText(*bonusCount,
                                                count == kPages ? SetColored(number + "/6") : SetColored(number) + "/6");
        }
        // The colour tag stays open: the label colours the rest of its text.
        if (SetBonusText) {
            ExtensionMethods::SetTranslatedText(*SetBonusText, std::string("<color=") + Colors::SETCOLOR + ">" +
                                                                    engine::Format(T("SetView.ActiveSetBonus"), count));
        }
    }
}

// A label ends in one of three looks: the set colour for a worn piece, grey for one owned but not
// worn, and the label's own colour for one the hero lacks. Worn is tested first, so a worn piece
// is not greyed for being owned as well.
void SetBonusView::SetEquipmentStatus(engine::Label& label, ItemSlot slot, SetType setType) {
    const std::string name = SetItemsFactory::GetSetPartName(setType, ExtensionMethods::ToItemCategory(slot));
    label.SetText(name);
    const CharacterEquipment& equipment = Equipment();
    if (equipment.CheckIfSlotHasSetItem(slot, setType)) {
        label.SetText(SetColored(name));
        ++count;
    } else if (equipment.CheckIfOwnsSetItem(ExtensionMethods::ToItemCategory(slot), setType)) {
        label.SetText("<color=grey>" + name + "</color>");
    }
}

// Pages run from 1 to kPages and anything else is ignored. The description comes before the
// marking because it resets all the buttons; the other way round, the new mark would be wiped at
// once.
void SetBonusView::PressButton(int page) {
    if (page < 1 || page > kPages) return;
    SetItemDescription(page - 1);
    if (engine::Button* button = buttons[static_cast<std::size_t>(page - 1)]) {
        button->SetInteractable(false);
        if (auto* face = button->GetComponent<engine::Image>()) face->SetColor(kMarkedPage);
    }
}

// Takes the page counted from zero: page 4 arrives as 3.
void SetBonusView::SetItemDescription(int forceSetBonus) {
    ResetButtons();
    if (viewItemUI) viewItemUI->ShowViewItem(setItem, false, false, SellButtonState::Sell, forceSetBonus);
}

void SetBonusView::ResetButtons() {
    for (engine::Button* button : buttons) {
        if (button == nullptr) continue;
        button->SetInteractable(true);
        if (auto* face = button->GetComponent<engine::Image>()) face->SetColor(UiStyle::ButtonColor(UiStyle::ButtonKind::Neutral));
    }
}

// Gives the page from 1, or 0 when no button is marked, which the focus handlers must allow for.
int SetBonusView::CurrentPage() const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && !buttons[i]->interactable()) return static_cast<int>(i) + 1;
    }
    return 0;
}

void SetBonusView::OnPressClose() {
    ViewKeys::Close(*this);
}

void SetBonusView::Update() {
    for (std::size_t i = 0; i < kPageKeys.size(); ++i) {
        if (ViewKeys::Take(*this, kPageKeys[i])) PressButton(static_cast<int>(i) + 1);
    }
}

// Returns true just when it closed the view; a view that is not showing leaves the key unused.
bool SetBonusView::OnFocusEscape() {
    if (!IsShowing) return false;
    OnPressClose();
    return true;
}

bool SetBonusView::OnFocusLeft() {
    const int page = CurrentPage();
    // Stops at page 1 without wrapping round. The same test catches 0, when no page is marked.
    if (!IsShowing || page <= 1) return false;
    PressButton(page - 1);
    return true;
}

bool SetBonusView::OnFocusRight() {
    const int page = CurrentPage();
    // The lower test is needed here: without it an unmarked view, page 0, would jump to page 1.
    if (!IsShowing || page < 1 || page >= kPages) return false;
    PressButton(page + 1);
    return true;
}

}  // namespace game
