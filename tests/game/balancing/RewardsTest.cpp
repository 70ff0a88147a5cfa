// Rewards and prices: bounty-chest gold, camp choices, brewing, the shop chests and the world's
// advert gold.
#include <algorithm>
#include <set>

#include "engine/core/DateTime.h"
#include "game/common/TextExtensions.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::ChestViewChestType;
using game::GameBalancer;
using game::ItemCategory;
using game::ItemRarity;
using ID = game::LevelUnlockID;

// The location type under which the profile counts opened bounty chests, kept as a number and cast
// where it is used.
constexpr int kBountyChest = 3;

class RewardsTest : public BalancingTest {
protected:
    // An owned (not worn) item of the category and level.
    static void Own(ItemCategory category, int level, ItemRarity rarity = ItemRarity::Common) {
        // The counter is static and runs on across tests, so items made here never share a seed
        // with each other.
        static int nextSeed = 990200000;
        auto item = std::make_shared<game::Item>(++nextSeed);
        item->ItemCategory = category;
        item->ItemLevel = level;
        item->ItemRarity = rarity;
        Hero().equipment.AddItem(item);
    }
    // The set merges equal categories, so its size matches the number of items exactly when no two
    // share one. The items must not be null.
    static std::set<ItemCategory> Categories(const std::vector<game::ItemPtr>& items) {
        std::set<ItemCategory> categories;
        for (const auto& item : items) categories.insert(item->ItemCategory);
        return categories;
    }
};

TEST_F(RewardsTest, BountyChestGoldByTier) {
    struct Case {
        int pick;  // the position drawn among the ten tiers
        int openedBefore;
        int min;
        int max;
    };
    // The ten positions are not spread evenly over the tiers: 2 still gives 40 to 60, 3 starts the
    // next tier, and 9 alone gives 210 to 500. The count of chests opened before decides the fixed
    // ones, so 2 means the third chest and 7 the eighth.
    for (const Case& c : {Case{0, 0, 40, 60}, Case{2, 0, 40, 60}, Case{3, 0, 60, 115}, Case{5, 1, 60, 115},
                          Case{6, 0, 115, 140}, Case{7, 0, 115, 140}, Case{8, 0, 140, 210},
                          Case{9, 0, 210, 500}, Case{9, 3, 210, 500},
                          // The third and the eighth bounty chest of a player are always tier 8.
                          Case{0, 2, 140, 210}, Case{9, 7, 140, 210}}) {
        Profile().GetLevelLocationCount()[static_cast<game::LevelLocationType>(kBountyChest)] =
            c.openedBefore;
        // Finds a seed whose first draw is the wanted position and seeds the shared generator with
        // it, so the tier is chosen without touching the code under test.
        const int32_t seed = SeedSharedWhere([&](engine::Random& r) { return r.Range(0, 10) == c.pick; });
        engine::Random expected(seed);
        // A second generator with the same seed replays the draws, so the draw for the tier must
        // be used up first. That holds for the third and eighth chests too: their tier is fixed,
        // yet the position is still drawn. Leaving that draw out would change the gold.
        expected.Range(0, 10);
        const int gold = GameBalancer::GetGoldForBountyChest();
        // The upper bound of Range is exclusive, hence the added 1 to make the tier's maximum
        // reachable.
        EXPECT_EQ(gold, expected.Range(c.min, c.max + 1))
            << "pick " << c.pick << " opened " << c.openedBefore;
        EXPECT_GE(gold, c.min);
        EXPECT_LE(gold, c.max);
    }
}

TEST_F(RewardsTest, BountyChestUpgradesAddTheirPercentTruncated) {
    Buy(ID::UpgradeBountyChest1, 30.0f);
    Buy(ID::UpgradeBountyChest5, 20.0f);
    // The seed must give a position in the lowest tier and then 45 gold from 40 to 60.
    SeedSharedWhere([](engine::Random& r) { return r.Range(0, 10) <= 2 && r.Range(40, 61) == 45; });
    // The percentages are added before they apply: 30 and 20 make 50, and 45 times 1.5 is 67.5,
    // cut to 67. Applying them one after the other would give 70.
    EXPECT_EQ(GameBalancer::GetGoldForBountyChest(), 67);
}

