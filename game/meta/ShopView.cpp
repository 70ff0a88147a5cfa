/*
 * Runs the shop screen, whose buy, sell and black-market tabs share one selected item, one compare
 * panel and one dressed hero. A tab or filter press sets the mode, and ShowItemsInStore then drops
 * the selection and rebuilds the grid from the stock or the hero's spare items. A cell's click
 * comes back through OnClickStoreButton, and the selected item goes on to Shop to be bought or
 * sold. The black market uses fixed panels instead of cells. OnOpenView has to run first, since it
 * fills the stock, the filter and the pager's callbacks; OnCloseView stops the timers.
 */
#include "game/meta/ShopView.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/ui/FocusRing.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/common/StartupFlags.h"
#include "game/common/TextExtensions.h"
#include "game/common/TimeHandler.h"
#include "game/gear/GridCells.h"
#include "game/gear/SetBonusView.h"
#include "game/gear/UIItem.h"
#include "game/gear/UIItemStore.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewKeys.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/Party.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/ItemConversions.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/Shop.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewPager.h"
#include "game/meta/MetaRedDots.h"

namespace game {

namespace {

constexpr engine::Color kLockedFilter{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
constexpr engine::Color kSelectedCell{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kShieldCloseDelay = 0.05f;
// The equip effect's scale that draws at its template size.
constexpr float kFxUnitScale = 60.0f;

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

Character& Hero() {
    return Party::Instance().GetHeroCharacter();
}

bool Unlocked(LevelUnlockID id) {
    return CharacterLevelUpManager::IsUnlocked(id);
}

// Null is accepted here and in the helpers below, so callers need not test each widget of the
// layout.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void Play(AudioClipID clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, 1.0f);
}

// Rings and amulets whose slots are all locked are neither sold nor bought.
bool IsHiddenByLock(const Item& item) {
    if (item.ItemCategory == ItemCategory::Amulet) return !Unlocked(LevelUnlockID::AmuletSlot1);
    // One open slot is enough for a ring, since it fits either.
    if (item.ItemCategory == ItemCategory::Ring)
        return !Unlocked(LevelUnlockID::RingSlot1) && !Unlocked(LevelUnlockID::RingSlot2);
    return false;
}

void SetCellColors(engine::GameObject* cell, engine::Color color) {
    auto* button = cell ? cell->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // The block is copied, changed and set back, so its other colours survive. The three states
    // get the same colour to keep the mark steady while the button is pressed or selected.
    engine::ColorBlock colors = button->colors();
    colors.normal = color;
    colors.pressed = color;
    colors.selected = color;
    button->SetColors(colors);
}

engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent) {
    // Without a prefab manager the template is instantiated directly, so the grid can be built
    // either way.
    if (const PrefabManager* prefabs = PrefabManager::Instance()) return prefabs->InstantiatePrefab(name, parent);
    return engine::Templates::Instantiate(name, parent ? &parent->gameObject() : nullptr);
}

}  // namespace

// Positions are local to the effect's parent, and the third number is a size that PlayEquipFX
// turns into a scale. Both ring slots share one place, and a slot not listed gets the default
// placement.
ShopView::EquipFxPlacement ShopView::GetEquipFxPlacement(ItemSlot slot) {
    switch (slot) {
        case ItemSlot::Chest: return {-729.0f, 108.0f, 80.0f};
        case ItemSlot::Helmet: return {-729.0f, 250.0f, 60.0f};
        case ItemSlot::Legs: return {-729.0f, -138.0f, 80.0f};
        case ItemSlot::Boots: return {-729.0f, -310.0f, 60.0f};
        case ItemSlot::Gloves: return {-751.0f, -49.0f, 60.0f};
        case ItemSlot::Weapon: return {-729.0f, -71.0f, 50.0f};
        case ItemSlot::Shield: return {-632.0f, -41.0f, 50.0f};
        case ItemSlot::Ring1:
        case ItemSlot::Ring2: return {-819.0f, -63.0f, 40.0f};
        case ItemSlot::Amulet: return {-729.0f, 168.0f, 40.0f};
        case ItemSlot::Cape: return {-797.0f, 116.0f, 60.0f};
        default: return {};
    }
}

// ---- opening and closing ----

void ShopView::OnOpenView() {
    // 1.
    if (shopCharacterViewer) ExtensionMethods::SetCharacterAppearance(shopCharacterViewer->rig, Hero());
    // 2.
    SetActive(blackMarketButton, GameBalancer::HasFinishedMissionToUnlock(ViewType::BlackMarket));
    // 3.
    HideCompare();
    SetActive(compareButton, false);
    if (clickedItemUI) clickedItemUI->Close();
    // 4.
    Shop::Instance().SetupItems();
    // 5.
    SetActive(RenderEquipment, true);
    // 6.
    if (currentItemCategory.empty()) {
        // Happens on the first opening only; later ones keep the filter that was last shown. It
        // has to precede SetBuyCategory, which fills the grid from these two members.
        currentItemCategory = {ItemCategory::Weapon};
        activeFilterButton = weaponButton;
    }
    // 7.
    SetupBlackMarket();
    // 8.
    SetBuyCategory();
    SetGoldLabel();
    SetupCharacterViewer();
    // Repeated at each opening, because a slot may have been unlocked since the last visit.
    SetLockedFilterButtons();
    // 9.
    if (sellPager) {
        // Both callbacks rerun the sell tab. Unlike SetBuyCategory, SetSellCategory does not reset
        // the pager, so the page just turned to is the one that gets shown.
        sellPager->Init([this] { SetSellCategory(); }, [this] { SetSellCategory(); }, kCellsPerPage,
                        ViewPager::kNoSound);
        sellPager->Reset();
    }
    // 10.
    CancelInvoke("SetTimeLabel");
    // The cancel before this keeps a reopened view from ticking twice a second.
    InvokeRepeating("SetTimeLabel", 0.0f, 1.0f);
    // Called directly as well, so the label is filled before the first scheduled tick.
    SetTimeLabel();
}

void ShopView::CloseView() {
    // With a shield selected the hero goes back to idle first and the closing follows 0.05 seconds
    // later; otherwise the view closes at once.
    if (activeItem && activeItem->ItemCategory == ItemCategory::Shield) {
        PlayIdle();
        Invoke("InvokedClosed", kShieldCloseDelay);
        return;
    }
    InvokedClosed();
}

void ShopView::InvokedClosed() {
    View::CloseView(false, false);
}

void ShopView::OnCloseView() {
    SetInteractable(activeFilterButton, false);
    // The filter is remembered but the cells are not: the next opening builds them again through
    // SetBuyCategory.
    ClearGrid();
    SetActive(RenderEquipment, false);
    CancelInvoke("SetTimeLabel");
    // Drops a delayed close that is still pending, so it cannot fire into a view that has been
    // opened again.
    CancelInvoke("InvokedClosed");
}

// ---- tabs ----

void ShopView::SetBuyCategory() {
    SetActive(shopGrid, true);
    // Must come before RefreshStore, which does nothing as long as the black market is active.
    SetActive(blackMarket, false);
    SetActive(Frames, true);
    SetActive(NoItemBackground, true);
    DeselectItem(true);
    SetInteractable(BuyCategoryButton, false);
    SetInteractable(SellCategoryButton, true);
    SetInteractable(blackMarketButton, true);
    // Set before RefreshStore, which reads it to choose between the store's stock and the hero's
    // items.
    isInBuyCategory = true;
    // Going back to buying forgets the sell page, so the next visit to the sell tab starts over.
    if (sellPager) sellPager->Reset();
    RefreshStore();
}

void ShopView::SetSellCategory() {
    SetActive(shopGrid, true);
    SetActive(blackMarket, false);
    SetActive(Frames, true);
    SetActive(NoItemBackground, true);
    DeselectItem(true);
    SetInteractable(BuyCategoryButton, true);
    SetInteractable(SellCategoryButton, false);
    SetInteractable(blackMarketButton, true);
    // The pager is left alone here, because this method is also what the pager calls after turning
    // a page.
    isInBuyCategory = false;
    RefreshStore();
}

void ShopView::PressBlackMarketButton() {
    // Refused before anything is changed, so the current tab stays as it is.
    if (StartupFlags::OfflineMode) {
        DialogBoxHelper::CreateNoInternetPopup();
        return;
    }
    Party& party = Party::Instance();
    // Only the first visit records the choice, turns both dots off and saves; later visits skip
    // the block.
    if (!party.HasChoice(InGameChoices::HasViewedBlackMarket)) {
        party.AddInGameChoices(InGameChoices::HasViewedBlackMarket);
        MetaRedDots::Get().ForceOffDot(RedDotType::InventoryBlackMarketButton);
        MetaRedDots::Get().ForceOffDot(RedDotType::InventoryBlackMarketHUD);
        SaveHandler::Instance().SaveToFile(false);
    }
    if (sellPager) sellPager->HideButtons();
    // The grid is hidden, not cleared, and isInBuyCategory keeps the value of the tab left behind.
    // Code that needs to know about the black market therefore has to ask IsBlackMarketShowing.
    SetActive(shopGrid, false);
    SetActive(Frames, false);
    SetActive(NoItemBackground, false);
    SetActive(filterMenu, false);
    SetActive(blackMarket, true);
    SetInteractable(BuyCategoryButton, true);
    SetInteractable(SellCategoryButton, true);
    SetInteractable(blackMarketButton, false);
    // A grid item left selected would otherwise be what the B key buys while the black market is
    // showing.
    DeselectItem(true);
    SetTimeLabel();
}

bool ShopView::IsBlackMarketShowing() const {
    // Reads the panel's own flag, so the answer is the chosen tab even while a parent object is
    // inactive.
    return blackMarket != nullptr && blackMarket->activeSelf();
}

// ---- the grid ----

void ShopView::RefreshStore() {
    // A purchase or equip in the black market also ends up here. Rebuilding then would bring the
    // filter menu or the page buttons back over that tab.
    if (IsBlackMarketShowing()) return;
    ShowItemsInStore(activeFilterButton, currentItemCategory);
}

std::vector<ItemPtr> ShopView::SellableItems() const {
    // Only what the grid can show counts, so every page but the last is full.
    std::vector<ItemPtr> items;
    for (const ItemPtr& item : Hero().equipment.GetAllNonEquippedItems())
        if (item && !IsHiddenByLock(*item)) items.push_back(item);
    // Sorted across all items before the pages are cut; sorting each page by itself would not put
    // the cheapest items on the first one. Items of equal cost keep their order.
    std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) { return a->Cost < b->Cost; });
    return items;
}

