/*
 * Fills the inventory screen from the hero's equipment and the party's totals, and turns presses
 * and keys into gear changes. Opening runs InitInventory, which mirrors the worn gear, writes
 * stats and resources and fills the grid through ShowItemsInInventory. The filters go straight to
 * that method, which stores the pressed buttons and categories as the current filter. Equipping or
 * taking off changes CharacterEquipment first and then calls ResetInventory, which rebuilds the
 * view from that data under the stored filter and scroll place.
 */
#include "game/world/InventoryView.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/FocusRing.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/common/TextExtensions.h"
#include "game/gear/EquipmentSlot.h"
#include "game/gear/GridCells.h"
#include "game/gear/SetBonusView.h"
#include "game/gear/UIItem.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewKeys.h"
#include "game/hero/Character.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/hero/Party.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/InstructionArrow.h"
#include "game/views/ViewPager.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/CapePartialView.h"
#include "game/world/InventoryServices.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "game/world/XPSlider.h"

namespace game {

namespace {

// Badge thresholds: cards show from two pieces while the tier is below five, skill points from
// four, so three points show nothing.
constexpr int kCardBadgePieces = 2;
constexpr int kCardMaxTier = 5;
constexpr int kSkillPointBadge = 4;
// Mid grey for a locked filter's image: 0.39215687 is 100 / 255 on each colour channel.
constexpr engine::Color kLockedFilter{0.39215687f, 0.39215687f, 0.39215687f, 1.0f};
constexpr int kArrowDistance = 425;
constexpr float kArrowTextSize = 36.0f;
constexpr float kArrowNudge = -258.0f;

const std::vector<ItemCategory> kArmour = {ItemCategory::Chest, ItemCategory::Boots, ItemCategory::Gloves,
                                           ItemCategory::Helmet, ItemCategory::Legs, ItemCategory::Shield};
const std::vector<ItemCategory> kTrinkets = {ItemCategory::Ring, ItemCategory::Amulet};

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

Character& Hero() {
    return Party::Instance().GetHeroCharacter();
}

// Accepts null because the layout's fields start as nullptr: a missing part is skipped and the
// rest of the refresh goes on. SetText does the same for labels.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(engine::Label* label, std::string_view text) {
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

bool Unlocked(LevelUnlockID id) {
    return CharacterLevelUpManager::IsUnlocked(id);
}

engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent) {
    if (const PrefabManager* prefabs = PrefabManager::Instance()) return prefabs->InstantiatePrefab(name, parent);
    return engine::Templates::Instantiate(name, parent ? &parent->gameObject() : nullptr);
}

}  // namespace

// Up to 30 items the grid keeps its fixed size and is padded to 30 cells: 12 items get 18 empty
// ones. Above that it grows by rows: 31 items give 1 + 31 / 5 = 7 rows, a height of 7 * 205 =
// 1435, and y = -717, as the integer division drops the half.
InventoryView::GridGeometry InventoryView::ComputeGrid(int itemCells) {
    GridGeometry grid;
    grid.rows = 1 + itemCells / kCellsPerRow;
    if (itemCells > kCells) {
        const int height = grid.rows * static_cast<int>(kRowHeight);
        grid.scrolling = true;
        grid.size = {kGridWidth, static_cast<float>(height)};
        grid.y = static_cast<float>(-(height / 2));
        // Items and empties together make a multiple of five, so the last row is never ragged: 31
        // + 29 = 60, 33 + 27 = 60.
        grid.emptyCells = kCells - itemCells % kCellsPerRow;
    } else {
        grid.size = {kGridWidth, kFixedGridHeight};
        grid.y = kFixedGridY;
        grid.emptyCells = kCells - itemCells;
    }
    return grid;
}

// ---- opening and closing ----

