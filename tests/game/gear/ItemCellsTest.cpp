// The grid cells of the inventory and the stores, and the inventory's equipment slots.
#include <vector>

#include "engine/core/Templates.h"
#include "game/gear/EquipmentSlot.h"
#include "game/gear/UIItem.h"
#include "game/gear/UIItemStore.h"
#include "game/common/TextExtensions.h"
#include "tests/game/gear/GearFixture.h"

namespace geartest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;

class ItemCells : public GearTest {
protected:
    void SetUp() override {
        GearTest::SetUp();
        grid = game::UiStyle::Rect(canvas->gameObject(), "Grid", {630.0f, 600.0f});
        game::UIItem::selectedItem = nullptr;
    }

    game::UIItem* Cell(const game::ItemPtr& item, int* presses) {
        engine::GameObject* object = engine::Templates::Instantiate(game::UIItem::kTemplate, &grid->gameObject());
        auto* cell = object->GetComponent<game::UIItem>();
        cell->SetItem(item, [presses] { ++*presses; });
        return cell;
    }

    static engine::Color HighlightOf(const game::UIItem* cell) { return cell->highlight->color(); }

    engine::RectTransform* grid = nullptr;
};

// A tap highlights the cell, a second tap on it clears the highlight, a tap on another moves it;
// every tap runs the cell's action.
TEST_F(ItemCells, TheHighlightTogglesAndMoves) {
    int presses = 0;
    game::UIItem* first = Cell(Owned(ItemCategory::Boots), &presses);
    game::UIItem* second = Cell(Owned(ItemCategory::Gloves), &presses);
    first->OnClick();
    EXPECT_EQ(game::UIItem::selectedItem.Get(), first);
    EXPECT_EQ(HighlightOf(first), game::UIItem::kHighlight);
    second->OnClick();
    EXPECT_EQ(game::UIItem::selectedItem.Get(), second);
    EXPECT_EQ(HighlightOf(first), engine::Color::White());
    EXPECT_EQ(HighlightOf(second), game::UIItem::kHighlight);
    second->OnClick();
    EXPECT_EQ(game::UIItem::selectedItem.Get(), nullptr);
    EXPECT_EQ(HighlightOf(second), engine::Color::White());
    EXPECT_EQ(presses, 3);
}

// The highlighted cell of a grid that was destroyed and rebuilt is gone: the shared handle answers
// none and the first tap on a new cell highlights it.
TEST_F(ItemCells, AHighlightOutlivesNoRebuiltGrid) {
    int presses = 0;
    game::UIItem* old = Cell(Owned(ItemCategory::Chest), &presses);
    old->OnClick();
    engine::GameObject::Destroy(&old->gameObject());
    Step();
    EXPECT_EQ(game::UIItem::selectedItem.Get(), nullptr);
    game::UIItem::ResetActiveButton();

    game::UIItem* rebuilt = Cell(Owned(ItemCategory::Chest), &presses);
    rebuilt->OnClick();
    EXPECT_EQ(game::UIItem::selectedItem.Get(), rebuilt);
    EXPECT_EQ(HighlightOf(rebuilt), game::UIItem::kHighlight);
}

// Trinkets are drawn larger; a common item keeps the template's frame, other rarities get theirs;
// a real tap reaches the cell.
TEST_F(ItemCells, CellsShowTheirItemsPictureAndFrame) {
    int presses = 0;
    game::UIItem* common = Cell(Owned(ItemCategory::Helmet), &presses);
    game::UIItem* epicRing = Cell(Owned(ItemCategory::Ring, ItemRarity::Epic), &presses);
    epicRing->transform().SetLocalPosition({200.0f, 0.0f, 0.0f});
    ASSERT_NE(common->itemBackground->sprite(), nullptr);
    EXPECT_EQ(common->itemBackground->sprite()->name, "Item_Container_Default");
    EXPECT_EQ(epicRing->itemBackground->sprite()->name, "Item_Container_Epic");
    EXPECT_EQ(epicRing->itemImage->rectTransform().sizeDelta(), game::UIItem::kTrinketPictureSize);
    EXPECT_EQ(common->itemImage->rectTransform().sizeDelta(), game::UIItem::kPictureSize);
    ASSERT_NE(common->itemImage->sprite(), nullptr);
    EXPECT_EQ(common->itemImage->sprite()->name, common->item->GetSpritePath());
    Layout();
    engine::UiTestDriver::Click(*common);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(game::UIItem::selectedItem.Get(), common);
}

// A store cell shows the price on the buy tab and the sale value on the sell tab, keeps the
// template's frame for a common item, and hands the store the item and itself.
TEST_F(ItemCells, StoreCellsShowPriceOrSaleValue) {
    engine::GameObject* object = engine::Templates::Instantiate(game::UIItemStore::kTemplate, &grid->gameObject());
    auto* cell = object->GetComponent<game::UIItemStore>();
    const game::ItemPtr item = game::ItemsFactory::CreateNewItem(6, ItemCategory::Legs, ItemRarity::Common, 0, 0);
    game::ItemPtr handed;
    engine::GameObject* from = nullptr;
    bool blackMarket = true;
    cell->SetItem(item, [&](const game::ItemPtr& i, engine::GameObject& c, bool b) {
        handed = i;
        from = &c;
        blackMarket = b;
    }, true);
    EXPECT_EQ(cell->itemCost->text(), game::ExtensionMethods::ToCurrencyString(item->Cost));
    EXPECT_EQ(cell->itemBackground->sprite()->name, "Item_Container_Default");
    EXPECT_TRUE(cell->itemName->text().empty());
    cell->SetItem(item, cell->OnButtonClick, false);
    EXPECT_EQ(cell->itemCost->text(), std::to_string(item->GetSellValue()));
    Layout();
    engine::UiTestDriver::Click(*cell);
    EXPECT_EQ(handed, item);
    EXPECT_EQ(from, object);
    EXPECT_FALSE(blackMarket);
}

// A slot shows the worn item and opens it in the inventory's panel; an emptied slot hides its
// control and forgets the item, so showing the control again opens nothing stale.
TEST_F(ItemCells, EquipmentSlotsShowTheWornItemAndForgetATakenOffOne) {
    manager->OpenView(game::ViewType::Inventory);
    game::EquipmentSlot* slot;
    {
        engine::ConstructionScope scope;
        slot = game::EquipmentSlot::Create(inventory->gameObject(), "RingSlot1", ItemSlot::Ring1, {300.0f, 0.0f}, 80.0f);
    }
    const game::ItemPtr ring = Worn(ItemCategory::Ring, ItemSlot::Ring1, ItemRarity::Rare);
    slot->SetItem(ring);
    EXPECT_TRUE(Shown(slot));
    EXPECT_EQ(slot->item(), ring);
    Layout();
    engine::UiTestDriver::Click(*slot);
    EXPECT_TRUE(Shown(inventory->clicked));
    EXPECT_EQ(inventory->clicked->itemViewing, ring);

    inventory->clicked->Close();
    slot->SetItem(nullptr);
    EXPECT_FALSE(Shown(slot));
    EXPECT_EQ(slot->item(), nullptr);
    slot->gameObject().SetActive(true);
    slot->OnClick();
    EXPECT_FALSE(Shown(inventory->clicked));
}

}  // namespace
}  // namespace geartest