void ShopView::ShowItemsInStore(engine::Button* button, const std::vector<ItemCategory>& categories) {
    // 1.
    HideCompare();
    DeselectItem(true);
    // RefreshStore passes this very member, so the assignment may be to itself, which leaves the
    // vector unchanged.
    currentItemCategory = categories;
    // The former filter is freed only when another takes over, so redrawing with the same button
    // keeps that button unpressable.
    if (activeFilterButton && activeFilterButton != button) SetInteractable(activeFilterButton, true);
    SetInteractable(button, false);
    activeFilterButton = button;
    ClearGrid();
    // 2.
    std::vector<ItemPtr> items;
    // Categories matter only when buying. The sell tab lists all spare items by page and hides the
    // filter menu, but the chosen filter is kept for the way back.
    if (isInBuyCategory) {
        for (const ItemPtr& item : Shop::Instance().GetItemsInStore()) {
            if (item && std::find(categories.begin(), categories.end(), item->ItemCategory) != categories.end())
                items.push_back(item);
        }
        SetActive(filterMenu, true);
        if (sellPager) sellPager->HideButtons();
    } else {
        const std::vector<ItemPtr> all = SellableItems();
        if (sellPager) {
            // The last item of the last page sold: the page before is shown.
            const int pages = std::max(1, (static_cast<int>(all.size()) + kCellsPerPage - 1) / kCellsPerPage);
            // Example: with kCellsPerPage + 1 items there are 2 pages. Selling the single item on
            // page 2 leaves 1 page, so the pointer 2 is clamped to 1. An empty list still counts
            // as one page, which keeps the range valid.
            sellPager->PagePointer = std::clamp(sellPager->PagePointer, 1, pages);
            items = sellPager->GetItemsToShow(all);
            // Given the full count, not the size of the cut page, because the buttons depend on
            // how many pages exist.
            sellPager->SetPageButtons(static_cast<int>(all.size()));
        } else {
            items = all;
        }
        SetActive(filterMenu, false);
    }
    // 3.
    std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) { return a->Cost < b->Cost; });
    int cells = 0;
    // The cells' callbacks hold this reference and test it, so a click that arrives after the view
    // is gone does nothing.
    engine::Ref<ShopView> self(this);
    for (const ItemPtr& item : items) {
        // Matters for the store's stock, which includes rings and amulets from the start; the sell
        // list has been filtered by the same rule already.
        if (IsHiddenByLock(*item)) continue;
        engine::GameObject* cell = Instantiate(UIItemStore::kTemplate, shopGrid ? &shopGrid->transform() : nullptr);
        auto* ui = cell ? cell->GetComponent<UIItemStore>() : nullptr;
        if (ui == nullptr) continue;
        ui->SetItem(item,
                    [self](const ItemPtr& clicked, engine::GameObject& clickedCell, bool isBlackMarket) {
                        if (ShopView* view = self.Get()) view->OnClickStoreButton(clicked, &clickedCell, isBlackMarket);
                    },
                    isInBuyCategory);
        // Only real item cells count, so the loop below pads the grid up to a full page. If the
        // items fill more than a page, no padding is added.
        ++cells;
    }
    // 4.
    for (; cells < kCellsPerPage; ++cells)
        Instantiate(UIItem::kEmptyTemplate, shopGrid ? &shopGrid->transform() : nullptr);
}

