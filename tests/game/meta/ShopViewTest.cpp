// The shop view in the gear screens' scene: the grid and its filters, selecting and trying on,
// buying through the detail panel and the equip question, the sell pages and the confirmation,
// the comparison of rings, the black-market tab's gate, and the keys.
#include <algorithm>
#include <vector>

#include "game/common/StartupFlags.h"
#include "game/gear/UIItemStore.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/views/ViewPager.h"
#include "tests/game/meta/ShopFixture.h"

namespace metatest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;
using game::LevelUnlockID;
using game::Shop;
using game::ViewItemUI;

// Adds the grid's cells and the detail panel's buttons to the shop fixture. Buying and selling act
// on the selected item, so a cell has to be clicked before PressBuy or PressSell.
class ShopViewTest : public ShopTest {
protected:
    std::vector<game::UIItemStore*> Cells() const { return shop->ItemCells(); }
    void PressBuy() { Click(ViewItemUI::ButtonOf(shop->clickedItemUI->buyButton)); }
    void PressSell() { Click(ViewItemUI::ButtonOf(shop->clickedItemUI->sellButton)); }
    // Compares with a strict less-than, so neighbours of equal cost pass in either order.
    static bool Sorted(const std::vector<game::UIItemStore*>& cells) {
        return std::is_sorted(cells.begin(), cells.end(),
                              [](const auto* a, const auto* b) { return a->item->Cost < b->item->Cost; });
    }
};

TEST_F(ShopViewTest, TheGridShowsTheFilteredStockByCostPaddedToTwelveAndLocksHideTrinkets) {
    BuildShop();
    OpenShop();
    ASSERT_TRUE(shop->IsShowing);
    // Nothing touched the store before this, so the opening itself must have filled it.
    EXPECT_EQ(Shop::Instance().GetItemsInStore().size(), 60u) << "built on the first opening";
    EXPECT_EQ(Cells().size(), 8u) << "the weapons of the first tier";
    // ItemCells holds only cells with an item, while CellCount includes the blank ones: 8 weapons
    // and 4 blanks make 12.
    EXPECT_EQ(shop->CellCount(), game::ShopView::kCellsPerPage);
    EXPECT_TRUE(Sorted(Cells()));
    // The filter in use has its own button switched off, so it cannot be pressed again.
    EXPECT_FALSE(shop->weaponButton->interactable()) << "the shown filter";
    EXPECT_FALSE(Shown(shop->blackMarketButton)) << "the black market's fight is not won";

    // Locked: the trinkets, helmets and shields filters cannot be pressed, and show their locks.
    for (auto* lock : {shop->LockTrinket, shop->LockHelmet, shop->LockShield}) EXPECT_TRUE(Shown(lock));
    EXPECT_FALSE(shop->TrinketsFilerButton->interactable());
    Click(shop->TrinketsFilerButton);
    EXPECT_EQ(Cells().size(), 8u) << "a locked filter does nothing";

    // One ring slot open: the trinkets filter shows rings, but amulets only with their own slot.
    Unlock({LevelUnlockID::RingSlot1});
    // The view is closed and opened again so that it takes up the new unlock.
    shop->CloseView();
    OpenShop();
    Click(shop->TrinketsFilerButton);
    const auto cells = Cells();
    // The first tier stocks four rings and four amulets; only the rings are shown while the amulet
    // slot is locked.
    EXPECT_EQ(cells.size(), 4u);
    for (const auto* cell : cells) EXPECT_EQ(cell->item->ItemCategory, ItemCategory::Ring);
    EXPECT_EQ(shop->CellCount(), 12);
    shop->CloseView();
    OpenShop();
    // The filter names both categories even while amulets are hidden, because the lock acts on
    // what is shown and not on the filter. The inner parentheses protect the commas in the braces
    // from the macro.
    EXPECT_EQ(shop->currentItemCategory, (std::vector<ItemCategory>{ItemCategory::Ring, ItemCategory::Amulet}))
        << "the filter survives a reopening";
}

