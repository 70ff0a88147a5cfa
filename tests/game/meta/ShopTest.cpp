// The gold store: its stock by tier, when it is rebuilt, buying with the equip question and the
// ring rule, selling, and the stock through a save.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/PersistItem.h"
#include "game/hero/items/SetItemsFactory.h"
#include "tests/game/meta/ShopFixture.h"

namespace metatest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;
using game::LevelUnlockID;
using game::Shop;

// The categories that share one row of expected levels in the tier table.
enum class Group { Armour, Shield, Trinket };

// Whatever is not a shield, ring or amulet falls through to Armour, weapons included.
Group GroupOf(ItemCategory category) {
    if (category == ItemCategory::Shield) return Group::Shield;
    if (category == ItemCategory::Ring || category == ItemCategory::Amulet) return Group::Trinket;
    return Group::Armour;
}

// Starts inside out, so the first level seen sets both ends: 2 and then 4 give {2, 4}. A Range
// that saw no item stays at 99 and -99 and equals a plain {}, which is how the table says that a
// rarity is absent.
struct Range {
    int min = 99;
    int max = -99;
    bool operator==(const Range&) const = default;
};

TEST_F(ShopTest, EachTierFillsItsTableInCategoryOrderWithTheFinalLevelsOfItsRow) {
    struct Levels {
        Range common, rare, epic;
    };
    struct Case {
        const char* name;
        // The one finished fight that sets the tier; with 0 the hero gets an empty list.
        int finished;  // 0: none
        int total;
        // Counts are per category, with six armour and two trinket categories. Tier 1 is 6 * 8 + 4
        // + 2 * 4 = 60, and the later tiers are 6 * 12 + 8 + 2 * 6 = 92.
        int armourEach, shields, trinketsEach;
        Levels armour, shield, trinket;
    };
    // Each inner group lists common, rare and epic in that order. The empty braces in tier 1 mean
    // that shields and trinkets come only as common there.
    const Case cases[] = {
        {"tier 1", 0, 60, 8, 4, 4, {{0, 2}, {2, 2}, {2, 2}}, {{1, 1}, {}, {}}, {{1, 1}, {}, {}}},
        {"tier 2", 1002, 92, 12, 8, 6, {{1, 4}, {2, 4}, {4, 4}}, {{1, 4}, {3, 4}, {4, 4}}, {{2, 4}, {3, 4}, {4, 4}}},
        {"tier 3", 1012, 92, 12, 8, 6, {{2, 5}, {3, 5}, {5, 5}}, {{1, 4}, {3, 4}, {4, 4}}, {{2, 4}, {3, 4}, {4, 4}}},
        {"tier 4", 1020, 92, 12, 8, 6, {{2, 6}, {4, 6}, {6, 6}}, {{2, 6}, {5, 6}, {6, 6}}, {{4, 6}, {5, 6}, {6, 6}}},
        {"tier 5", 1034, 92, 12, 8, 6, {{3, 7}, {5, 7}, {7, 7}}, {{3, 7}, {6, 7}, {7, 7}}, {{5, 7}, {6, 7}, {7, 7}}},
    };
    const std::vector<ItemCategory> order = {ItemCategory::Weapon, ItemCategory::Legs,   ItemCategory::Gloves,
                                             ItemCategory::Chest,  ItemCategory::Boots,  ItemCategory::Helmet,
                                             ItemCategory::Shield, ItemCategory::Ring,   ItemCategory::Amulet};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The finished fights are replaced before the stock is made, since the tier is taken from
        // them. The reset drops the stock of the case before.
        Hero().LoadFinishedMissions(c.finished ? std::vector<int>{c.finished} : std::vector<int>{});
        Shop::Instance().ResetForTests();
        Shop::Instance().CreateNewItemsForStore();
        const auto& stock = Shop::Instance().GetItemsInStore();
        ASSERT_EQ(static_cast<int>(stock.size()), c.total);

        std::map<ItemCategory, int> counts;
        std::map<std::pair<Group, ItemRarity>, Range> levels;
        std::size_t last = 0;
        for (const game::ItemPtr& item : stock) {
            // The position in the order list may stay the same or grow from item to item, never
            // fall. A category missing from the list would give 9, and the next listed one would
            // then fail.
            const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), item->ItemCategory) - order.begin());
            EXPECT_GE(at, last) << "categories come in their order";
            last = at;
            ++counts[item->ItemCategory];
            // The first use of a key inserts an inside-out Range, which the two lines below then
            // narrow to real levels.
            Range& r = levels[{GroupOf(item->ItemCategory), item->ItemRarity}];
            r.min = std::min(r.min, item->ItemLevel);
            r.max = std::max(r.max, item->ItemLevel);
        }
        for (ItemCategory category : order) {
            const int expected = GroupOf(category) == Group::Armour   ? c.armourEach
                                 : GroupOf(category) == Group::Shield ? c.shields
                                                                      : c.trinketsEach;
            EXPECT_EQ(counts[category], expected) << category;
        }
        const struct {
            Group group;
            const Levels* want;
        } groups[] = {{Group::Armour, &c.armour}, {Group::Shield, &c.shield}, {Group::Trinket, &c.trinket}};
        for (const auto& g : groups) {
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments. Looking up a rarity that was not in stock inserts an untouched Range,
            // which matches the table's {}.
            EXPECT_EQ((levels[{g.group, ItemRarity::Common}]), g.want->common) << static_cast<int>(g.group);
            EXPECT_EQ((levels[{g.group, ItemRarity::Rare}]), g.want->rare) << static_cast<int>(g.group);
            EXPECT_EQ((levels[{g.group, ItemRarity::Epic}]), g.want->epic) << static_cast<int>(g.group);
        }
    }
}