void ShopView::ClearGrid() {
    GridCells::Clear(shopGrid);
    // Forgotten together with the cells, or the next DeselectItem would recolour one that has been
    // cleared.
    activeItemButton = nullptr;
}

std::vector<UIItemStore*> ShopView::ItemCells() const {
    return GridCells::Shown<UIItemStore>(shopGrid);
}

int ShopView::CellCount() const {
    return GridCells::Count(shopGrid);
}

void ShopView::SetLockedFilterButtons() {
    // Trinkets share one button, which opens as soon as one of their three slots is unlocked.
    // Filters missing from this table have no lock to show.
    const struct {
        engine::Button* button;
        engine::Image* lock;
        engine::Image* icon;
        bool open;
    } filters[] = {
        {TrinketsFilerButton, LockTrinket, TrinketFilterImage,
         Unlocked(LevelUnlockID::RingSlot1) || Unlocked(LevelUnlockID::RingSlot2) || Unlocked(LevelUnlockID::AmuletSlot1)},
        {HelmetFilerButton, LockHelmet, HelmetFilterImage, Unlocked(LevelUnlockID::UnlockHelmet)},
        {ShieldFilerButton, LockShield, ShieldFilterImage, Unlocked(LevelUnlockID::UnlockShield)},
    };
    for (const auto& filter : filters) {
        SetActive(filter.lock, !filter.open);
        SetActive(filter.icon, filter.open);
        if (filter.button == nullptr) continue;
        // The shown filter stays the one not pressable.
        filter.button->SetInteractable(filter.open && filter.button != activeFilterButton);
        if (auto* image = filter.button->GetComponent<engine::Image>())
            image->SetColor(filter.open ? engine::Color::White() : kLockedFilter);
    }
}