TEST_F(RewardsTest, CampChoicesAddTheirUnlocks) {
    EXPECT_EQ(GameBalancer::GetChooseHealAtLevelUp(), 3);
    EXPECT_EQ(GameBalancer::GetChooseXPAtLevelUp(), 5);
    EXPECT_EQ(GameBalancer::GetChooseGoldAtLevelUp(), 15);
    Buy(ID::UpgradeCampEat1, 2.5f);
    Buy(ID::UpgradeCampEat8, 1.0f);
    Buy(ID::CampsGiveMoreXP2, 4.0f);
    Buy(ID::UpgradeMoneyFromCamp1, 5.0f);
    Buy(ID::UpgradeMoneyFromCamp6, 10.9f);
    // The starting values of 3, 5 and 15 grow by the sum of the unlocks, and the fraction is
    // dropped: 3 + 2.5 + 1 is 6.5 and gives 6, while 15 + 5 + 10.9 is 30.9 and gives 30.
    EXPECT_EQ(GameBalancer::GetChooseHealAtLevelUp(), 6);
    EXPECT_EQ(GameBalancer::GetChooseXPAtLevelUp(), 9);
    EXPECT_EQ(GameBalancer::GetChooseGoldAtLevelUp(), 30);
}

TEST(RewardsTableTest, BrewingTimesAndSlotPrices) {
    struct Time {
        int type;
        double minutes;
    };
    // The times do not rise steadily with the type number: type 1 takes no time at all, and type 8
    // is back at 1 minute after the 100 of types 6 and 7.
    for (const Time& c : {Time{0, 1}, Time{1, 0}, Time{2, 6}, Time{3, 14}, Time{4, 20}, Time{5, 30},
                          Time{6, 100}, Time{7, 100}, Time{8, 1}}) {
        EXPECT_EQ(GameBalancer::GetPotionCraftingTime(static_cast<game::PotionType>(c.type)), c.minutes)
            << c.type;
    }
    struct Slot {
        int unlocked;
        int rubies;
    };
    // The argument is the number of slots already unlocked. A cost of 0 appears at both ends, up
    // to 1 and again at 12 right after the 300 at 11, so a caller cannot read 0 as a sign that few
    // slots are open.
    for (const Slot& c : {Slot{-1, 0}, Slot{0, 0}, Slot{1, 0}, Slot{2, 5}, Slot{6, 25}, Slot{7, 50},
                          Slot{8, 125}, Slot{10, 250}, Slot{11, 300}, Slot{12, 0}}) {
        EXPECT_EQ(GameBalancer::GetPotionBrewingSlotCost(c.unlocked), c.rubies) << c.unlocked;
    }
}

TEST(RewardsTableTest, WorldAdvertGoldByHeroLevel) {
    struct Case {
        int level;
        int gold;
    };
    // A step begins at its own level: 4 still gives 100 and 5 gives 150. From level 50 on the gold
    // stays at 900.
    for (const Case& c : {Case{1, 100}, Case{4, 100}, Case{5, 150}, Case{9, 150}, Case{10, 200},
                          Case{20, 350}, Case{25, 450}, Case{30, 500}, Case{35, 600}, Case{40, 700},
                          Case{45, 800}, Case{49, 800}, Case{50, 900}, Case{60, 900}}) {
        EXPECT_EQ(GameBalancer::GetGoldForWorldInteractableAd(c.level), c.gold) << c.level;
    }
}