TEST_F(ShopTest, TheStockIsRebuiltOnlyWhenEmptyAfterAnotherFightOrATierUnlockWin) {
    Shop& store = Shop::Instance();
    store.SetupItems();
    // A copy and not a reference, so the old stock is still there to compare after a rebuild.
    const std::vector<game::ItemPtr> first = store.GetItemsInStore();
    ASSERT_EQ(first.size(), 60u);
    store.SetupItems();
    EXPECT_EQ(store.GetItemsInStore(), first) << "no fight in between: the same stock";

    // Raising the count of tries for one fight by hand has the effect of starting that fight.
    Profile().GetNumberOfTries()[static_cast<game::LocationID>(1001)] += 1;
    store.SetupItems();
    EXPECT_NE(store.GetItemsInStore().front(), first.front()) << "another fight started";
    // The store keeps the total number of tries its stock was built for; a different total later
    // is what makes the stock out of date.
    EXPECT_EQ(store.GetNumberOfTries(), Profile().GetTotalNumberOfTries());

    // 1002, 1012, 1020 and 1034 start new tiers in the table of the test above. 1008 and 1030
    // clear the stock as well.
    const struct {
        int location;
        bool clears;
    } wins[] = {{1002, true}, {1008, true}, {1012, true}, {1020, true}, {1030, true}, {1034, true},
                {1001, false}, {2000, false}, {4002, false}, {1025, false}};
    for (const auto& win : wins) {
        // Refills the stock after a row that cleared it, so an empty store below can only come
        // from this row's win.
        store.SetupItems();
        store.ClearItemsToForceRefreshIfRefreshLocation(static_cast<game::LocationID>(win.location));
        EXPECT_EQ(store.GetItemsInStore().empty(), win.clears) << win.location;
    }
}