// Each handler passes its own button along, so ShowItemsInStore can make it unpressable and free
// the former one.
void ShopView::OnWeaponFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Weapon}); }
void ShopView::OnChestFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Chest}); }
void ShopView::OnBootsFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Boots}); }
void ShopView::OnGlovesFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Gloves}); }
void ShopView::OnHelmetFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Helmet}); }
void ShopView::OnLegsFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Legs}); }
void ShopView::OnShieldFilterButtonPressed(engine::Button* button) { ShowItemsInStore(button, {ItemCategory::Shield}); }
void ShopView::OnTrinkesFilterButtonPressed(engine::Button* button) {
    // The one filter that spans two categories, which is why the filter is a list.
    ShowItemsInStore(button, {ItemCategory::Ring, ItemCategory::Amulet});
}

// ---- selection ----

void ShopView::OnClickStoreButton(const ItemPtr& item, engine::GameObject* cell, bool isBlackMarket) {
    if (!item) return;
    // 1.
    if (activeItem == item) {
        // A second click on the selected item takes the selection back.
        DeselectItem(true);
        HideCompare();
        return;
    }
    // 2.
    if (activeItem && activeItem->ItemCategory != item->ItemCategory) HideCompare();
    // 3.
    DeselectItem(false);
    // Assigned after DeselectItem, which sets it to null. That call also gets false, because the
    // pose is chosen in the next step.
    activeItem = item;
    // 4.
    if (isInBuyCategory && item->ItemCategory == ItemCategory::Shield) {
        PlayShield();
    } else {
        PlayIdle();
    }
    // 5.
    SetCellColors(activeItemButton, engine::Color::White());
    activeItemButton = cell;
    SetCellColors(cell, kSelectedCell);
    // 6.
    const bool buying = isInBuyCategory || isBlackMarket;
    // The black-market flag is needed besides isInBuyCategory, which is false when that tab was
    // entered from selling. An item to be sold is not tried on: the hero keeps the worn equipment
    // that DeselectItem has just put back.
    if (buying && shopCharacterViewer) {
        ExtensionMethods::PreviewItemOnCharacterViewer(shopCharacterViewer->rig, *item, Hero().IsMale);
        shopCharacterViewer->Refresh();
    }
    // 7.
    if (!isBlackMarket && clickedItemUI)
        clickedItemUI->ShowViewItem(item, false, false, buying ? SellButtonState::Buy : SellButtonState::Sell, -1);
    // 8. A ring compares with either ring slot.
    const ItemSlot slot = CompareSlotFor(*item);
    // Comparing is offered only if something is worn in the slot.
    SetActive(compareButton, Hero().equipment.HasItemInSlot(slot));
    if (equippedItemUI && equippedItemUI->IsShown()) ShowCompare(slot);
}

