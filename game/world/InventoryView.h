#pragma once
// The inventory, where the player manages the hero's gear between runs: the hero on his rig with
// the ten equipment slots around him, his combat stats and bonus lines, his level with the
// experience bar, gold, rubies and trophies, the badges of spendable skill points and card pieces,
// and a grid of every owned item he does not wear, filtered by kind and sorted by cost. A cell or a
// slot shows its item in the detail panel (with the worn item of its slot beside it), from which
// the item is equipped, taken off or its set shown. From here the player also reaches the capes,
// the skill tree, the cards and the list of level unlocks. The game is saved when it closes.
//
// The view opens in the world scene (from the HUD) and in the fight scene (from the fight-done
// view), through the scene's ViewManagerWorld.
//
// Mouse: cells, slots, filters and buttons are pressed; the wheel or a drag scrolls a grid of more
// than 30 items. Keys: the arrows move the focus ring over the grid's cells, Enter opens the cell,
// E equips and U takes off the shown item, Escape closes the detail panel, then the view.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle_ui/InventoryArrow.h"
#include "game/gear/InventoryItemActions.h"
#include "game/hero/items/Item.h"
#include "game/views/View.h"

namespace game {

class CapePartialView;
class EquipmentSlot;
class FightDoneBurst;
class InstructionArrow;
class LevelUpUnlocksPartialView;
class UIItem;
class UiCharacterViewer;
class ViewItemUI;
class XPSlider;

class InventoryView : public View, public InventoryItemActions, public InventoryArrowFlag {
public:
    // The grid: five cells a row, 30 cells without scrolling.
    static constexpr int kCellsPerRow = 5;
    static constexpr int kCells = 30;
    static constexpr float kGridWidth = 630.0f;
    static constexpr float kRowHeight = 205.0f;
    static constexpr float kFixedGridHeight = 600.0f;
    static constexpr float kFixedGridY = -301.76f;
    static constexpr int kItemBonusRows = 7;
    static constexpr float kRowSpacing = 4.0f;
    static constexpr const char* kTooManyBonuses = "Warning. There are more itembonuses than there is space to show it";

    struct GridGeometry {
        int rows = 1;
        int emptyCells = 0;
        engine::Vec2 size;
        float y = 0.0f;
        bool scrolling = false;
    };
    // The grid's rows, empty cells, size and vertical place for that many item cells.
    static GridGeometry ComputeGrid(int itemCells);

    static InventoryView* Create(engine::GameObject& manager);

    std::vector<ItemCategory> currentFilterCategories;
    LevelUpUnlocksPartialView* levelUpUnlocks = nullptr;
    CapePartialView* capePartialView = nullptr;
    UiCharacterViewer* inventoryCharacterViewer = nullptr;
    std::vector<EquipmentSlot*> uiitems;
    engine::RectTransform* inventoryGrid = nullptr;
    engine::GameObject* RenderEquipment = nullptr;
    engine::GameObject* RingSlot1 = nullptr;
    engine::GameObject* RingSlot2 = nullptr;
    engine::GameObject* AmuletSlot1 = nullptr;
    engine::GameObject* ShieldSlot = nullptr;
    engine::GameObject* HelmetSlot = nullptr;
    engine::GameObject* Gradient = nullptr;
    engine::GameObject* HelmetFilerButton = nullptr;
    engine::GameObject* ShieldFilerButton = nullptr;
    engine::GameObject* ArmorFilterButtons = nullptr;
    engine::GameObject* AvailableSkillPoints = nullptr;
    engine::GameObject* AvailableCardPieces = nullptr;
    engine::Label* AvailableSkillPointsLabel = nullptr;
    engine::Label* AvailableCardPiecesLabel = nullptr;
    engine::Label* characterStatsDamageValue = nullptr;
    engine::Label* characterStatsCritChanceValue = nullptr;
    engine::Label* characterStatsCritDamageValue = nullptr;
    engine::Label* characterStatsMaxHpValue = nullptr;
    engine::Label* characterStatsMaxArmorValue = nullptr;
    engine::Label* characterStatsMeleeValue = nullptr;
    engine::Label* characterStatsRangedValue = nullptr;
    engine::Label* trophyCount = nullptr;
    engine::Label* goldAmount = nullptr;
    engine::Label* rubyAmount = nullptr;
    engine::Label* currentLevel = nullptr;
    engine::Label* nextLevel = nullptr;
    engine::Button* activeTopFilterButton = nullptr;
    engine::Button* activeSideFilterButton = nullptr;
    engine::Button* allButton = nullptr;
    engine::Button* allArmorFilterButton = nullptr;
    engine::Button* capeUiButton = nullptr;
    engine::Image* LockTrinket = nullptr;
    engine::Image* TrinketFilterImage = nullptr;
    engine::Button* TrinketsFilerButton = nullptr;
    engine::ScrollRect* itemScroll = nullptr;
    game::XPSlider* XPSlider = nullptr;
    ViewItemUI* clickedItemUI = nullptr;
    ViewItemUI* equippedItemUI = nullptr;
    std::vector<engine::Label*> itemBonuses;
    float gridYPosition = 0.0f;
    FightDoneBurst* equipFx = nullptr;
    InstructionArrow* instructionArrow = nullptr;

