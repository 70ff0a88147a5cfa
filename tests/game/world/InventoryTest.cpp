// The inventory: the grid's geometry and contents, the filters, the detail panels with their
// comparison, badges and locks, equipping and taking off with sounds and the effect, the refresh
// in place, the save on close, the rig, and the keys.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/gear/EquipmentSlot.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/views/InstructionArrow.h"
#include "game/world/CapePartialView.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/support/ScopedInstall.h"
#include "game/world/XPSlider.h"
#include "tests/game/world/WorldGearFixture.h"

namespace worldtest {
namespace {

using game::InventoryView;
using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;

class Inventory : public WorldGearTest {
protected:
    void SetUp() override {
        WorldGearTest::SetUp();
        BuildScene();
    }
    std::vector<game::ItemPtr> GridItems() const {
        std::vector<game::ItemPtr> items;
        for (game::UIItem* cell : inventory->ItemCells()) items.push_back(cell->item);
        return items;
    }
    static void OwnMany(int count) {
        const ItemCategory kinds[] = {ItemCategory::Chest, ItemCategory::Weapon, ItemCategory::Boots,
                                      ItemCategory::Gloves, ItemCategory::Legs};
        for (int i = 0; i < count; ++i) Owned(kinds[i % 5], ItemRarity::Common, 1 + i % 6);
    }
};

// The geometry for 0, 30, 31, 35 and 200 item cells: with 30 or fewer the grid holds exactly 30
// cells at its fixed size; with more it scrolls, r = 1 + n / 5 rows of 205, and the empty cells
// complete 30 - n mod 5.
TEST(InventoryGrid, GeometryByItemCount) {
    struct Case {
        int items, rows, empty;
        float height, y;
        bool scrolling;
    };
    const Case cases[] = {
        {0, 1, 30, 600.0f, -301.76f, false},  {30, 7, 0, 600.0f, -301.76f, false},
        {31, 7, 29, 1435.0f, -717.0f, true},  {35, 8, 30, 1640.0f, -820.0f, true},
        {200, 41, 30, 8405.0f, -4202.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        const InventoryView::GridGeometry grid = InventoryView::ComputeGrid(c.items);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.emptyCells, c.empty);
        EXPECT_FLOAT_EQ(grid.size.x, 630.0f);
        EXPECT_FLOAT_EQ(grid.size.y, c.height);
        EXPECT_FLOAT_EQ(grid.y, c.y);
        EXPECT_EQ(grid.scrolling, c.scrolling);
    }
}

// The grid the view builds for those counts: its cells, size, place, scrolling and fade.
TEST_F(Inventory, TheGridHoldsTheItemsAndItsEmptyCells) {
    struct Case {
        int items, cells;
        float height, y;
        bool scrolling;
    };
    const Case cases[] = {{0, 30, 600.0f, -301.76f, false},
                          {30, 30, 600.0f, -301.76f, false},
                          {31, 60, 1435.0f, -717.0f, true},
                          {35, 65, 1640.0f, -820.0f, true}};
    int owned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        OwnMany(c.items - owned);
        owned = c.items;
        OpenInventory();
        EXPECT_EQ(static_cast<int>(inventory->ItemCells().size()), c.items);
        EXPECT_EQ(inventory->CellCount(), c.cells);
        EXPECT_FLOAT_EQ(inventory->inventoryGrid->sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(inventory->inventoryGrid->transform().localPosition().y, c.y);
        EXPECT_EQ(inventory->itemScroll->enabled(), c.scrolling);
        EXPECT_EQ(Shown(inventory->Gradient), c.scrolling);
        manager->CloseView(game::ViewType::Inventory);
        Step();
    }
}

// Items by cost, equal costs in owned order; worn items (both rings too) never in the grid.
TEST_F(Inventory, TheGridSortsByCostAndLeavesOutWhatIsWorn) {
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot2);
    for (int i = 0; i < 16; ++i) Owned(i % 2 ? ItemCategory::Boots : ItemCategory::Gloves, ItemRarity::Common, 1 + i % 3);
    const game::ItemPtr dear = Owned(ItemCategory::Chest, ItemRarity::Epic, 7);
    const game::ItemPtr ring1 = Worn(ItemCategory::Ring, ItemSlot::Ring1);
    const game::ItemPtr ring2 = Worn(ItemCategory::Ring, ItemSlot::Ring2);
    OpenInventory();
    std::vector<game::ItemPtr> expected;
    for (const game::ItemPtr& item : Equipment().GetAllItems())
        if (!Equipment().IsItemEquipped(item.get())) expected.push_back(item);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const game::ItemPtr& a, const game::ItemPtr& b) { return a->Cost < b->Cost; });
    // Some costs are equal: their owned order shows.
    bool equalCosts = false;
    for (std::size_t i = 1; i < expected.size(); ++i) equalCosts |= expected[i]->Cost == expected[i - 1]->Cost;
    ASSERT_TRUE(equalCosts);
    const auto items = GridItems();
    EXPECT_EQ(items, expected);
    EXPECT_EQ(items.back(), dear);
    EXPECT_EQ(std::count(items.begin(), items.end(), ring1) + std::count(items.begin(), items.end(), ring2), 0);
}