ItemSlot ShopView::CompareSlotFor(const Item& item) const {
    const ItemSlot slot = ExtensionMethods::ToItemSlot(item.ItemCategory);
    if (item.ItemCategory != ItemCategory::Ring) return slot;
    // Prefers the first ring slot. If that is empty the second is named without a check, so
    // callers must cope with an empty slot, as ShowCompare does.
    return Hero().equipment.HasItemInSlot(ItemSlot::Ring1) ? ItemSlot::Ring1 : ItemSlot::Ring2;
}

void ShopView::DeselectItem(bool playIdle) {
    activeItem = nullptr;
    if (clickedItemUI) clickedItemUI->Close();
    SetActive(compareButton, false);
    HideCompare();
    // Whitened while the pointer still names the cell, then forgotten.
    SetCellColors(activeItemButton, engine::Color::White());
    activeItemButton = nullptr;
    // Takes a previewed item off the hero again. Callers that preview another one must do so after
    // this.
    SetupCharacterViewer();
    if (playIdle) PlayIdle();
}

void ShopView::SetupCharacterViewer() {
    if (shopCharacterViewer == nullptr) return;
    // A preview does not record which slot it changed, so the whole list is dressed again.
    for (ItemSlot slot : {ItemSlot::Boots, ItemSlot::Chest, ItemSlot::Gloves, ItemSlot::Helmet, ItemSlot::Legs,
                          ItemSlot::Shield, ItemSlot::Weapon, ItemSlot::Cape})
        ExtensionMethods::EquipItemToCharacterViewer(shopCharacterViewer->rig, slot, Hero().IsMale);
    shopCharacterViewer->Refresh();
}