TEST_F(ShopViewTest, ACellClickedTriesTheItemOnAndBuyingThroughThePanelWearsItOnYes) {
    BuildShop();
    Profile().AddGold(100000, false);
    OpenShop();
    game::UIItemStore* cell = Cells().front();
    // The item is held on its own because buying rebuilds the grid, and the cell should not be
    // used after that.
    const game::ItemPtr item = cell->item;
    const int refreshes = shop->shopCharacterViewer->RefreshCount();
    Click(cell);
    EXPECT_EQ(shop->activeItem, item);
    EXPECT_TRUE(shop->clickedItemUI->IsShown());
    EXPECT_TRUE(ViewItemUI::Shows(shop->clickedItemUI->buyButton));
    EXPECT_GT(shop->shopCharacterViewer->RefreshCount(), refreshes) << "the hero tries it on";
    // The selected cell is marked by turning its button's normal colour to half grey.
    EXPECT_EQ(cell->GetComponent<engine::Button>()->colors().normal, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    Click(cell);
    EXPECT_EQ(shop->activeItem, nullptr) << "a second click deselects";
    EXPECT_FALSE(shop->clickedItemUI->IsShown());

    // Selects the item once more, since the second click left nothing for the buy button to act
    // on.
    Click(cell);
    const int gold = Profile().GetGold();
    const int saves = Saves();
    PressBuy();
    // The gold is taken before the equip question is answered; Yes further down only puts the
    // weapon on.
    EXPECT_EQ(Profile().GetGold(), gold - item->Cost);
    EXPECT_EQ(Played(game::AudioClipID::SellItem), 1);
    EXPECT_GT(Saves(), saves);
    EXPECT_EQ(Text(shop->goldLabel), game::ExtensionMethods::ToCurrencyString(Profile().GetGold()));
    ASSERT_NE(Box(), nullptr);
    Click(Box()->YesButton);
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Weapon), item);
    EXPECT_EQ(shop->equipFx->PlayCount(), 1);
    // Eight weapons less the bought one; the grid is refreshed without closing the shop.
    EXPECT_EQ(Cells().size(), 7u) << "the bought weapon left the grid";
}

TEST_F(ShopViewTest, TheSellPagesCountOnlyShownItemsAndSellingTheLastShowsThePageBefore) {
    BuildShop();
    // 25 items at twelve to a page make pages of 12, 12 and 1, which gives a first, a middle and a
    // last page to check. Counting the three rings would make the last page 4.
    for (int i = 0; i < 25; ++i) Owned(ItemCategory::Legs);
    for (int i = 0; i < 3; ++i) Owned(ItemCategory::Ring);  // no ring slot: neither shown nor counted
    OpenShop();
    Click(shop->SellCategoryButton);
    game::ViewPager* pager = shop->sellPager;
    const struct {
        int cells;
        bool left, right;
    } pages[] = {{12, false, true}, {12, true, true}, {1, true, false}};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(Cells().size(), static_cast<std::size_t>(pages[p].cells));
        EXPECT_EQ(shop->CellCount(), 12);
        EXPECT_TRUE(Sorted(Cells()));
        EXPECT_EQ(Shown(pager->pagerButtonLeft), pages[p].left);
        EXPECT_EQ(Shown(pager->pagerButtonRight), pages[p].right);
        // Moves on only from the first two pages, as the third has no right arrow to press.
        if (p < 2) Click(pager->pagerButtonRight);
    }
    EXPECT_FALSE(Shown(shop->filterMenu));

    // Kept before the sale, because its sell value is read after the cell is gone.
    const game::ItemPtr last = Cells().front()->item;
    Click(Cells().front());
    EXPECT_TRUE(ViewItemUI::Shows(shop->clickedItemUI->sellButton));
    const int gold = Profile().GetGold();
    PressSell();
    EXPECT_EQ(Box(), nullptr) << "a common item is sold at once";
    EXPECT_EQ(Profile().GetGold(), gold + last->GetSellValue());
    // Pages count from 1. With the only item of page 3 sold, 24 are left and fill two pages, so
    // the view falls back to the second, which is now the last.
    EXPECT_EQ(pager->PagePointer, 2);
    EXPECT_EQ(Cells().size(), 12u);
    EXPECT_FALSE(Shown(pager->pagerButtonRight));
}