// Each filter shows its categories and marks its button; armour opens its row of sub-filters.
TEST_F(Inventory, FiltersShowTheirCategories) {
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
    Profile().UnlockTreeSkill(game::LevelUnlockID::UnlockHelmet);
    for (ItemCategory category : {ItemCategory::Chest, ItemCategory::Helmet, ItemCategory::Legs, ItemCategory::Boots,
                                  ItemCategory::Gloves, ItemCategory::Shield, ItemCategory::Weapon, ItemCategory::Ring,
                                  ItemCategory::Amulet})
        Owned(category);
    OpenInventory();
    const auto categories = [this] {
        std::vector<ItemCategory> shown;
        for (const game::ItemPtr& item : GridItems()) shown.push_back(item->ItemCategory);
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    const std::size_t unworn = Equipment().GetAllNonEquippedItems().size();
    EXPECT_EQ(categories().size(), unworn);
    EXPECT_FALSE(inventory->allButton->interactable());
    EXPECT_FALSE(Shown(inventory->ArmorFilterButtons));

    engine::UiTestDriver::Click(*inventory->weaponFilterButton);
    EXPECT_EQ(categories(), (std::vector<ItemCategory>{ItemCategory::Weapon}));
    EXPECT_FALSE(inventory->weaponFilterButton->interactable());
    EXPECT_TRUE(inventory->allButton->interactable());

    engine::UiTestDriver::Click(*inventory->TrinketsFilerButton);
    EXPECT_EQ(categories(), (std::vector<ItemCategory>{ItemCategory::Ring, ItemCategory::Amulet}));

    engine::UiTestDriver::Click(*inventory->armorFilterButton);
    EXPECT_TRUE(Shown(inventory->ArmorFilterButtons));
    EXPECT_EQ(categories(), (std::vector<ItemCategory>{ItemCategory::Chest, ItemCategory::Helmet, ItemCategory::Legs,
                                                       ItemCategory::Boots, ItemCategory::Gloves, ItemCategory::Shield}));
    EXPECT_FALSE(inventory->allArmorFilterButton->interactable());
    Layout();
    engine::UiTestDriver::Click(*inventory->glovesFilterButton);
    EXPECT_EQ(categories(), (std::vector<ItemCategory>{ItemCategory::Gloves}));
    EXPECT_FALSE(inventory->glovesFilterButton->interactable());
    EXPECT_TRUE(inventory->allArmorFilterButton->interactable());

    // Every opening starts with everything shown.
    manager->CloseView(game::ViewType::Inventory);
    OpenInventory();
    EXPECT_EQ(categories().size(), unworn);
}

// A tapped ring is compared with the Ring1 item, else the Ring2 item; with both slots empty the
// comparison panel closes.
TEST_F(Inventory, ATappedRingIsComparedWithAWornRing) {
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot2);
    const game::ItemPtr spare = Owned(ItemCategory::Ring, ItemRarity::Rare);
    OpenInventory();
    inventory->ShowInPanels(spare);
    EXPECT_TRUE(Shown(inventory->clickedItemUI));
    EXPECT_TRUE(Shown(inventory->clickedItemUI->BlackBackground));
    EXPECT_FALSE(Shown(inventory->equippedItemUI));

    const game::ItemPtr right = Worn(ItemCategory::Ring, ItemSlot::Ring2);
    inventory->ShowInPanels(spare);
    EXPECT_TRUE(Shown(inventory->equippedItemUI));
    EXPECT_EQ(inventory->equippedItemUI->itemViewing, right);
    EXPECT_FALSE(Shown(inventory->equippedItemUI->BlackBackground));

    const game::ItemPtr left = Worn(ItemCategory::Ring, ItemSlot::Ring1);
    inventory->ShowInPanels(spare);
    EXPECT_EQ(inventory->equippedItemUI->itemViewing, left);
    // Escape closes both panels first, then the view.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown(inventory->clickedItemUI));
    EXPECT_FALSE(Shown(inventory->equippedItemUI));
    EXPECT_TRUE(inventory->IsShowing);
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(inventory->IsShowing);
}