void InventoryView::OnOpenView() {
    // 1.
    if (inventoryCharacterViewer) ExtensionMethods::SetCharacterAppearance(inventoryCharacterViewer->rig, Hero());
    // 2.
    InitInventory(nullptr);
    // 3.
    SetActive(RenderEquipment, true);
    // 4.
    if (XPSlider) XPSlider->SetXPSlider();
    // 5.
    SetLockedFilterButtons();
    // This and the badges run on opening and not in InitInventory, so the refresh after equipping
    // leaves both alone.
    HandleRedDot();
    SetAvailableCardsAndSkillPoints();
    // 6.
    if (showInstructionArrow) TryShowInstructionArrow();
}

// A failure to place the arrow must not stop the view from opening, so it is caught and logged,
// and the arrow is hidden rather than left half placed.
void InventoryView::TryShowInstructionArrow() {
    if (instructionArrow == nullptr) return;
    try {
        instructionArrow->TryInitArrow(T("Inventory.Equip"), itemScroll ? &itemScroll->transform() : nullptr,
                                       kArrowDistance, [] { return true; }, 0.0f, false, {0.0f, 0.0f}, kArrowTextSize,
                                       false, kArrowNudge, false);
    } catch (const std::exception& e) {
        instructionArrow->Hide();
        engine::Log::Error(std::string("The inventory's equip arrow could not be placed: ") + e.what());
    }
}

// DoEquip and DoDeEquip make no save call of their own, so this is where the view has gear changes
// written.
void InventoryView::OnCloseView() {
    SetActive(RenderEquipment, false);
    SaveHandler::Instance().SaveToFile(false);
    RemoveAllItems();
}

// With the detail panel open, the first press closes both panels and only the next one closes the
// view.
void InventoryView::PressXButton() {
    if (clickedItemUI && clickedItemUI->IsShown()) {
        CloseItemViewUI();
        return;
    }
    ViewKeys::Close(*this);
}

// ---- the full refresh ----

void InventoryView::InitInventory(const std::vector<ItemCategory>* activeFilter) {
    // 1.
    AddEquippedItems();
    // 2.
    SetStatsLabel();
    // 3.
    ResetView();
    // 4.
    SetText(currentLevel, std::to_string(Hero().Level));
    SetText(nextLevel, std::to_string(Hero().Level + 1));
    // 5.
    if (activeFilter == nullptr || activeTopFilterButton == nullptr) {
        ShowAllItemsInInventory();
    } else {
        ShowItemsInInventory(activeTopFilterButton, activeSideFilterButton, *activeFilter);
    }
    // 6.
    if (capeUiButton) capeUiButton->gameObject().SetActive(GameBalancer::HasFinishedMissionToUnlockCapeui());
    // 7.
    SetLockedSlots();
    // 8.
    if (levelUpUnlocks) {
        levelUpUnlocks->Init();
        levelUpUnlocks->Hide();
    }
    // 9.
    SetResources();
    // The cards open where the scene holds their view.
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (cardButton) cardButton->gameObject().SetActive(views && views->GetView(ViewType::CardView));
}

// Rebuilds the view after a gear change but keeps the filter and the scroll place.
// ShowItemsInInventory moves the grid back to its top, so y has to be read before the rebuild and
// written back after it. The filter is passed as a pointer to currentFilterCategories itself; the
// assignment further down is then a self-assignment, which leaves the list unchanged.
void InventoryView::ResetInventory() {
    const float y = inventoryGrid ? inventoryGrid->transform().localPosition().y : 0.0f;
    gridYPosition = y;
    RemoveAllItems();
    InitInventory(&currentFilterCategories);
    if (inventoryGrid) {
        engine::Vec3 p = inventoryGrid->transform().localPosition();
        p.y = gridYPosition;
        inventoryGrid->transform().SetLocalPosition(p);
    }
}