void ShopView::PlayIdle() {
    // The pose is shown as a tilt of the viewer, 0 for idle and -6 for the shield, so the member
    // and the rotation must change together.
    pose = Pose::Idle;
    if (shopCharacterViewer) shopCharacterViewer->transform().SetLocalRotation(0.0f);
}

void ShopView::PlayShield() {
    // The hero leans into the raised shield.
    pose = Pose::Shield;
    if (shopCharacterViewer) shopCharacterViewer->transform().SetLocalRotation(-6.0f);
}

void ShopView::PlayEquipFX(ItemSlot slot) {
    if (equipFx == nullptr) return;
    const EquipFxPlacement place = GetEquipFxPlacement(slot);
    equipFx->transform().SetLocalPosition({place.x, place.y, 0.0f});
    // The placement's 60 is the template size: the chest's 80 gives about 1.33 and a ring's 40
    // about 0.67.
    const float scale = place.scale / kFxUnitScale;
    equipFx->transform().SetLocalScale({scale, scale, scale});
    equipFx->Play();
}

// ---- comparing ----

void ShopView::OnClickCompare() {
    // Works as a toggle, judged by whether the panel is shown and not by a flag of its own.
    if (equippedItemUI && equippedItemUI->IsShown()) {
        HideCompare();
    } else if (activeItem) {
        ShowCompare(CompareSlotFor(*activeItem));
    }
}

void ShopView::ShowCompare(ItemSlot slot) {
    const ItemPtr worn = Hero().equipment.GetEquippedItem(slot);
    // With nothing worn in the slot the display stays as it was.
    if (!worn || equippedItemUI == nullptr) return;
    equippedItem = worn;
    // The equipment display makes way for the compare panel, and HideCompare brings it back.
    SetActive(RenderEquipment, false);
    if (compareLabel) compareLabel->SetText(T("Store.Hide"));
    equippedItemUI->ShowViewItem(worn, false, true, SellButtonState::None, -1);
    const bool ring = activeItem && activeItem->ItemCategory == ItemCategory::Ring;
    SetActive(compareLeft, ring);
    SetActive(compareRight, ring);
    // A button is pressable only if it leads to the other, filled slot. Comparing with Ring1 turns
    // the left one off and leaves the right one on only when a second ring is worn.
    SetInteractable(compareLeft, slot != ItemSlot::Ring1 && Hero().equipment.HasItemInSlot(ItemSlot::Ring1));
    SetInteractable(compareRight, slot != ItemSlot::Ring2 && Hero().equipment.HasItemInSlot(ItemSlot::Ring2));
}

void ShopView::HideCompare() {
    // Also called when nothing is being compared, so it puts every part into its resting state
    // without asking what was shown.
    equippedItem = nullptr;
    if (equippedItemUI && equippedItemUI->IsShown()) equippedItemUI->Close();
    SetActive(RenderEquipment, true);
    if (compareLabel) compareLabel->SetText(T("Store.Compare"));
    SetActive(compareLeft, false);
    SetActive(compareRight, false);
}

void ShopView::OnPressLeftCompare() {
    if (activeItem && activeItem->ItemCategory == ItemCategory::Ring) ShowCompare(ItemSlot::Ring1);
}

void ShopView::OnPressRightCompare() {
    if (activeItem && activeItem->ItemCategory == ItemCategory::Ring) ShowCompare(ItemSlot::Ring2);
}

void ShopView::OnPressSetButtonInShop() {
    // Uses the clicked item; the compare panel's button below uses the worn one.
    OpenSetView(activeItem);
}

void ShopView::OnPressSetButtonInShopEquippedItem() {
    OpenSetView(equippedItem);
}

void ShopView::OpenSetView(const ItemPtr& item) {
    auto* views = ViewManagerWorld::Instance();
    auto* setView = views ? views->GetView<SetBonusView>(ViewType::Set) : nullptr;
    // Tested before opening, so the set view does not come up without an item to show.
    if (setView == nullptr || !item) return;
    views->OpenView(ViewType::Set, nullptr);
    setView->Init(item);
}