// The card badge from 2 pieces while the cards are below tier 5; the skill-point badge from 4
// spendable points, with the count.
TEST_F(Inventory, BadgesShowFromTheirThresholds) {
    int tier = 0;
    testsupport::InventoryAnswers().on.GetCurrentCardTier = [&tier] { return tier; };
    // In front of the start-up's own, which the world's start installed.
    testsupport::ScopedInstall<game::InventoryServices> cardTiers(testsupport::InventoryAnswers());
    OpenInventory();
    const struct {
        int pieces, tier;
        bool shown;
    } cards[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {2, 4, true}, {2, 5, false}};
    for (const auto& c : cards) {
        Profile().AddCardPieces(c.pieces - Profile().GetNumberOfCardPieces());
        tier = c.tier;
        inventory->SetAvailableCardsAndSkillPoints();
        EXPECT_EQ(inventory->AvailableCardPieces->activeSelf(), c.shown) << c.pieces << " pieces, tier " << c.tier;
        if (c.shown) {
            EXPECT_EQ(Text(inventory->AvailableCardPiecesLabel), std::to_string(c.pieces));
        }
    }

    EXPECT_FALSE(inventory->AvailableSkillPoints->activeSelf());
    SetLevel(2);
    Profile().UnlockTreeSkill(game::LevelUnlockID::MaxHP1);
    ASSERT_EQ(Profile().GetNumberOfAvailableSkillPoints(), 3);
    inventory->SetAvailableCardsAndSkillPoints();
    EXPECT_FALSE(inventory->AvailableSkillPoints->activeSelf());
    SetLevel(3);
    ASSERT_EQ(Profile().GetNumberOfAvailableSkillPoints(), 7);
    inventory->SetAvailableCardsAndSkillPoints();
    EXPECT_TRUE(inventory->AvailableSkillPoints->activeSelf());
    EXPECT_EQ(Text(inventory->AvailableSkillPointsLabel), "7");
}

// Slots and filters by the unlocks: the trinket filter is greyed and locked, the helmet sub-filter
// shows once helmets are unlocked, the shield sub-filter only until shields are.
TEST_F(Inventory, LockedSlotsAndFilters) {
    OpenInventory();
    EXPECT_FALSE(inventory->RingSlot1->activeSelf());
    EXPECT_FALSE(inventory->AmuletSlot1->activeSelf());
    EXPECT_FALSE(inventory->HelmetSlot->activeSelf());
    EXPECT_FALSE(inventory->ShieldSlot->activeSelf());
    EXPECT_TRUE(inventory->LockTrinket->gameObject().activeSelf());
    EXPECT_FALSE(inventory->TrinketsFilerButton->interactable());
    EXPECT_EQ(inventory->TrinketsFilerButton->GetComponent<engine::Image>()->color(),
              (engine::Color{0.39215687f, 0.39215687f, 0.39215687f, 1.0f}));
    EXPECT_FALSE(inventory->HelmetFilerButton->activeSelf());
    EXPECT_TRUE(inventory->ShieldFilerButton->activeSelf());
    manager->CloseView(game::ViewType::Inventory);

    // A set helmet shows its slot before helmets are unlocked.
    Equipment().AddItem(game::SetItemsFactory::GetNormalSetItems().front());
    for (game::LevelUnlockID id : {game::LevelUnlockID::RingSlot1, game::LevelUnlockID::UnlockShield})
        Profile().UnlockTreeSkill(id);
    OpenInventory();
    EXPECT_TRUE(inventory->RingSlot1->activeSelf());
    EXPECT_FALSE(inventory->RingSlot2->activeSelf());
    EXPECT_TRUE(inventory->ShieldSlot->activeSelf());
    EXPECT_EQ(inventory->HelmetSlot->activeSelf(),
              game::SetItemsFactory::GetNormalSetItems().front()->ItemCategory == ItemCategory::Helmet);
    EXPECT_FALSE(inventory->LockTrinket->gameObject().activeSelf());
    EXPECT_TRUE(inventory->TrinketsFilerButton->interactable());
    EXPECT_FALSE(inventory->ShieldFilerButton->activeSelf());
    // The shield's first look is recorded.
    EXPECT_TRUE(Profile().HasChoice(game::InGameChoices::HasViewedShieldSlot));
}