// Visits empty slots as well as filled ones, because a slot that DoDeEquip has just emptied must
// be cleared on screen too. The viewer is refreshed once, after the last slot.
void InventoryView::AddEquippedItems() {
    for (ItemSlot slot : {ItemSlot::Amulet, ItemSlot::Boots, ItemSlot::Chest, ItemSlot::Gloves, ItemSlot::Helmet,
                          ItemSlot::Legs, ItemSlot::Ring1, ItemSlot::Ring2, ItemSlot::Shield, ItemSlot::Weapon,
                          ItemSlot::Cape})
        EquipItem(slot);
    if (inventoryCharacterViewer) inventoryCharacterViewer->Refresh();
}

// Only mirrors the slot on screen; CharacterEquipment is read here, not changed. The cape skips
// the slot controls and goes to the character viewer alone.
void InventoryView::EquipItem(ItemSlot slot) {
    const ItemPtr item = Hero().equipment.GetEquippedItem(slot);
    if (slot != ItemSlot::Cape) {
        for (EquipmentSlot* control : uiitems) {
            if (control && control->slot == slot) {
                control->SetItem(item);
                break;
            }
        }
    }
    SetupCharacterViewerSlot(slot);
}

void InventoryView::SetupCharacterViewerSlot(ItemSlot slot) {
    // Rings and the amulet are never drawn on the hero.
    if (slot == ItemSlot::Ring1 || slot == ItemSlot::Ring2 || slot == ItemSlot::Amulet) return;
    if (inventoryCharacterViewer)
        ExtensionMethods::EquipItemToCharacterViewer(inventoryCharacterViewer->rig, slot, Hero().IsMale);
}

// Computes the stats afresh from the hero, so a gear change has to be made before this call. The
// bonus rows are blanked first; otherwise three new lines after five old ones would leave the last
// two standing.
void InventoryView::SetStatsLabel() {
    const DisplayCharacterStats stats(Hero());
    SetText(characterStatsDamageValue, stats.GetMinMaxDmg());
    SetText(characterStatsCritChanceValue, stats.GetCriticalChance());
    SetText(characterStatsCritDamageValue, stats.GetCriticalDamage());
    SetText(characterStatsMaxHpValue, stats.GetMaxHP());
    SetText(characterStatsMaxArmorValue, stats.GetMaxArmor());
    SetText(characterStatsMeleeValue, stats.GetDodgeMelee());
    SetText(characterStatsRangedValue, stats.GetDodgeRanged());
    ResetBonusTexts();
    const std::vector<std::string> lines = stats.GetMiscItemBonuses();
    for (std::size_t i = 0; i < lines.size() && i < itemBonuses.size(); ++i) {
        SetText(itemBonuses[i], lines[i]);
        if (engine::Transform* row = itemBonuses[i]->transform().parent()) row->gameObject().SetActive(true);
    }
    if (lines.size() > itemBonuses.size()) engine::Log::Error(kTooManyBonuses);
}

// The entries must not be null: unlike the labels written through SetText, they are dereferenced
// directly.
void InventoryView::ResetBonusTexts() {
    for (engine::Label* label : itemBonuses) {
        label->SetText("");
        if (engine::Transform* row = label->transform().parent()) row->gameObject().SetActive(true);
    }
}

// Releases the buttons but keeps both pointers, because InitInventory passes them on to
// ShowItemsInInventory, which disables them again. Clearing the top one here would drop the filter
// at every refresh.
void InventoryView::ResetView() {
    if (activeTopFilterButton) activeTopFilterButton->SetInteractable(true);
    if (activeSideFilterButton) activeSideFilterButton->SetInteractable(true);
}

// ---- the grid ----

void InventoryView::ShowAllItemsInInventory() {
    SetActive(ArmorFilterButtons, false);
    // The vector is spelled out because a bare {} could select the overload that takes a single
    // ItemCategory.
    ShowItemsInInventory(allButton, nullptr, std::vector<ItemCategory>{});
}