// ---- buying and selling ----

void ShopView::OnPurchaseItemClicked() {
    TryPurchaseFromStore();
}

void ShopView::OnPurchaseBlackMarketItem(ViewItemUI* panel) {
    if (panel == nullptr || !panel->itemViewing) return;
    // A panel's buy button works without an earlier click on the panel, so its item becomes the
    // selected one, which is what TryPurchaseFromStore buys.
    activeItem = panel->itemViewing;
    TryPurchaseFromStore();
}

void ShopView::TryPurchaseFromStore() {
    // 1.
    const ItemPtr item = activeItem;
    // Works on the copy from here on, because the purchase may redraw the grid, and that sets
    // activeItem to null.
    if (!item || !Shop::Instance().TryPurchaseItem(item)) return;
    // 2.
    if (item->ItemRarity == ItemRarity::Set) {
        // Set rarity marks a black-market offer, since the store's own tables hold only common,
        // rare and epic items. The slot is settled with the manager, and the panel showing the
        // piece is emptied.
        BlackMarketManager::Instance().PurchaseBlackMarketSlot(item);
        for (ViewItemUI* panel : UiItems) {
            if (panel && panel->itemViewing == item) {
                panel->itemViewing = nullptr;
                panel->HideAll();
            }
        }
        // The grid's redraw does not run in the black market, so the selection is dropped here and
        // the B key cannot ask for the same piece again.
        activeItem = nullptr;
    }
    // 3.
    SetGoldLabel();
    Play(AudioClipID::SellItem);
    AchievementManager::Instance().AddProgressBuyFromStore();
    // Comes after the gold, the item, the slot and the achievement have changed, so one save
    // covers them all.
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    // Buying the last offer switches the header from the remaining time to the wait for new items.
    SetTimeLabel();
}

void ShopView::OnSellItemClicked() {
    if (!activeItem) return;
    // Epic and set pieces are sold only after a question; the others go at once.
    if (activeItem->ItemRarity == ItemRarity::Epic || activeItem->ItemRarity == ItemRarity::Set) {
        engine::Ref<ShopView> self(this);
        const ItemPtr item = activeItem;
        DialogBoxHelper::CreateYesNoDialog(T("Store.SellItem"), T("General.Yes"), T("General.No"),
                                           [self, item] {
                                               ShopView* view = self.Get();
                                               // Still the selected item: nothing else was chosen meanwhile.
                                               if (view && view->activeItem == item) view->Sell();
                                           },
                                           nullptr);
        return;
    }
    Sell();
}

void ShopView::Sell() {
    // The rig is handed over so that an item being worn also comes off the shown hero.
    Shop::Instance().Sell(activeItem, shopCharacterViewer ? &shopCharacterViewer->rig : nullptr);
    Play(AudioClipID::SellItem);
    // Must follow the sale, which still needs activeItem.
    DeselectItem(true);
    SetGoldLabel();
    SaveHandler::Instance().SaveToFile(false);
    // Rebuilds the sell page from what is left, which also moves the pager back if its last page
    // has become empty.
    RefreshStore();
}

// ---- labels ----

void ShopView::SetGoldLabel() {
    if (goldLabel) goldLabel->SetText(ExtensionMethods::ToCurrencyString(Party::Instance().GetGold()));
}

void ShopView::SetTimeLabel() {
    bool anyItem = false;
    for (const ViewItemUI* panel : UiItems)
        if (panel && panel->itemViewing) anyItem = true;
    // One moment serves both texts: it ends the current offers and, once all panels are empty, is
    // when new ones are due.
    if (TimerHeader) TimerHeader->SetText(T(anyItem ? "Store.AvailableFor" : "Store.NewItemsIn"));
    if (BlackMarketTimer == nullptr) return;
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime now =
        clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
    // The tick only rewrites the text. New offers are drawn by SetupBlackMarket, at the next
    // opening.
    BlackMarketTimer->SetText(
        HelperMethods::FormatTime(BlackMarketManager::Instance().ItemsAvailableUntil - now, "", 7200, false));
}