// Equipping from the grid with a sub-filter on: the sound, the effect at the slot, the grid rebuilt
// with the same filter and scroll position, and no save until the view closes.
TEST_F(Inventory, EquippingKeepsTheFilterAndTheScrollAndSavesOnlyOnClose) {
    for (int i = 0; i < 40; ++i) Owned(ItemCategory::Gloves, ItemRarity::Common, 1 + i % 5);
    const game::ItemPtr gloves = Owned(ItemCategory::Gloves, ItemRarity::Rare, 4);
    OpenInventory();
    engine::UiTestDriver::Click(*inventory->armorFilterButton);
    Layout();
    engine::UiTestDriver::Click(*inventory->glovesFilterButton);
    ASSERT_TRUE(inventory->itemScroll->enabled());
    const float scrolled = inventory->inventoryGrid->transform().localPosition().y + 300.0f;
    engine::Vec3 p = inventory->inventoryGrid->transform().localPosition();
    inventory->inventoryGrid->transform().SetLocalPosition({p.x, scrolled, 0.0f});
    const int saves = Saves();

    inventory->ShowInPanels(gloves);
    Layout();
    engine::UiTestDriver::Click(*inventory->clickedItemUI->equipButton);
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Gloves), gloves);
    EXPECT_EQ(Played(gloves->GetEquipSound()), 1);
    EXPECT_EQ(inventory->equipFx->PlayCount(), 1);
    EXPECT_FALSE(Shown(inventory->clickedItemUI));
    EXPECT_EQ(inventory->currentFilterCategories, (std::vector<ItemCategory>{ItemCategory::Gloves}));
    EXPECT_FALSE(inventory->glovesFilterButton->interactable());
    EXPECT_FLOAT_EQ(inventory->inventoryGrid->transform().localPosition().y, scrolled);
    EXPECT_EQ(static_cast<int>(inventory->ItemCells().size()), 40);
    const auto cells = GridItems();
    EXPECT_EQ(std::find(cells.begin(), cells.end(), gloves), cells.end());
    EXPECT_EQ(Saves(), saves);

    // The slot shows the gloves; taking them off by the slot's panel plays the other sound.
    game::EquipmentSlot* slot = nullptr;
    for (game::EquipmentSlot* control : inventory->uiitems)
        if (control->slot == ItemSlot::Gloves) slot = control;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->item(), gloves);
    Layout();
    engine::UiTestDriver::Click(*slot);
    EXPECT_EQ(inventory->clickedItemUI->itemViewing, gloves);
    engine::UiTestDriver::PressKey(engine::Key::U);
    EXPECT_FALSE(Equipment().IsItemEquipped(gloves.get()));
    EXPECT_EQ(Played(gloves->GetDeEquipSound()), 1);
    EXPECT_FALSE(Shown(slot));

    manager->CloseView(game::ViewType::Inventory);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(inventory->CellCount(), 0);
}

// An item the equipment refuses (not owned) plays no sound and no effect; the refresh still runs.
TEST_F(Inventory, ARefusedEquipPlaysNothingButRefreshes) {
    OpenInventory();
    const game::ItemPtr stranger = game::ItemsFactory::CreateNewItem(3, ItemCategory::Chest, ItemRarity::Rare, 0, 0);
    Owned(ItemCategory::Boots);
    engine::LogCapture log;
    inventory->ShowInPanels(stranger);
    inventory->DoEquip(ItemSlot::Chest, stranger);
    EXPECT_TRUE(log.Contains("Failed to equip, player does not own: "));
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Chest), nullptr);
    EXPECT_EQ(Played(stranger->GetEquipSound()), 0);
    EXPECT_EQ(inventory->equipFx->PlayCount(), 0);
    EXPECT_FALSE(Shown(inventory->clickedItemUI));
    EXPECT_EQ(inventory->ItemCells().size(), 1u);
}