void InventoryView::OnTrinkesFilterButtonPressed(engine::Button* button) {
    SetActive(ArmorFilterButtons, false);
    ShowItemsInInventory(button, nullptr, kTrinkets);
}

void InventoryView::OnWeaponFilterButtonPressed(engine::Button* button) {
    SetActive(ArmorFilterButtons, false);
    ShowItemsInInventory(button, nullptr, ItemCategory::Weapon);
}

// Fills the grid twice with the same list: the first call marks the top button, the second marks
// All in the sub-row, so a sub-filter chosen earlier does not stay marked.
void InventoryView::OnArmorFilterButtonPressed(engine::Button* button) {
    SetActive(ArmorFilterButtons, true);
    ShowItemsInInventory(button, nullptr, kArmour);
    OnArmorFilterButtonAllPressed(allArmorFilterButton);
}

void InventoryView::OnArmorFilterButtonAllPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, kArmour);
}

// The sub-filters pass no top button, so the active top filter stays marked while the sub-button
// changes. A later ResetInventory reuses both buttons with the narrowed list, here Chest alone.
void InventoryView::OnChestFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Chest);
}

void InventoryView::OnHelmetFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Helmet);
}

void InventoryView::OnLegsFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Legs);
}

void InventoryView::OnBootsFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Boots);
}

void InventoryView::OnGlovesFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Gloves);
}

void InventoryView::OnShieldFilterButtonPressed(engine::Button* button) {
    ShowItemsInInventory(nullptr, button, ItemCategory::Shield);
}

void InventoryView::ShowItemsInInventory(engine::Button* top, engine::Button* side, ItemCategory category) {
    ShowItemsInInventory(top, side, std::vector<ItemCategory>{category});
}

// Every filter and refresh ends here. A null button leaves the marking of its level as it was, and
// an empty list lets all categories through. The order matters: cells are built and counted first,
// since their number decides the size, the scrolling and the padding.
void InventoryView::ShowItemsInInventory(engine::Button* top, engine::Button* side,
                                         const std::vector<ItemCategory>& categories) {
    // 1.
    currentFilterCategories = categories;
    ClearItems();
    // 2.
    if (top) {
        // The old button is released before the new one is disabled, so a refresh that passes the
        // same button again still ends with it disabled.
        if (activeTopFilterButton) activeTopFilterButton->SetInteractable(true);
        top->SetInteractable(false);
        activeTopFilterButton = top;
    }
    if (side) {
        if (activeSideFilterButton) activeSideFilterButton->SetInteractable(true);
        side->SetInteractable(false);
        activeSideFilterButton = side;
    }
    // 3. and 4. By cost, equal costs in the owned order.
    const CharacterEquipment& equipment = Hero().equipment;
    std::vector<ItemPtr> candidates;
    for (const ItemPtr& item : equipment.GetAllItems()) {
        if (!item) continue;
        if (!categories.empty() &&
            std::find(categories.begin(), categories.end(), item->ItemCategory) == categories.end())
            continue;
        candidates.push_back(item);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->Cost < b->Cost; });
    // 5.
    int cells = 0;
    for (const ItemPtr& item : candidates) {
        if (equipment.IsItemEquipped(item.get())) continue;
        engine::GameObject* cell = Instantiate(UIItem::kTemplate, inventoryGrid ? &inventoryGrid->transform() : nullptr);
        auto* ui = cell ? cell->GetComponent<UIItem>() : nullptr;
        if (ui == nullptr) continue;
        engine::Ref<InventoryView> self(this);
        // The view is held through a Ref and checked at the press, in case it is gone by then. The
        // item is captured by value, because the candidates list ends with this method.
        ui->SetItem(item, [self, item] {
            if (InventoryView* view = self.Get()) view->ShowInPanels(item);
        });
        // Counts the cells really built, not the candidates: if one of 12 fails, 11 cells get 19
        // empty ones and the grid still holds 30.
        ++cells;
    }
    // 6.
    const GridGeometry grid = ComputeGrid(cells);
    if (inventoryGrid) {
        inventoryGrid->SetSizeDelta(grid.size);
        engine::Vec3 p = inventoryGrid->transform().localPosition();
        // Starts the new content at its first row; ResetInventory puts the earlier place back
        // afterwards.
        inventoryGrid->transform().SetLocalPosition({p.x, grid.y, 0.0f});
    }
    if (itemScroll) {
        itemScroll->SetEnabled(grid.scrolling);
        itemScroll->StopMovement();
    }
    SetActive(Gradient, grid.scrolling);
    // 7.
    AddEmptySlots(grid.emptyCells);
    // 8.
    SetStatsLabel();
}