// ---- the black market ----

void ShopView::SetupBlackMarket() {
    BlackMarketManager& market = BlackMarketManager::Instance();
    auto& slots = market.GetBlackMarketSlots();
    // Asked once and kept, so the draw, the slots and the save below all go by the same answer.
    const bool refresh = market.NeedsRefresh();
    std::vector<ItemPtr> drawn;
    if (refresh) drawn = market.GetNewItemsBlackMarket();
    // Stops at the shorter of the two lists, so a layout with fewer panels leaves the further
    // slots untouched.
    for (std::size_t i = 0; i < slots.size() && i < UiItems.size(); ++i) {
        BlackMarketSlot& slot = slots[i];
        if (refresh && i < drawn.size()) slot.Item = drawn[i];
        // A piece owned meanwhile (from a set chest, say) is not offered twice.
        if (BlackMarketManager::IsOwned(slot)) slot.Item = nullptr;
        ViewItemUI* panel = UiItems[i];
        // The slot has been brought up to date by now, so a missing panel only skips the drawing.
        if (panel == nullptr) continue;
        if (slot.Item) {
            panel->ShowViewItem(slot.Item, false, false, SellButtonState::Buy, -1);
        } else {
            // The object stays active and only its contents are hidden, so a sold or owned offer
            // keeps an empty place.
            panel->gameObject().SetActive(true);
            panel->itemViewing = nullptr;
            panel->HideAll();
        }
    }
    // Only a new draw is saved. Dropping an owned piece needs no save, since the ownership test
    // finds it again at the next opening.
    if (refresh) SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
}

void ShopView::OnClickBlackMarketButton(ViewItemUI* panel) {
    if (panel == nullptr || !panel->itemViewing) return;
    // Takes the same path as a grid cell; the flag keeps the separate item panel closed, because
    // this panel already shows the item.
    OnClickStoreButton(panel->itemViewing, &panel->gameObject(), true);
}

// ---- keys ----

void ShopView::MoveFocus(int step) {
    const std::vector<UIItemStore*> cells = ItemCells();
    const int index = GridCells::StepFocus(cells, step);
    // A negative index means that there is no cell to focus.
    if (index >= 0) GridCells::Focus(cells[static_cast<std::size_t>(index)]);
}

bool ShopView::OnFocusEscape() {
    // Each press undoes one layer: first the comparison, then the selection, then the view itself.
    // The answer is false only when the view is not showing.
    if (!IsShowing) return false;
    if (equippedItemUI && equippedItemUI->IsShown()) {
        HideCompare();
    } else if (activeItem) {
        DeselectItem(true);
    } else {
        CloseView();
    }
    return true;
}

void ShopView::Update() {
    if (!ViewKeys::HasKeys(*this)) return;
    // The black market is asked for separately because isInBuyCategory may still be false from the
    // sell tab.
    if (ViewKeys::Take(*this, engine::Key::B) && activeItem && (isInBuyCategory || IsBlackMarketShowing())) {
        if (IsBlackMarketShowing()) {
            TryPurchaseFromStore();
        } else {
            OnPurchaseItemClicked();
        }
    }
    // For the same reason the black market is excluded here, or S would try to sell an offer the
    // hero does not own.
    if (ViewKeys::Take(*this, engine::Key::S) && activeItem && !isInBuyCategory && !IsBlackMarketShowing())
        OnSellItemClicked();
    // The button is active only while the selected item has a worn counterpart, so its state
    // doubles as the condition for the key.
    if (ViewKeys::Take(*this, engine::Key::C) && compareButton && compareButton->activeSelf()) OnClickCompare();
    // The arrow keys walk the grid, which is hidden in this tab.
    if (IsBlackMarketShowing()) return;
    // Steps are offsets in cell order: from cell 1, Right leads to 2 and Down to 1 + kCellsPerRow.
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
