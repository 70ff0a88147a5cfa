// The black market on the manual clock: when the offer is redrawn, what a redraw keeps, pieces the
// hero owns meanwhile, buying, the heading and the offer through a save.
#include <algorithm>
#include <vector>

#include "engine/core/Clock.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/PersistItem.h"
#include "game/hero/items/SetItemsFactory.h"
#include "tests/game/meta/ShopFixture.h"

namespace metatest {
namespace {

using game::BlackMarketManager;
using game::ItemCategory;
using game::ItemPtr;

// Helpers over the market singleton and the catalogue of normal set pieces. The tests write slots
// and the end time straight into the market, then let the opening of the shop decide whether to
// redraw.
class BlackMarketTest : public ShopTest {
protected:
    static BlackMarketManager& Market() { return BlackMarketManager::Instance(); }
    static const std::vector<ItemPtr>& Sets() { return game::SetItemsFactory::GetNormalSetItems(); }
    // Walks the catalogue in its own order. The && stops before skip-- for pieces of another
    // category, so only matches count down: with skip 1 the first match is passed over and the
    // second returned. Gives null when there are too few.
    static ItemPtr FirstSet(ItemCategory category, std::size_t skip = 0) {
        for (const ItemPtr& item : Sets())
            if (item->ItemCategory == category && skip-- == 0) return item;
        return nullptr;
    }
    // Presses through `shop`, so BuildShop() has to run before this.
    void OpenMarket() {
        Finish(1025);
        OpenShop();
        Click(shop->blackMarketButton);
    }
};

TEST_F(BlackMarketTest, TheOfferIsRedrawnOnceItsEndHasPassedOrLiesMoreThanTwoDaysAhead) {
    // Read once. The clock is manual, so NeedsRefresh() compares with this same instant and the
    // case lying exactly two days ahead cannot drift over its limit.
    const engine::DateTime now = engine::DateTime::Now();
    const struct {
        const char* name;
        engine::DateTime until;
        bool redraw;
    } cases[] = {
        {"never drawn", engine::DateTime::MinValue(), true},
        {"a second ago", now.AddSeconds(-1.0), true},
        {"later today", now.AddHours(1.0), false},
        {"exactly two days ahead", now.AddDays(2.0), false},
        {"two days and a second ahead", now.AddDays(2.0).AddSeconds(1.0), true},
    };
    for (const auto& c : cases) {
        // Set directly, without a draw, so each row tests the end time alone and not what the
        // slots hold.
        Market().ItemsAvailableUntil = c.until;
        EXPECT_EQ(Market().NeedsRefresh(), c.redraw) << c.name;
    }
    // A reset ends the offer at 23:59:59 of the current day, less than a day ahead and so well
    // inside the two-day limit checked above.
    Market().ResetItemsAvailableUntil();
    EXPECT_EQ(Market().ItemsAvailableUntil, now.Date().AddHours(23.0).AddMinutes(59.0).AddSeconds(59.0));
}

TEST_F(BlackMarketTest, OpeningTheShopDrawsThreeUnownedPiecesWithoutAmuletsOrLockedRingsAndSaves) {
    BuildShop();
    // Taken after the build and before the opening, so that saves made while building do not
    // count.
    const int saves = Saves();
    OpenShop();
    EXPECT_GT(Saves(), saves);
    const auto& slots = Market().GetBlackMarketSlots();
    for (const auto& slot : slots) {
        ASSERT_NE(slot.Item, nullptr);
        EXPECT_EQ(slot.Item->ItemRarity, game::ItemRarity::Set);
        EXPECT_NE(slot.Item->ItemCategory, ItemCategory::Amulet);
        EXPECT_NE(slot.Item->ItemCategory, ItemCategory::Ring) << "no ring slot is open";
    }
    // `slots` refers to the market's live storage, which a redraw overwrites. The first offer has
    // to be copied to be compared later.
    const std::vector<ItemPtr> first = {slots[0].Item, slots[1].Item, slots[2].Item};
    shop->CloseView();
    engine::Clock::Advance(60);
    OpenShop();
    EXPECT_EQ(slots[0].Item, first[0]) << "the same day: the same offer";

    // 23:59:58 tonight, then 00:00:01 tomorrow: a new offer.
    const engine::DateTime now = engine::DateTime::Now();
    // Midnight minus now is the rest of today in seconds; two less gives 23:59:58. The offer ends
    // at 23:59:59, so one second is left and the reopened shop must keep it.
    engine::Clock::Advance((now.Date().AddDays(1.0) - now).TotalSeconds() - 2.0);
    shop->CloseView();
    OpenShop();
    EXPECT_EQ(slots[0].Item, first[0]);
    engine::Clock::Advance(3.0);
    shop->CloseView();
    OpenShop();
    // `now` was read before both advances: tonight's end lies less than a day after it and
    // tomorrow's end more, so only a redraw can pass.
    EXPECT_GT(Market().ItemsAvailableUntil, now.AddDays(1.0)) << "redrawn with tomorrow's end";
}

// The hero owns the whole catalogue but two pieces, so three slots compete for two. The draw fills
// the first two and leaves the third to the rule under test: keep what it holds, or empty it if
// the hero owns that by now.
TEST_F(BlackMarketTest, ARedrawShortOfPiecesKeepsTheOtherSlotsUnlessTheHeroOwnsTheirPiece) {
    BuildShop();
    const ItemPtr a = FirstSet(ItemCategory::Boots);
    const ItemPtr b = FirstSet(ItemCategory::Chest);
    const ItemPtr owned = FirstSet(ItemCategory::Legs);
    // A piece no draw offers, but one the slot may hold from an older offer.
    ASSERT_FALSE(game::SetItemsFactory::GetTheOndrelSetItems().empty());
    // Comes from another set list than the draw pool, so finding it in the slot afterwards means
    // it was kept and not drawn again.
    const ItemPtr kept = game::SetItemsFactory::GetTheOndrelSetItems().front();
    ASSERT_TRUE(a && b && owned);
    for (const ItemPtr& item : Sets())
        if (item != a && item != b) Equipment().AddItem(item);
    const struct {
        const char* name;
        ItemPtr third;
        ItemPtr after;
    } cases[] = {{"not owned: kept", kept, kept}, {"owned meanwhile: emptied", owned, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& slots = Market().GetBlackMarketSlots();
        // Both start on an owned piece, so a slot that the draw passed over would still hold it
        // and fail the comparison with a and b.
        slots[0].Item = owned;
        slots[1].Item = owned;
        slots[2].Item = c.third;
        // An end in the distant past makes the next opening redraw; without it the second case
        // would find the offer of the first still valid.
        Market().ItemsAvailableUntil = engine::DateTime::MinValue();
        OpenShop();
        std::vector<ItemPtr> drawn = {slots[0].Item, slots[1].Item};
        // Which slot gets which piece is left open, so both lists are put in the same pointer
        // order before they are compared.
        std::sort(drawn.begin(), drawn.end());
        std::vector<ItemPtr> expected = {a, b};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn, expected) << "the two pieces left";
        EXPECT_EQ(slots[2].Item, c.after);
        // The panel must follow its slot, also when the slot has been emptied.
        EXPECT_EQ(shop->UiItems[2]->itemViewing, c.after);
        shop->CloseView();
    }
}

TEST_F(BlackMarketTest, BuyingEmptiesItsPanelAndAllThreeBoughtShowWhenNewOnesCome) {
    BuildShop();
    // Plenty for three pieces, so no purchase in the loop can stop at the price.
    Profile().AddGold(10000000, false);
    OpenMarket();
    ASSERT_TRUE(shop->IsBlackMarketShowing());
    EXPECT_EQ(Text(shop->TimerHeader), T("Store.AvailableFor"));
    EXPECT_FALSE(Text(shop->BlackMarketTimer).empty());
    // A press on a panel tries its piece on.
    game::ViewItemUI* first = shop->UiItems[0];
    // Taken before the press, since only a rise in the count shows that the figure was drawn again
    // with the piece on.
    const int drawn = shop->shopCharacterViewer->RefreshCount();
    Click(first->typeLabel);
    EXPECT_EQ(shop->activeItem, first->itemViewing);
    EXPECT_GT(shop->shopCharacterViewer->RefreshCount(), drawn);
    for (game::ViewItemUI* panel : shop->UiItems) {
        // A copy and not a reference: the purchase clears the panel's itemViewing, and the piece
        // is still needed to ask whether the hero has it.
        const ItemPtr item = panel->itemViewing;
        ASSERT_NE(item, nullptr);
        Click(game::ViewItemUI::ButtonOf(panel->buyButton));
        EXPECT_TRUE(Equipment().HasItem(item.get()));
        EXPECT_EQ(panel->itemViewing, nullptr);
        if (Box()) Click(Box()->NoButton);  // only asked for an open slot
    }
    for (const auto& slot : Market().GetBlackMarketSlots()) EXPECT_EQ(slot.Item, nullptr);
    // The header changes its meaning once nothing is left to sell: the timer now counts towards
    // the next offer and no longer towards the end of this one.
    EXPECT_EQ(Text(shop->TimerHeader), T("Store.NewItemsIn"));
    EXPECT_EQ(Played(game::AudioClipID::SellItem), 3);
}

TEST_F(BlackMarketTest, TheSavedOfferComesBackByCatalogueSeedAndUnknownOrZeroSeedsLoadEmpty) {
    auto& slots = Market().GetBlackMarketSlots();
    slots[0].Item = FirstSet(ItemCategory::Boots);
    const std::vector<game::PersistStoreItem> records = Market().GetSaveDataBlackMarketSlots();
    // One record for each slot, empty ones included, so a record's position tells its slot. An
    // empty slot is written as seed 0.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].Seed, 0);
    std::vector<game::PersistStoreItem> loaded = records;
    loaded[2].Seed = 987654321;  // no set piece has it
    Market().LoadBlackMarketSlots(loaded);
    // Compares pointers: the seed leads back to the catalogue's object, and an equal copy would
    // not pass.
    EXPECT_EQ(slots[0].Item, FirstSet(ItemCategory::Boots)) << "the catalogue's own piece";
    EXPECT_EQ(slots[1].Item, nullptr);
    EXPECT_EQ(slots[2].Item, nullptr);
}

}  // namespace
}  // namespace metatest