// Must run after the item cells are added: ScrollToCell takes an item's index as its place in the
// grid, which holds only while the items come before the empty cells.
void InventoryView::AddEmptySlots(int count) {
    for (int i = 0; i < count; ++i) Instantiate(UIItem::kEmptyTemplate, inventoryGrid ? &inventoryGrid->transform() : nullptr);
}

void InventoryView::ClearItems() {
    GridCells::Clear(inventoryGrid);
}

void InventoryView::RemoveAllItems() {
    ClearItems();
}

std::vector<UIItem*> InventoryView::ItemCells() const {
    return GridCells::Shown<UIItem>(inventoryGrid);
}

int InventoryView::CellCount() const {
    return GridCells::Count(inventoryGrid);
}

// Shows the pressed item and, in the second panel, the worn one to compare it with. Where a kind
// has two worn entries, the first filled one is taken, so an empty first and a filled second shows
// the second. With nothing worn the panel is closed, or it would keep the item of an earlier
// press.
void InventoryView::ShowInPanels(const ItemPtr& item) {
    if (!item) return;
    // 1.
    if (clickedItemUI) clickedItemUI->ShowViewItem(item, true, true, SellButtonState::None, -1);
    // 2. and 3.
    const std::vector<ItemPtr> worn = Hero().equipment.GetEquippedItem(item->ItemCategory);
    if (equippedItemUI == nullptr) return;
    if (!worn.empty() && worn[0]) {
        equippedItemUI->ShowViewItem(worn[0], true, false, SellButtonState::None, -1);
    } else if (worn.size() > 1 && worn[1]) {
        equippedItemUI->ShowViewItem(worn[1], true, false, SellButtonState::None, -1);
    } else {
        equippedItemUI->Close();
    }
}

void InventoryView::CloseItemViewUI() {
    if (clickedItemUI) clickedItemUI->Close();
    if (equippedItemUI) equippedItemUI->Close();
}

// ---- locks, badges, resources ----

void InventoryView::SetLockedSlots() {
    const CharacterEquipment& equipment = Hero().equipment;
    SetActive(RingSlot1, Unlocked(LevelUnlockID::RingSlot1));
    SetActive(RingSlot2, Unlocked(LevelUnlockID::RingSlot2));
    SetActive(AmuletSlot1, Unlocked(LevelUnlockID::AmuletSlot1));
    // The shield and helmet slots also open before their level unlock if the equipment has a Set
    // piece of that kind. The rings and the amulet depend on the unlock alone.
    SetActive(ShieldSlot, Unlocked(LevelUnlockID::UnlockShield) ||
                              equipment.HasItemOfType(ItemCategory::Shield, ItemRarity::Set));
    SetActive(HelmetSlot, Unlocked(LevelUnlockID::UnlockHelmet) ||
                              equipment.HasItemOfType(ItemCategory::Helmet, ItemRarity::Set));
}