TEST_F(RewardsTest, ShopChestPricesAndNames) {
    struct Case {
        ChestViewChestType type;
        int rubies;
        const char* english;
    };
    for (const Case& c :
         {Case{ChestViewChestType::Common, 150, "Common"}, Case{ChestViewChestType::Rare, 300, "Rare"},
          Case{ChestViewChestType::Epic, 800, "Epic"}, Case{ChestViewChestType::Set, 1500, "Set"}}) {
        EXPECT_EQ(GameBalancer::GetChestViewChestTypeCost(c.type), c.rubies);
        // The name is coloured by casting the chest type to an item rarity, so both enums must
        // keep the same numbers for these four values.
        EXPECT_EQ(
            GameBalancer::GetChestViewChestTypeName(c.type),
            game::ExtensionMethods::ItemRarityToColorString(static_cast<ItemRarity>(c.type), c.english));
    }
    // 4 is none of the four chest types. It gets a price of its own, 1000, instead of an error or
    // a free chest.
    EXPECT_EQ(GameBalancer::GetChestViewChestTypeCost(static_cast<ChestViewChestType>(4)), 1000);
    EXPECT_EQ(GameBalancer::GetChestViewChestTypeName(static_cast<ChestViewChestType>(4)), "");
}

TEST_F(RewardsTest, ChestSeedsFromTheCreationDateAndTheOpenedCount) {
    struct Case {
        int64_t createdTicks;
        ChestViewChestType type;
        int opened;
        std::vector<int32_t> seeds;
    };
    // The expected seeds fit this sum: the hash of the creation date, 1000 for each chest of the
    // type opened, the type's number, and 100, 200 or 300 for the item's place. For the rare chest
    // that is 371366375 + 3000 + 1 + 100 = 371369476. For the epic one 2147483600 + 2 + 100 goes
    // past 2147483647 and wraps to -2147483594.
    const Case cases[] = {
        // 2024-03-01 12:00: hash 371366375.
        {engine::DateTime(2024, 3, 1, 12, 0, 0).Ticks(),
         ChestViewChestType::Rare,
         3,
         {371369476, 371369576, 371369676}},
        {engine::DateTime(2024, 3, 1, 12, 0, 0).Ticks(),
         ChestViewChestType::Common,
         0,
         {371366475, 371366575, 371366675}},
        // A hash of 2147483600 wraps past the largest whole number.
        {638385249178615760, ChestViewChestType::Epic, 0, {-2147483594, -2147483494, -2147483394}},
    };
    for (const Case& c : cases) {
        // Opened counts are added to, not set, so the profile has to be cleared before each case.
        Profile().ResetForTests();
        Profile().LocalCreateDate = engine::DateTime(c.createdTicks, engine::DateTimeKind::Local);
        Profile().AddTimesOpenedChest(c.type, c.opened);
        EXPECT_EQ(GameBalancer::GetChestViewChestSeeds(c.type), c.seeds) << c.type;
    }
}

TEST_F(RewardsTest, ChestCategoriesComeOnlyFromOpenSlotsAndNeverTheExcludedOnes) {
    // Gathers the categories over 400 seeds, enough draws for the result to be compared with the
    // full set of possible categories and not just checked for forbidden ones.
    const auto seen = [](const std::vector<ItemCategory>& exclude) {
        std::set<ItemCategory> categories;
        for (int seed = 1; seed <= 400; ++seed) {
            categories.insert(GameBalancer::GetItemCategoryForChestInChestView(seed, exclude));
        }
        return categories;
    };
    // These five are open without any unlock.
    const std::set<ItemCategory> basic{ItemCategory::Boots, ItemCategory::Chest, ItemCategory::Gloves,
                                       ItemCategory::Legs, ItemCategory::Weapon};
    EXPECT_EQ(seen({}), basic);
    EXPECT_EQ(seen({ItemCategory::Boots, ItemCategory::Weapon}),
              (std::set<ItemCategory>{ItemCategory::Chest, ItemCategory::Gloves, ItemCategory::Legs}));
    // Buying the second ring slot alone is enough to let rings in, as no other ring unlock is
    // bought here.
    Buy(ID::RingSlot2);
    Buy(ID::AmuletSlot1);
    Buy(ID::UnlockShield);
    Buy(ID::UnlockHelmet);
    std::set<ItemCategory> all = basic;
    all.insert({ItemCategory::Ring, ItemCategory::Amulet, ItemCategory::Shield, ItemCategory::Helmet});
    EXPECT_EQ(seen({}), all);
    // The same seed and list give the same category.
    EXPECT_EQ(GameBalancer::GetItemCategoryForChestInChestView(77, {}),
              GameBalancer::GetItemCategoryForChestInChestView(77, {}));
}