TEST_F(ShopViewTest, EpicAndSetItemsAskBeforeTheyAreSold) {
    BuildShop();
    const struct {
        ItemRarity rarity;
        bool asks;
    } cases[] = {{ItemRarity::Common, false}, {ItemRarity::Rare, false}, {ItemRarity::Epic, true}};
    OpenShop();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        const game::ItemPtr item = Owned(ItemCategory::Chest, c.rarity);
        // The item was added while the shop was open, so the list has to be built again to show
        // it. From the second row on the sell page is already up, and going through the buy page
        // forces that.
        Click(shop->SellCategoryButton);
        Click(shop->BuyCategoryButton);
        Click(shop->SellCategoryButton);
        auto cells = Cells();
        const auto it = std::find_if(cells.begin(), cells.end(), [&](auto* cell) { return cell->item == item; });
        ASSERT_NE(it, cells.end());
        Click(*it);
        PressSell();
        // One check for both kinds: a box must be open for an epic item and none for the others.
        EXPECT_EQ(Box() != nullptr, c.asks);
        if (c.asks) {
            EXPECT_EQ(BoxText(), T("Store.SellItem"));
            EXPECT_TRUE(Equipment().HasItem(item.get()));
            // No must change nothing, so that the same item can be sold right after without
            // selecting it again.
            Click(Box()->NoButton);
            EXPECT_TRUE(Equipment().HasItem(item.get())) << "No keeps it";
            EXPECT_EQ(shop->activeItem, item) << "still selected";
            PressSell();
            ASSERT_NE(Box(), nullptr);
            Click(Box()->YesButton);
        }
        // Reached by both paths, at once for common and rare and after Yes for epic.
        EXPECT_FALSE(Equipment().HasItem(item.get()));
    }
}

TEST_F(ShopViewTest, ARingComparesWithWhicheverRingSlotIsFilledRingOneFirst) {
    BuildShop();
    Unlock({LevelUnlockID::RingSlot1, LevelUnlockID::RingSlot2});
    // Only the second slot is filled, so a comparison that looked at ring 1 alone would find
    // nothing.
    const game::ItemPtr right = Worn(ItemCategory::Ring, ItemSlot::Ring2);
    OpenShop();
    Click(shop->TrinketsFilerButton);
    auto cells = Cells();
    const auto ring = std::find_if(cells.begin(), cells.end(),
                                   [](auto* cell) { return cell->item->ItemCategory == ItemCategory::Ring; });
    ASSERT_NE(ring, cells.end());
    Click(*ring);
    ASSERT_TRUE(Shown(shop->compareButton)) << "only the second ring slot holds a ring";
    Click(shop->compareButton);
    EXPECT_EQ(shop->equippedItemUI->itemViewing, right);
    EXPECT_EQ(Text(shop->compareLabel), T("Store.Hide"));
    // The worn equipment's display gives way to the comparison panel and returns when that is
    // hidden.
    EXPECT_FALSE(Shown(shop->RenderEquipment));

    const game::ItemPtr left = Worn(ItemCategory::Ring, ItemSlot::Ring1);
    // This press hides the comparison and the next one opens it again, which is when the newly
    // worn ring in slot 1 is picked up.
    Click(shop->compareButton);
    EXPECT_TRUE(Shown(shop->RenderEquipment));
    Click(shop->compareButton);
    EXPECT_EQ(shop->equippedItemUI->itemViewing, left) << "ring 1 first";
    // The arrow towards the ring already shown is switched off, so the two arrows swap state when
    // the other ring is chosen.
    EXPECT_FALSE(shop->compareLeft->interactable());
    Click(shop->compareRight);
    EXPECT_EQ(shop->equippedItemUI->itemViewing, right);
    EXPECT_TRUE(shop->compareLeft->interactable());
    EXPECT_FALSE(shop->compareRight->interactable());
}