void InventoryView::SetLockedFilterButtons() {
    // One open trinket slot is enough to unlock the filter. The lock picture, the tint and the
    // button all follow this one flag, so they cannot disagree.
    const bool trinkets = Unlocked(LevelUnlockID::RingSlot1) || Unlocked(LevelUnlockID::RingSlot2) ||
                          Unlocked(LevelUnlockID::AmuletSlot1);
    if (LockTrinket) LockTrinket->gameObject().SetActive(!trinkets);
    if (TrinketsFilerButton) {
        TrinketsFilerButton->SetInteractable(trinkets);
        if (auto* image = TrinketsFilerButton->GetComponent<engine::Image>())
            image->SetColor(trinkets ? engine::Color::White() : kLockedFilter);
    }
    if (TrinketFilterImage) TrinketFilterImage->gameObject().SetActive(trinkets);
    SetActive(HelmetFilerButton, Unlocked(LevelUnlockID::UnlockHelmet));
    // Shown until shields are unlocked, as it always has been.
    SetActive(ShieldFilerButton, !Unlocked(LevelUnlockID::UnlockShield));
}

// Acts on the first opening after shields unlock: the choice is recorded and the dot goes out, and
// later openings return at the check. Before the unlock nothing is recorded.
void InventoryView::HandleRedDot() {
    Party& party = Party::Instance();
    if (!Unlocked(LevelUnlockID::UnlockShield) || party.HasChoice(InGameChoices::HasViewedShieldSlot)) return;
    party.AddInGameChoices(InGameChoices::HasViewedShieldSlot);
    InventoryServices::Get().ForceTurnOffRedDot(RedDotType::UnlockedShield);
}

void InventoryView::SetAvailableCardsAndSkillPoints() {
    const Party& party = Party::Instance();
    const int pieces = party.GetNumberOfCardPieces();
    // The tier is asked for only when there are at least two pieces. At tier five the badge stays
    // off, however many pieces there are.
    const bool cards = pieces >= kCardBadgePieces && InventoryServices::Get().GetCurrentCardTier() < kCardMaxTier;
    SetActive(AvailableCardPieces, cards);
    if (cards) SetText(AvailableCardPiecesLabel, std::to_string(pieces));
    const int points = party.GetNumberOfAvailableSkillPoints();
    const bool skills = points >= kSkillPointBadge;
    SetActive(AvailableSkillPoints, skills);
    if (skills) SetText(AvailableSkillPointsLabel, std::to_string(points));
}

void InventoryView::SetResources() {
    const Party& party = Party::Instance();
    if (PvPGameBalancer::CanDoPvP()) {
        SetActive(trophyParent, true);
        SetText(trophyCount, std::to_string(party.GetTrophies()));
    } else {
        SetActive(trophyParent, false);
    }
    SetText(goldAmount, ExtensionMethods::ToCurrencyString(party.GetGold()));
    SetText(rubyAmount, ExtensionMethods::ToCurrencyString(party.GetRubys()));
}

// ---- equipping ----

void InventoryView::DoEquip(ItemSlot slot, const ItemPtr& item) {
    // 1. A refused item (not owned) gets no sound and no effect; the refresh still shows the truth.
    const bool equipped = item && Hero().equipment.EquipItem(item, slot);
    if (equipped) {
        // 2.
        if (auto* audio = AudioManager::Instance()) audio->PlayAudio(item->GetEquipSound(), 1.0f);
        // 3.
        for (EquipmentSlot* control : uiitems) {
            if (control == nullptr || control->slot != slot) continue;
            if (equipFx) {
                // The same effect object serves every slot, so it is moved to the slot's control
                // before it plays.
                equipFx->transform().SetPosition(control->transform().position());
                equipFx->Play();
            }
            break;
        }
    }
    // 4.
    CloseItemViewUI();
    // Has to follow the equipment change, because it reads the equipment again: the new item
    // leaves the grid for its slot, and a replaced one can return to the grid.
    ResetInventory();
}