    // The other buttons of the layout.
    engine::Button* weaponFilterButton = nullptr;
    engine::Button* armorFilterButton = nullptr;
    engine::Button* chestFilterButton = nullptr;
    engine::Button* helmetFilterButton = nullptr;
    engine::Button* legsFilterButton = nullptr;
    engine::Button* bootsFilterButton = nullptr;
    engine::Button* glovesFilterButton = nullptr;
    engine::Button* shieldFilterButton = nullptr;
    engine::Button* skillTreeButton = nullptr;
    engine::Button* cardButton = nullptr;
    engine::Button* levelUnlocksButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::GameObject* trophyParent = nullptr;

    void OnOpenView() override;
    void OnCloseView() override;

    // InventoryItemActions.
    void OnClickEquipButton(const ItemPtr& item) override;
    void OnClickLeftEquipButton(const ItemPtr& item) override;
    void OnClickRightEquipButton(const ItemPtr& item) override;
    void OnClickDeEquipButton(const ItemPtr& item) override;
    ViewItemUI* ClickedItemUI() override { return clickedItemUI; }

    void SetAvailableCardsAndSkillPoints();
    void DoEquip(ItemSlot slot, const ItemPtr& item);
    void DoDeEquip(const ItemPtr& item);
    void UpdateAllCapesState();
    void CloseItemViewUI();

    void PressXButton();
    void ShowCapeUI();
    void HideCapeUI();
    void ShowCardUI();
    void ShowLevelUpUnlocks();
    void HideLevelUpUnlocks();
    void OpenSetView(const ItemPtr& item);

    // The filters; each takes the pressed button.
    void ShowAllItemsInInventory();
    void OnTrinkesFilterButtonPressed(engine::Button* button);
    void OnWeaponFilterButtonPressed(engine::Button* button);
    void OnArmorFilterButtonPressed(engine::Button* button);
    void OnArmorFilterButtonAllPressed(engine::Button* button);
    void OnChestFilterButtonPressed(engine::Button* button);
    void OnHelmetFilterButtonPressed(engine::Button* button);
    void OnLegsFilterButtonPressed(engine::Button* button);
    void OnBootsFilterButtonPressed(engine::Button* button);
    void OnGlovesFilterButtonPressed(engine::Button* button);
    void OnShieldFilterButtonPressed(engine::Button* button);

    // What the grid holds now, in grid order: its item cells (empty cells left out).
    std::vector<UIItem*> ItemCells() const;
    // Every cell of the grid, empty ones included.
    int CellCount() const;
    // Shows a cell's item in the detail panels, as a tap on its cell does.
    void ShowInPanels(const ItemPtr& item);

    void Update() override;
    // Escape closes the list of level unlocks, the detail panels or the capes first, then the view.
    bool OnFocusEscape() override;

private:
    void InitInventory(const std::vector<ItemCategory>* activeFilter);
    void ResetInventory();
    void ShowItemsInInventory(engine::Button* top, engine::Button* side, const std::vector<ItemCategory>& categories);
    void ShowItemsInInventory(engine::Button* top, engine::Button* side, ItemCategory category);
    void ClearItems();
    void AddEmptySlots(int count);
    void AddEquippedItems();
    void EquipItem(ItemSlot slot);
    void SetupCharacterViewerSlot(ItemSlot slot);
    void SetStatsLabel();
    void ResetBonusTexts();
    void ResetView();
    void SetLockedSlots();
    void SetLockedFilterButtons();
    void HandleRedDot();
    void SetResources();
    void RemoveAllItems();
    void TryShowInstructionArrow();
    // Moves the focus ring over the grid's item cells, scrolling the cell into sight.
    void MoveFocus(int step);
    void ScrollToCell(int index);
};

}  // namespace game