TEST_F(ShopViewTest, TheBlackMarketTabOpensOnceItsFightIsWonAndNeverOffline) {
    BuildShop();
    Finish(1025);
    // Set before opening to show that being offline does not hide the tab, it only stops the
    // press.
    game::StartupFlags::OfflineMode = true;
    OpenShop();
    ASSERT_TRUE(Shown(shop->blackMarketButton));
    Click(shop->blackMarketButton);
    EXPECT_EQ(BoxText(), T("General.InternetNeeded"));
    EXPECT_FALSE(shop->IsBlackMarketShowing());
    // Closes the message so that the next press on the tab is not made with a box still open.
    Click(Box()->OkButton);

    // The flag is static and keeps its value until changed, so it is put back before the same
    // press is tried again.
    game::StartupFlags::OfflineMode = false;
    const int saves = Saves();
    Click(shop->blackMarketButton);
    EXPECT_TRUE(shop->IsBlackMarketShowing());
    EXPECT_FALSE(Shown(shop->shopGrid));
    EXPECT_FALSE(Shown(shop->filterMenu));
    // The first look at the market is noted in the profile and saved at once, which the save count
    // below confirms.
    EXPECT_TRUE(Profile().HasChoice(game::InGameChoices::HasViewedBlackMarket));
    EXPECT_GT(Saves(), saves);
    EXPECT_FALSE(shop->blackMarketButton->interactable());
}

TEST_F(ShopViewTest, ArrowsWalkTheGridEnterSelectsBBuysAndEscapeStepsBack) {
    BuildShop();
    Profile().AddGold(100000, false);
    OpenShop();
    const auto cells = Cells();
    engine::UiTestDriver::PressKey(engine::Key::Right);
    // The first press only puts the focus on the first cell; the second moves it on to the next.
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_EQ(engine::FocusRing::Focused(), cells[1]->GetComponent<engine::Button>());
    engine::UiTestDriver::PressKey(engine::Key::Down);
    // Down adds four, from cell 1 to cell 5, because the grid has four cells to a row.
    EXPECT_EQ(engine::FocusRing::Focused(), cells[5]->GetComponent<engine::Button>());
    engine::UiTestDriver::PressKey(engine::Key::Return);
    EXPECT_EQ(shop->activeItem, cells[5]->item);
    // Escape undoes one step at a time: here it drops the selection and leaves the shop open.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_EQ(shop->activeItem, nullptr);
    EXPECT_TRUE(shop->IsShowing);

    // The focus stayed on its cell through the Escape, so Return selects an item again without any
    // arrow key.
    engine::UiTestDriver::PressKey(engine::Key::Return);
    const game::ItemPtr item = shop->activeItem;
    ASSERT_NE(item, nullptr);
    engine::UiTestDriver::PressKey(engine::Key::B);
    EXPECT_TRUE(Equipment().HasItem(item.get()));
    ASSERT_NE(Box(), nullptr);
    // With the question open, Escape goes to the box first and not to the shop behind it.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_EQ(Box(), nullptr);
    // Nothing is selected after the purchase, so a single Escape is enough to close the shop.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(shop->IsShowing);
}

TEST_F(ShopViewTest, ClosingWithAShieldSelectedWaitsAMoment) {
    BuildShop();
    // Without the unlock the shield filter could not be pressed and no shield would be there to
    // select.
    Unlock({LevelUnlockID::UnlockShield});
    OpenShop();
    Click(shop->ShieldFilerButton);
    Click(Cells().front());
    EXPECT_EQ(shop->pose, game::ShopView::Pose::Shield);
    shop->CloseView();
    // CloseView returns while the view is still up: the pose goes back to idle first and the view
    // closes shortly after.
    EXPECT_TRUE(shop->IsShowing);
    EXPECT_EQ(shop->pose, game::ShopView::Pose::Idle);
    // One step of 0.06 s has to be enough to pass the wait, so a longer delay in the view would
    // fail here.
    Step(0.06);
    EXPECT_FALSE(shop->IsShowing);
}

}  // namespace
}  // namespace metatest