// The item returns to the grid only if the current filter lets it through: a helmet taken off
// under the weapon filter is not listed until the filter changes.
void InventoryView::DoDeEquip(const ItemPtr& item) {
    if (!item) return;
    Hero().equipment.DeEquipItem(item.get(), inventoryCharacterViewer ? &inventoryCharacterViewer->rig : nullptr);
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(item->GetDeEquipSound(), 1.0f);
    ResetInventory();
}

// The slot follows from the category alone. A ring can go to either of two slots, which the left
// and right handlers name themselves. The arrow flag is cleared even if the item was refused, so
// the next opening does not show the arrow unless the flag is set again.
void InventoryView::OnClickEquipButton(const ItemPtr& item) {
    if (!item) return;
    DoEquip(ExtensionMethods::ToItemSlot(item->ItemCategory), item);
    showInstructionArrow = false;
    if (instructionArrow) instructionArrow->Hide();
}

void InventoryView::OnClickLeftEquipButton(const ItemPtr& item) {
    DoEquip(ItemSlot::Ring1, item);
}

void InventoryView::OnClickRightEquipButton(const ItemPtr& item) {
    DoEquip(ItemSlot::Ring2, item);
}

void InventoryView::OnClickDeEquipButton(const ItemPtr& item) {
    DoDeEquip(item);
}

// ---- the other screens ----

void InventoryView::ShowCapeUI() {
    if (capePartialView == nullptr) return;
    // The same call opens and closes the capes; the viewed mark and the red dot are handled only
    // when they open.
    if (capePartialView->IsShown()) {
        capePartialView->Hide();
        return;
    }
    CloseItemViewUI();
    capePartialView->Show();
    Party::Instance().AddInGameChoices(InGameChoices::HasViewedCapeUI);
    InventoryServices::Get().ForceTurnOffRedDot(RedDotType::CapeUi);
}

void InventoryView::HideCapeUI() {
    if (capePartialView) capePartialView->Hide();
}

void InventoryView::UpdateAllCapesState() {
    if (capePartialView) capePartialView->UpdateAllCapesState();
}

void InventoryView::ShowCardUI() {
    // The card view's close brings the card badge and skill points up to date.
    engine::Ref<InventoryView> self(this);
    if (auto* views = ViewManagerWorld::Instance()) {
        views->OpenView(ViewType::CardView, [self] {
            if (InventoryView* inventory = self.Get()) inventory->SetAvailableCardsAndSkillPoints();
        });
    }
}

void InventoryView::ShowLevelUpUnlocks() {
    if (auto* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::SkillTreeView, nullptr);
}

void InventoryView::HideLevelUpUnlocks() {
    if (levelUpUnlocks) levelUpUnlocks->Hide();
}

void InventoryView::OpenSetView(const ItemPtr& item) {
    auto* views = ViewManagerWorld::Instance();
    auto* setView = views ? views->GetView<SetBonusView>(ViewType::Set) : nullptr;
    // Checked before anything opens, so the set view does not come up without an item. A setView
    // that is not null also proves that views is not null, which the next call relies on.
    if (setView == nullptr || !item) return;
    views->OpenView(ViewType::Set, nullptr);
    setView->Init(item);
}

// ---- keys ----

void InventoryView::MoveFocus(int step) {
    // Steps over item cells only, so the focus is not given to an empty one. A negative index
    // means there is no cell to go to.
    const std::vector<UIItem*> cells = ItemCells();
    const int index = GridCells::StepFocus(cells, step);
    if (index < 0) return;
    ScrollToCell(index);
    GridCells::Focus(cells[static_cast<std::size_t>(index)]);
}