TEST_F(RewardsTest, ChestItemLevelFollowsTheBestOwnedItem) {
    struct Case {
        int owned;  // level of the best owned gloves; 0 for none
        ItemRarity rarity;
        int draw;  // the 50 percent roll of a common item: below 50 keeps the level
        int level;
    };
    // The level is one above the best owned item but at least 3, so 0 and 2 both give 3 and 5
    // gives 6. From 7 on it is not raised any more: 7 stays 7 and 10 stays 10. A common item rises
    // only when its roll is 50 or more, as the draws of 10 and 60 show for level 5.
    for (const Case& c :
         {Case{0, ItemRarity::Rare, 0, 3}, Case{2, ItemRarity::Epic, 0, 3}, Case{5, ItemRarity::Rare, 0, 6},
          Case{6, ItemRarity::Epic, 0, 7}, Case{7, ItemRarity::Rare, 0, 7}, Case{10, ItemRarity::Rare, 0, 10},
          Case{5, ItemRarity::Common, 10, 5}, Case{5, ItemRarity::Common, 60, 6},
          Case{7, ItemRarity::Common, 10, 7}, Case{7, ItemRarity::Common, 60, 7}}) {
        Profile().ResetForTests();
        Profile().Init();
        if (c.owned > 0) {
            // The weaker pair goes in first, so taking the first match instead of the best one
            // would give a lower level.
            Own(ItemCategory::Gloves, c.owned - 1);
            Own(ItemCategory::Gloves, c.owned);
        }
        // Boots of level 9 must not count for gloves. If they did, the cases with lower gloves
        // would give 9.
        Own(ItemCategory::Boots, 9);
        // Fixes the next draw from the shared generator, so nothing that draws may come between
        // this line and the call.
        SeedNextDraw(0, 99, c.draw);
        EXPECT_EQ(GameBalancer::GetItemLevelForChestInChestView(ItemCategory::Gloves, c.rarity), c.level)
            << "owned " << c.owned << " " << c.rarity << " draw " << c.draw;
    }
}

TEST_F(RewardsTest, ARareChestHoldsTwoRareItemsOfDifferentCategoriesAtTheRightLevels) {
    Own(ItemCategory::Boots, 5);
    for (int opened = 0; opened < 8; ++opened) {
        // Adding 0 in the first round and 1 in the later ones makes the profile's count equal to
        // opened. A new count means new seeds, so eight different chests are checked.
        Profile().AddTimesOpenedChest(ChestViewChestType::Rare, opened == 0 ? 0 : 1);
        const auto items = GameBalancer::GetItemForChestViewChest(ChestViewChestType::Rare);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(Categories(items).size(), 2u) << "opened " << opened;
        for (const auto& item : items) {
            EXPECT_EQ(item->ItemRarity, ItemRarity::Rare);
            // The hero's best boots are level 5; of other kinds he owns only starting gear.
            EXPECT_EQ(item->ItemLevel, item->ItemCategory == ItemCategory::Boots ? 6 : 3)
                << item->ItemCategory;
        }
    }
}