// The opening: stats, levels, resources, the rig dressed without rings or amulet, the bar.
TEST_F(Inventory, OpeningShowsTheHeroAndHisNumbers) {
    SetLevel(4);
    Hero().AddXP(40, false);
    Profile().AddGold(12345, false);
    const game::ItemPtr chest = Worn(ItemCategory::Chest, ItemSlot::Chest, ItemRarity::Epic);
    Profile().UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
    Worn(ItemCategory::Ring, ItemSlot::Ring1);
    OpenInventory();
    const game::DisplayCharacterStats stats(Hero());
    EXPECT_EQ(Text(inventory->characterStatsDamageValue), stats.GetMinMaxDmg());
    EXPECT_EQ(Text(inventory->characterStatsMaxArmorValue), stats.GetMaxArmor());
    EXPECT_EQ(Text(inventory->characterStatsMeleeValue), stats.GetDodgeMelee());
    EXPECT_EQ(Text(inventory->currentLevel), "4");
    EXPECT_EQ(Text(inventory->nextLevel), "5");
    EXPECT_EQ(Text(inventory->goldAmount), "12,345");
    EXPECT_FALSE(inventory->trophyParent->activeSelf());
    const auto lines = stats.GetMiscItemBonuses();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Text(inventory->itemBonuses[i]), lines[i]);
    const platform::CharacterRig& rig = inventory->inventoryCharacterViewer->rig;
    EXPECT_EQ(rig.PartName(game::ExtensionMethods::ToSlotCategory(ItemSlot::Chest)), chest->GetPrePartName(Hero().IsMale));
    EXPECT_GT(inventory->inventoryCharacterViewer->RefreshCount(), 0);
    EXPECT_TRUE(Shown(inventory->RenderEquipment));
    EXPECT_GT(inventory->XPSlider->Value(), 0.0f);
    // The cape button comes once the throne is beaten; the cards where the scene holds them.
    EXPECT_FALSE(Shown(inventory->capeUiButton));
    EXPECT_TRUE(Shown(inventory->cardButton));
}

// Arrows move the focus ring over the cells, Enter opens one, E equips the shown item.
TEST_F(Inventory, KeysWalkTheGridAndEquip) {
    const game::ItemPtr boots = Owned(ItemCategory::Boots, ItemRarity::Common, 1);
    const game::ItemPtr weapon = Owned(ItemCategory::Weapon, ItemRarity::Common, 3);
    OpenInventory();
    ASSERT_EQ(GridItems(), (std::vector<game::ItemPtr>{boots, weapon}));
    engine::UiTestDriver::PressKey(engine::Key::Right);
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_EQ(engine::FocusRing::Focused(), inventory->ItemCells()[1]->GetComponent<engine::Button>());
    engine::UiTestDriver::PressKey(engine::Key::Return);
    EXPECT_EQ(inventory->clickedItemUI->itemViewing, weapon);
    engine::UiTestDriver::PressKey(engine::Key::E);
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Weapon), weapon);
    EXPECT_EQ(GridItems(), (std::vector<game::ItemPtr>{boots}));
}

// The wheel and a drag over the cells scroll a grid of more than 30 items.
TEST_F(Inventory, TheWheelAndADragScrollALongGrid) {
    OwnMany(50);
    OpenInventory();
    const float top = inventory->inventoryGrid->transform().localPosition().y;
    const engine::Vec2 centre = engine::UiTestDriver::ScreenCenter(*inventory->itemScroll);
    engine::UiTestDriver::Scroll(centre, -3.0f);
    Step();
    const float wheeled = inventory->inventoryGrid->transform().localPosition().y;
    EXPECT_GT(wheeled, top);
    engine::UiTestDriver::Drag(centre, centre + engine::Vec2{0.0f, -160.0f});
    Step();
    EXPECT_GT(inventory->inventoryGrid->transform().localPosition().y, wheeled + 50.0f);
    // A drag is no tap: no cell opened.
    EXPECT_FALSE(Shown(inventory->clickedItemUI));
}

// The fight-done view's note turns into the equip arrow above the grid; equipping takes it away.
TEST_F(Inventory, TheEquipArrowShowsWhenAskedAndGoesWithAnEquip) {
    const game::ItemPtr gloves = Owned(ItemCategory::Gloves);
    inventory->showInstructionArrow = true;
    OpenInventory();
    ASSERT_NE(inventory->instructionArrow, nullptr);
    EXPECT_TRUE(Shown(inventory->instructionArrow));
    EXPECT_EQ(Text(inventory->instructionArrow->InstructionText), T("Inventory.Equip"));
    inventory->OnClickEquipButton(gloves);
    EXPECT_FALSE(inventory->showInstructionArrow);
    EXPECT_FALSE(Shown(inventory->instructionArrow));
}

}  // namespace
}  // namespace worldtest