TEST_F(ShopTest, APurchaseIsRefusedFromTheHundredAndTwentyFirstItemAndWithoutTheGold) {
    BuildShop();
    Shop& store = Shop::Instance();
    store.SetupItems();
    const game::ItemPtr item = store.GetItemsInStore().front();
    while (Equipment().GetTotalEquipmentCount() < 120) Owned(ItemCategory::Legs);

    // Short of gold: the message, nothing changed.
    Profile().AddGold(item->Cost - 1 - Profile().GetGold(), false);
    // The gold now stands one short of the cost, whatever it was before: with a cost of 100 and 30
    // in hand, 69 was added to give 99.
    EXPECT_FALSE(store.TryPurchaseItem(item));
    EXPECT_EQ(BoxText(), T("General.NotEnoughGold"));
    Box()->OnPressOK();
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 120);
    EXPECT_EQ(store.GetItemsInStore().front(), item);

    // At 120 one more may be bought; it leaves the stock before the question is answered, and
    // declining keeps it.
    Profile().AddGold(item->Cost * 3, false);
    // The hero holds four times the cost less one here, so gold does not stand in the way of this
    // purchase.
    const int gold = Profile().GetGold();
    EXPECT_TRUE(store.TryPurchaseItem(item));
    // The limit is checked against the count before buying, so 120 still passes and the inventory
    // ends one above it.
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 121);
    EXPECT_EQ(Profile().GetGold(), gold - item->Cost);
    EXPECT_TRUE(Profile().HasChoice(game::InGameChoices::HasPurchasedItem));
    EXPECT_EQ(std::count(store.GetItemsInStore().begin(), store.GetItemsInStore().end(), item), 0);
    EXPECT_EQ(BoxText(), T("Inventory.EquipItem"));
    // Answering No only leaves the item unworn; the gold is already paid and the item already
    // owned.
    Box()->OnPressNo();
    EXPECT_TRUE(Equipment().HasItem(item.get()));
    EXPECT_FALSE(Equipment().IsItemEquipped(item.get()));

    // At 121 the inventory is full.
    const game::ItemPtr next = store.GetItemsInStore().front();
    // The text tells this refusal from the one for missing gold, as TryPurchaseItem returns false
    // for both.
    EXPECT_FALSE(store.TryPurchaseItem(next));
    EXPECT_EQ(BoxText(), T("Inventory.Full"));
    EXPECT_EQ(Profile().GetGold(), gold - item->Cost);
}