// Moves the grid no further than needed: a row in sight stays put, one above comes to the top edge
// and one below to the bottom edge. With 30 items or fewer the scroll is disabled and nothing
// moves.
void InventoryView::ScrollToCell(int index) {
    if (inventoryGrid == nullptr || itemScroll == nullptr || !itemScroll->enabled()) return;
    const float height = inventoryGrid->size().y;
    const float pitch = UIItem::kSize.y + kRowSpacing;
    // The integer division gives the row: index 12 is in row 12 / 5 = 2, so its top lies two
    // pitches down.
    const float top = static_cast<float>(index / kCellsPerRow) * pitch;
    // How far the grid is pushed up: its centre sits half a height below the viewport's top.
    engine::Vec3 p = inventoryGrid->transform().localPosition();
    // Turns the centre's position into the distance scrolled: y = -717 at a height of 1435 gives
    // 0.5, practically the top. The method's last line is the reverse of this.
    float shown = p.y + height / 2.0f;
    if (top < shown) shown = top;
    if (top + pitch > shown + kFixedGridHeight) shown = top + pitch - kFixedGridHeight;
    // Stops at both ends of the grid: at a height of 1435 the most is 1435 - 600 = 835. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    shown = std::clamp(shown, 0.0f, std::max(0.0f, height - kFixedGridHeight));
    itemScroll->StopMovement();
    inventoryGrid->transform().SetLocalPosition({p.x, shown - height / 2.0f, 0.0f});
}

// Closes one layer per press. The last branch is reached only with the detail panel closed, so
// PressXButton goes on to close the view itself.
bool InventoryView::OnFocusEscape() {
    if (!IsShowing) return false;
    if (levelUpUnlocks && levelUpUnlocks->IsShown()) {
        levelUpUnlocks->Hide();
    } else if (clickedItemUI && clickedItemUI->IsShown()) {
        CloseItemViewUI();
    } else if (capePartialView && capePartialView->IsShown()) {
        capePartialView->Hide();
    } else {
        PressXButton();
    }
    return true;
}

void InventoryView::Update() {
    if (!ViewKeys::HasKeys(*this)) return;
    // The open unlock list has the arrow keys to itself; the return keeps them from also moving
    // the focus in the grid behind it.
    if (levelUpUnlocks && levelUpUnlocks->IsShown()) {
        if (ViewKeys::Take(*this, engine::Key::Left) && levelUpUnlocks->levelUpPager &&
            ViewItemUI::Shows(levelUpUnlocks->levelUpPager->pagerButtonLeft))
            levelUpUnlocks->levelUpPager->PressLeftSellButton();
        if (ViewKeys::Take(*this, engine::Key::Right) && levelUpUnlocks->levelUpPager &&
            ViewItemUI::Shows(levelUpUnlocks->levelUpPager->pagerButtonRight))
            levelUpUnlocks->levelUpPager->PressRightSellButton();
        return;
    }
    if (clickedItemUI && clickedItemUI->IsShown()) {
        // E presses the first equip button that is shown, so left wins over right when both are
        // offered. U is looked at only if E was not taken in this update.
        if (ViewKeys::Take(*this, engine::Key::E)) {
            if (ViewItemUI::Shows(clickedItemUI->equipButton)) {
                clickedItemUI->OnPressEquip();
            } else if (ViewItemUI::Shows(clickedItemUI->equipLeftButton)) {
                clickedItemUI->OnPressEquipLeft();
            } else if (ViewItemUI::Shows(clickedItemUI->equipRightButton)) {
                clickedItemUI->OnPressEquipRight();
            }
        } else if (ViewKeys::Take(*this, engine::Key::U) && ViewItemUI::Shows(clickedItemUI->deEquipButton)) {
            clickedItemUI->OnPressDeequip();
        }
    }
    // Up and Down step a whole row of five cells. The detail panel's branch does not return, so
    // the arrows still move the focus while the panel is open.
    const struct {
        engine::Key key;
        int step;
    } moves[] = {{engine::Key::Left, -1}, {engine::Key::Right, 1}, {engine::Key::Up, -kCellsPerRow},
                 {engine::Key::Down, kCellsPerRow}};
    for (const auto& move : moves) {
        if (ViewKeys::Take(*this, move.key)) MoveFocus(move.step);
    }
}

}  // namespace game