TEST_F(RewardsTest, ChestContentsByType) {
    struct Case {
        ChestViewChestType type;
        std::vector<ItemRarity> rarities;
    };
    // The order of the rarities is fixed as well as their number: the best item of the epic and
    // set chests comes first or among the first, and the check goes by position.
    for (const Case& c :
         {Case{ChestViewChestType::Common, {ItemRarity::Common, ItemRarity::Common}},
          Case{ChestViewChestType::Epic, {ItemRarity::Epic, ItemRarity::Epic, ItemRarity::Rare}},
          Case{ChestViewChestType::Set, {ItemRarity::Set, ItemRarity::Epic, ItemRarity::Epic}}}) {
        for (int opened = 0; opened < 5; ++opened) {
            const auto items = GameBalancer::GetItemForChestViewChest(c.type);
            ASSERT_EQ(items.size(), c.rarities.size()) << c.type;
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i]->ItemRarity, c.rarities[i]) << c.type << " item " << i;
            }
            EXPECT_EQ(Categories(items).size(), items.size()) << c.type << ": no two items of one category";
            // Opening is counted here by hand, which moves the next round on to other seeds.
            Profile().AddTimesOpenedChest(c.type, 1);
        }
    }
    // An unknown chest type gives no items, so callers must be ready for an empty list.
    EXPECT_TRUE(GameBalancer::GetItemForChestViewChest(static_cast<ChestViewChestType>(4)).empty());
}

TEST_F(RewardsTest, TheSameProfileOpeningTheSameChestDrawsTheSameCategoriesAndSeeds) {
    Profile().LocalCreateDate = engine::DateTime(2023, 11, 5, 8, 30, 0, engine::DateTimeKind::Local);
    // The count is part of the seed, so it is set once and left alone for both openings. Fetching
    // the items does not raise it; otherwise the second chest would differ from the first.
    Profile().AddTimesOpenedChest(ChestViewChestType::Epic, 4);
    const auto first = GameBalancer::GetItemForChestViewChest(ChestViewChestType::Epic);
    // The seed controller keeps state between chests, so it is put back before each repeat to give
    // both openings the same start.
    game::ItemSeedController::ResetForTests();
    const auto second = GameBalancer::GetItemForChestViewChest(ChestViewChestType::Epic);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->ItemCategory, second[i]->ItemCategory);
        EXPECT_EQ(first[i]->Seed, second[i]->Seed);
    }
    // One more opening with the same date and a fresh controller changes the seed, so the next
    // chest is not a copy of the last.
    Profile().AddTimesOpenedChest(ChestViewChestType::Epic, 1);
    game::ItemSeedController::ResetForTests();
    const auto next = GameBalancer::GetItemForChestViewChest(ChestViewChestType::Epic);
    EXPECT_NE(next[0]->Seed, first[0]->Seed);
}

TEST_F(RewardsTest, ASetChestForAHeroWhoOwnsEverySetPieceStillHoldsThreeItems) {
    // With an empty list the hero would own every piece without having any, and the test would
    // show nothing.
    ASSERT_FALSE(game::SetItemsFactory::GetNormalSetItems().empty());
    for (const auto& piece : game::SetItemsFactory::GetNormalSetItems()) Hero().equipment.AddItem(piece);
    // Confirms the starting point: no piece is left to draw, and the factory says so with a null
    // pointer that the chest has to handle.
    ASSERT_EQ(game::SetItemsFactory::GetRandomNonOwnedSetItem(5), nullptr);

    const auto items = GameBalancer::GetItemForChestViewChest(ChestViewChestType::Set);
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        ASSERT_NE(item, nullptr);
        // The place that normally holds a set piece is filled with an epic item, so the chest
        // still gives three.
        EXPECT_EQ(item->ItemRarity, ItemRarity::Epic);
    }
    // The replacement obeys the same rule as the other items and must not repeat a category
    // already in the chest.
    EXPECT_EQ(Categories(items).size(), 3u);
}

}  // namespace
}  // namespace balancingtest