TEST_F(ShopTest, ABoughtRingGoesToTheSlotTheRuleNamesAndALockedSlotIsNeverOffered) {
    struct Case {
        const char* name;
        bool ring1Worn, ring1Open, ring2Open;
        // No value means that no slot can take the ring, so there is nothing to ask about.
        std::optional<ItemSlot> slot;
    };
    const Case cases[] = {
        {"ring 1 worn, ring 2 open", true, true, true, ItemSlot::Ring2},
        {"ring 1 worn, ring 2 locked: replaces ring 1", true, true, false, ItemSlot::Ring1},
        {"nothing worn, both open", false, true, true, ItemSlot::Ring1},
        {"only ring 2 open", false, false, true, ItemSlot::Ring2},
        {"ring 1 worn, only ring 2 open", true, false, true, ItemSlot::Ring2},
        {"both locked: no question", false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocks and worn rings would carry over from the case before, so each one wipes the
        // state, loads the items again and starts a new profile, in that order.
        game::ResetProcessStateForTests();
        ASSERT_TRUE(testsupport::LoadItemWorld());
        Profile().Init();
        if (c.ring1Open) Unlock({LevelUnlockID::RingSlot1});
        if (c.ring2Open) Unlock({LevelUnlockID::RingSlot2});
        // Equips directly and not through the shop, which also works in the row where slot 1 is
        // locked but worn.
        if (c.ring1Worn) ASSERT_TRUE(Equipment().EquipItem(Owned(ItemCategory::Ring), ItemSlot::Ring1));
        // The ring is never added to the inventory; the slot rule needs only the ring itself and
        // the hero's slots.
        const game::ItemPtr ring = game::ItemsFactory::CreateNewItem(2, ItemCategory::Ring, ItemRarity::Common, 0, 0);
        EXPECT_EQ(Shop::GetSlotForBoughtItem(*ring), c.slot);
    }
}

TEST_F(ShopTest, ASetPieceForALockedSlotWaitsInTheInventoryAndAnOwnedPieceIsNotSoldTwice) {
    BuildShop();
    const auto& sets = game::SetItemsFactory::GetNormalSetItems();
    const auto helmet = std::find_if(sets.begin(), sets.end(), [](const game::ItemPtr& i) {
        return i->ItemCategory == ItemCategory::Helmet;
    });
    ASSERT_NE(helmet, sets.end());
    // Enough for two, so the second refusal below cannot be for lack of gold.
    Profile().AddGold((*helmet)->Cost * 2, false);

    EXPECT_TRUE(Shop::Instance().TryPurchaseItem(*helmet));
    // Being locked out of the slot does not block the purchase, it only drops the question.
    EXPECT_EQ(Box(), nullptr) << "the helmet slot is locked: no equip question";
    EXPECT_TRUE(Equipment().HasItem(helmet->get()));
    EXPECT_FALSE(Equipment().HasItemInSlot(ItemSlot::Helmet));

    const int gold = Profile().GetGold();
    EXPECT_FALSE(Shop::Instance().TryPurchaseItem(*helmet)) << "owned already";
    EXPECT_EQ(Profile().GetGold(), gold);
    EXPECT_EQ(std::count(Equipment().GetAllItems().begin(), Equipment().GetAllItems().end(), *helmet), 1);
}

TEST_F(ShopTest, YesWearsTheBoughtItemAndSellingPaysAFifthAndUndressesIt) {
    BuildShop();
    Shop& store = Shop::Instance();
    store.SetupItems();
    // Weapons come first in the stock's category order, so the front item fits the weapon slot.
    const game::ItemPtr weapon = store.GetItemsInStore().front();
    ASSERT_EQ(weapon->ItemCategory, ItemCategory::Weapon);
    // Adds the full cost, so the purchase passes even for a hero who starts with no gold.
    Profile().AddGold(weapon->Cost, false);
    ASSERT_TRUE(store.TryPurchaseItem(weapon));
    Box()->OnPressYes();
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Weapon), weapon);
    EXPECT_EQ(Played(weapon->GetEquipSound()), 1);

    const int gold = Profile().GetGold();
    store.Sell(weapon, nullptr);
    // Whole-number division rounds down: a cost of 104 pays 20.
    EXPECT_EQ(Profile().GetGold(), gold + weapon->Cost / 5);
    EXPECT_FALSE(Equipment().HasItem(weapon.get()));
    // The second sale finds the item gone and pays nothing, so a repeated press cannot earn gold
    // twice.
    store.Sell(weapon, nullptr);
    EXPECT_EQ(Profile().GetGold(), gold + weapon->Cost / 5) << "an item not owned is ignored";
}

TEST_F(ShopTest, TheSavedStockComesBackWithItsSeedsLevelsRaritiesAndNames) {
    Shop& store = Shop::Instance();
    // The fourth tier stocks all three rarities in each group, so the round trip covers them all.
    Hero().LoadFinishedMissions({1020});
    store.SetupItems();
    const std::vector<game::ItemPtr> before = store.GetItemsInStore();
    // The records and the count of tries are taken before the reset, which throws away what they
    // describe.
    const std::vector<game::PersistStoreItem> records = store.GetItemSeedsFromItemInStore();
    const int tries = store.GetNumberOfTries();
    store.ResetForTests();
    store.Load(tries, records);
    const auto& after = store.GetItemsInStore();
    ASSERT_EQ(after.size(), before.size());
    // Compared place by place, so the order of the stock has to survive as well as its contents.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->Seed, before[i]->Seed);
        EXPECT_EQ(after[i]->ItemLevel, before[i]->ItemLevel);
        EXPECT_EQ(after[i]->ItemRarity, before[i]->ItemRarity);
        EXPECT_EQ(after[i]->GetName(), before[i]->GetName());
        EXPECT_EQ(after[i]->Cost, before[i]->Cost);
    }
    // The loaded count of tries equals the profile's own total, so opening the shop would keep
    // this stock and not replace it.
    EXPECT_FALSE(store.NeedsRefresh());
}

}  // namespace
}  // namespace metatest
