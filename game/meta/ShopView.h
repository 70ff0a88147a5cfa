#pragma once
// The gold store's screen. Three tabs: buy (the store's stock, filtered by kind), sell (the hero's
// unworn items, twelve a page) and the black market (its three set pieces, once its fight is won
// and only online). Beside the grid the hero stands dressed and tries the selected item on; the
// detail panel offers Buy or Sell, and a toggle compares the item with what the hero wears in
// that slot (either ring slot for a ring).
//
// It opens in the world scene (the HUD) and the fight scene (the fight-done view), through the
// scene's ViewManagerWorld.
//
// Mouse: tabs, filters, cells and the panels' buttons are pressed. Keys: the arrows move the focus
// ring over the grid's cells (Enter selects the cell), B buys and S sells the shown item, Escape
// hides the comparison, then the selection, then closes the view.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/hero/items/Item.h"
#include "game/views/View.h"

namespace game {

class FightDoneBurst;
class UIItemStore;
class UiCharacterViewer;
class ViewItemUI;
class ViewPager;

class ShopView : public View {
public:
    static constexpr int kCellsPerPage = 12;
    static constexpr int kCellsPerRow = 4;
    // Where the equip effect plays on the preview, and how large, by the slot it was worn in.
    struct EquipFxPlacement {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 0.0f;
    };
    static EquipFxPlacement GetEquipFxPlacement(ItemSlot slot);
    // The preview's poses.
    enum class Pose { Idle, Shield };

    static ShopView* Create(engine::GameObject& manager);

    // Layout.
    engine::RectTransform* shopGrid = nullptr;
    engine::GameObject* blackMarket = nullptr;
    std::vector<ViewItemUI*> UiItems;
    engine::Label* goldLabel = nullptr;
    engine::Label* BlackMarketTimer = nullptr;
    engine::Label* TimerHeader = nullptr;
    ItemPtr activeItem;
    ItemPtr equippedItem;
    engine::Button* activeFilterButton = nullptr;
    engine::Button* weaponButton = nullptr;
    engine::Button* SellCategoryButton = nullptr;
    engine::Button* BuyCategoryButton = nullptr;
    engine::Button* blackMarketButton = nullptr;
    engine::GameObject* activeItemButton = nullptr;
    bool isInBuyCategory = true;
    std::vector<ItemCategory> currentItemCategory;
    engine::GameObject* compareButton = nullptr;
    engine::GameObject* filterMenu = nullptr;
    engine::Label* compareLabel = nullptr;
    engine::Button* compareLeft = nullptr;
    engine::Button* compareRight = nullptr;
    UiCharacterViewer* shopCharacterViewer = nullptr;
    Pose pose = Pose::Idle;
    engine::GameObject* RenderEquipment = nullptr;
    engine::GameObject* Frames = nullptr;
    engine::GameObject* NoItemBackground = nullptr;
    engine::Button* HelmetFilerButton = nullptr;
    engine::Button* ShieldFilerButton = nullptr;
    engine::Button* TrinketsFilerButton = nullptr;
    engine::Image* LockHelmet = nullptr;
    engine::Image* LockShield = nullptr;
    engine::Image* LockTrinket = nullptr;
    engine::Image* HelmetFilterImage = nullptr;
    engine::Image* TrinketFilterImage = nullptr;
    engine::Image* ShieldFilterImage = nullptr;
    ViewPager* sellPager = nullptr;
    ViewItemUI* clickedItemUI = nullptr;
    ViewItemUI* equippedItemUI = nullptr;
    FightDoneBurst* equipFx = nullptr;
    // The remaining buttons of the layout.
    engine::Button* chestButton = nullptr;
    engine::Button* legsButton = nullptr;
    engine::Button* bootsButton = nullptr;
    engine::Button* glovesButton = nullptr;
    engine::Button* closeButton = nullptr;

    void OnOpenView() override;
    using View::CloseView;
    void CloseView() override;
    void OnCloseView() override;
    bool OnFocusEscape() override;
    void Update() override;

    // Tabs.
    void SetBuyCategory();
    void SetSellCategory();
    void PressBlackMarketButton();
    // Filters, each with its pressed button.
    void OnWeaponFilterButtonPressed(engine::Button* button);
    void OnChestFilterButtonPressed(engine::Button* button);
    void OnBootsFilterButtonPressed(engine::Button* button);
    void OnGlovesFilterButtonPressed(engine::Button* button);
    void OnHelmetFilterButtonPressed(engine::Button* button);
    void OnLegsFilterButtonPressed(engine::Button* button);
    void OnShieldFilterButtonPressed(engine::Button* button);
    void OnTrinkesFilterButtonPressed(engine::Button* button);

    void OnPurchaseItemClicked();
    void OnSellItemClicked();
    void OnClickCompare();
    void OnPressLeftCompare();
    void OnPressRightCompare();
    void OnPressSetButtonInShop();
    void OnPressSetButtonInShopEquippedItem();
    void OnClickBlackMarketButton(ViewItemUI* panel);
    void OnPurchaseBlackMarketItem(ViewItemUI* panel);
    void PlayIdle();
    void PlayShield();

    // For the purchase and the cells.
    void RefreshStore();
    void SetupCharacterViewer();
    void PlayEquipFX(ItemSlot slot);
    void OnClickStoreButton(const ItemPtr& item, engine::GameObject* cell, bool isBlackMarket);
    void SetupBlackMarket();

    void SetGoldLabel();
    void SetTimeLabel();
    bool IsBlackMarketShowing() const;
    // The grid's item cells in grid order (empty cells left out), and all of its cells.
    std::vector<UIItemStore*> ItemCells() const;
    int CellCount() const;

private:
    void ShowItemsInStore(engine::Button* button, const std::vector<ItemCategory>& categories);
    void DeselectItem(bool playIdle);
    void ShowCompare(ItemSlot slot);
    void HideCompare();
    // The slot a selected item is compared with: its own, for a ring the filled ring slot
    // (Ring1 first).
    ItemSlot CompareSlotFor(const Item& item) const;
    void SetLockedFilterButtons();
    void ClearGrid();
    void TryPurchaseFromStore();
    void Sell();
    void OpenSetView(const ItemPtr& item);
    void InvokedClosed();
    void MoveFocus(int step);
    std::vector<ItemPtr> SellableItems() const;
};

}  // namespace game
