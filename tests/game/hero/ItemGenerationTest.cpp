// Item generation: pinned items, prices in the stated precision, armor ranges, bonus rolls, and
// rebuilding saved offers exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/PersistItem.h"

namespace herotest {
namespace {

using game::Item;
using game::ItemsFactory;
using C = game::ItemCategory;
using R = game::ItemRarity;
using T = game::ItemType;
using B = game::ItemBonusType;

// A colour as the pinned rows state it, without alpha. ExpectColor derives the alpha from the
// three channels, so a row cannot ask for opaque black: {0, 0, 0} stands for a colour that was not
// set.
struct Rgb {
    int r, g, b;
};
// One expected bonus: its kind and the level it ends up at after all rolls. The level must be 1 or
// more here, because the pinned test reads the value table at level - 1.
struct GoldenBonus {
    B type;
    int level;
};
// The inputs of one RebuildItem call (seed, category, level, rarity) together with the results
// expected from them. The rows are filled by position, so a new field has to go in at the same
// place in each row.
struct Golden {
    int seed;
    C category;
    int level;
    R rarity;
    // Compared with the item's part name as text; an empty string means the item has no look of
    // its own.
    const char* part;
    T type;
    // Armor is 0 in the rows for weapons, rings and amulets, and both damages are 0 in the rows
    // for anything but weapons. Costs are already rounded: 860 to a multiple of 5, 3400 to a
    // multiple of 100.
    int armor, minDamage, maxDamage, cost;
    Rgb color1, color2, color3;
    // Listed in the order in which the item holds them, since the test compares by index. A level
    // may lie above the item's own: the helmet of level 7 carries one bonus at 9, because a
    // repeated kind is upgraded instead of being added twice.
    std::vector<GoldenBonus> bonuses;
};

// Compares all four channels as one vector, so a mismatch prints both colours whole. The sum of
// the expected channels picks the alpha: {93, 93, 93} must come back with 255, while {0, 0, 0}, as
// in the ring and amulet rows, must come back with 0.
void ExpectColor(const engine::Color32& actual, Rgb expected, const char* which) {
    EXPECT_EQ((std::vector<int>{actual.r, actual.g, actual.b, actual.a}),
              (std::vector<int>{expected.r, expected.g, expected.b,
                                expected.r + expected.g + expected.b ? 255 : 0}))
        << which;
}

}  // namespace

// Every stat and look is a seeded draw in a fixed order: any change to the generator, the draw
// order, the catalogues, the palettes or the price rule moves one of these.
TEST_F(HeroTest, GeneratedItemsMatchThePinnedValues) {
    const std::vector<Golden> golden = {
        {900000123,
         C::Weapon,
         2,
         R::Common,
         "Sword 00",
         T::Sword,
         0,
         1,
         3,
         35,
         {93, 93, 93},
         {90, 79, 90},
         {84, 67, 60},
         {}},
        {912345678,
         C::Weapon,
         6,
         R::Rare,
         "Axe 01 Undead",
         T::Axe,
         0,
         4,
         9,
         1200,
         {107, 71, 18},
         {185, 185, 185},
         {81, 73, 102},
         {
             {B::ReduceMissedAttack, 8},
         }},
        {955555555,
         C::Weapon,
         9,
         R::Epic,
         "Sword 02 Elemental",
         T::Sword,
         0,
         7,
         15,
         3400,
         {88, 51, 51},
         {178, 152, 5},
         {81, 73, 102},
         {
             {B::RageToXP, 10},
             {B::CriticalChance, 9},
             {B::ReduceMissedAttack, 10},
         }},
        {300000777,
         C::Chest,
         5,
         R::Epic,
         "Oriental Set 04",
         T::Generic,
         6,
         0,
         0,
         370,
         {30, 30, 30},
         {88, 51, 51},
         {206, 184, 125},
         {
             {B::RangedDodgeChance, 5},
             {B::MaxHP, 5},
             {B::RageToXP, 5},
         }},
        {800004242,
         C::Shield,
         4,
         R::Rare,
         "Shield 01_2",
         T::Generic,
         6,
         0,
         0,
         280,
         {107, 71, 18},
         {90, 79, 90},
         {80, 79, 90},
         {
             {B::CriticalChance, 4},
         }},
        {700000001,
         C::Ring,
         3,
         R::Common,
         "Ring_8",
         T::Generic,
         0,
         0,
         0,
         60,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {
             {B::EnemyGoldDropRate, 3},
         }},
        {500012345,
         C::Helmet,
         7,
         R::Epic,
         "Fantasy 21",
         T::Generic,
         9,
         0,
         0,
         860,
         {56, 56, 56},
         {178, 152, 5},
         {206, 184, 125},
         {
             {B::IncreasedEpicChance, 9},
             {B::MaxHP, 7},
         }},
        {100000321,
         C::Amulet,
         6,
         R::Rare,
         "Amulet_15",
         T::Generic,
         0,
         0,
         0,
         285,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {
             {B::EnemyGoldDropRate, 6},
             {B::RageToXP, 7},
         }},
        {200000999,
         C::Boots,
         1,
         R::Common,
         "Oriental 00",
         T::Generic,
         2,
         0,
         0,
         40,
         {107, 71, 18},
         {111, 63, 63},
         {63, 109, 137},
         {
             {B::MaxHP, 1},
         }},
        {0,
         C::Weapon,
         0,
         R::Common,
         "Dagger 01",
         T::Dagger,
         0,
         1,
         2,
         15,
         {111, 65, 34},
         {106, 92, 70},
         {79, 90, 90},
         {}},
        // Past the look catalogue: no part name, colour 1 from the all-zero entry's Leather.
        {400000555,
         C::Gloves,
         10,
         R::Epic,
         "",
         T::Generic,
         14,
         0,
         0,
         1900,
         {107, 71, 18},
         {131, 95, 16},
         {61, 94, 46},
         {
             {B::IncreasedRareChance, 10},
             {B::EnemyGoldDropRate, 10},
             {B::RageToXP, 10},
             {B::CriticalDamage, 10},
         }},
        {600000111,
         C::Legs,
         4,
         R::Common,
         "Oriental Set 05",
         T::Generic,
         5,
         0,
         0,
         220,
         {111, 63, 63},
         {88, 66, 33},
         {185, 185, 185},
         {
             {B::EnemyGoldDropRate, 4},
             {B::MeleeDodgeChance, 4},
         }},
    };
    // RebuildItem takes the level as given and does not raise it by rarity, so the level in a row
    // is both input and expected output. DrawNewName asks for a fresh name instead of the one
    // stored under an index.
    for (const Golden& g : golden) {
        // Puts the seed into each failure message below, which is the way to tell which row broke.
        SCOPED_TRACE(g.seed);
        auto item =
            ItemsFactory::RebuildItem(g.level, g.category, g.rarity, g.seed, ItemsFactory::DrawNewName);
        EXPECT_EQ(item->Seed, g.seed);
        EXPECT_EQ(item->ItemCategory, g.category);
        EXPECT_EQ(item->ItemLevel, g.level);
        EXPECT_EQ(item->ItemRarity, g.rarity);
        EXPECT_EQ(item->PrefabPartName, g.part);
        EXPECT_EQ(item->ItemType, g.type);
        EXPECT_EQ(item->Armor, g.armor);
        EXPECT_EQ(item->MinDamage, g.minDamage);
        EXPECT_EQ(item->MaxDamage, g.maxDamage);
        EXPECT_EQ(item->Cost, g.cost);
        EXPECT_EQ(item->SetType, game::SetType::None);
        ExpectColor(item->colorPreset.Color1, g.color1, "colour 1");
        ExpectColor(item->colorPreset.Color2, g.color2, "colour 2");
        ExpectColor(item->colorPreset.Color3, g.color3, "colour 3");
        // The sizes have to match before the loop indexes both lists. A mismatch ends the whole
        // test, so the rows after it are not checked in that run.
        ASSERT_EQ(item->itemBonuses.size(), g.bonuses.size());
        for (std::size_t i = 0; i < g.bonuses.size(); ++i) {
            const game::ItemBonus& bonus = *item->itemBonuses[i];
            EXPECT_EQ(bonus.GetItemBonusType(), g.bonuses[i].type) << i;
            EXPECT_EQ(bonus.GetItemBonusLevel(), g.bonuses[i].level) << i;
            // The value tables start at level 1, so level 8 is read from entry 7 and level 10 from
            // entry 9.
            EXPECT_EQ(bonus.GetValue(), game::ItemBonus::TableOf(g.bonuses[i].type)[g.bonuses[i].level - 1])
                << i;
        }
        // The name is required to exist but is not pinned: new names avoid those already in use,
        // so the result can depend on the items made before.
        EXPECT_FALSE(item->name.empty());
    }
}

// Builds one item twice from equal inputs and compares the results, then probes the shared
// generator after each build to see that the item's seed does not leak into later draws.
TEST_F(HeroTest, TheSameInputsGiveTheSameItemAndLeaveLaterDrawsFree) {
    auto first = ItemsFactory::RebuildItem(5, C::Chest, R::Rare, 333333333, ItemsFactory::DrawNewName);
    // Had the build left the shared generator in a state that follows from the item's seed, this
    // probe would read the same number after both builds. The range of 2^30 values makes an
    // accidental match very unlikely.
    const int afterFirst = engine::Random::Shared().Range(0, 1 << 30);
    // Resetting between the builds means that equality has to come from the inputs and not from
    // seed state carried over from the first one.
    game::ItemSeedController::ResetForTests();
    auto second = ItemsFactory::RebuildItem(5, C::Chest, R::Rare, 333333333, ItemsFactory::DrawNewName);
    const int afterSecond = engine::Random::Shared().Range(0, 1 << 30);
    // Bonuses are held through pointers, so comparing the two lists directly would compare
    // addresses. The saved form compares their content.
    EXPECT_EQ(game::PersistItem(*first).itembonuses, game::PersistItem(*second).itembonuses);
    EXPECT_EQ(first->Armor, second->Armor);
    EXPECT_EQ(first->Cost, second->Cost);
    EXPECT_EQ(first->colorPreset, second->colorPreset);
    EXPECT_EQ(first->PrefabPartName, second->PrefabPartName);
    // Each seeded draw puts the shared generator back on the clock: what follows is not replayed.
    EXPECT_NE(afterFirst, afterSecond);
}

// The first bonus pick of a seed-0 item is seeded like every other, so the item can be rebuilt.
TEST_F(HeroTest, AnItemOfSeedZeroIsRebuiltTheSame) {
    std::vector<game::PersistItem> builds;
    for (int i = 0; i < 6; ++i) {
        game::ItemSeedController::ResetForTests();
        builds.emplace_back(*ItemsFactory::RebuildItem(7, C::Chest, R::Epic, 0, ItemsFactory::DrawNewName));
        // Moves the clock between builds. If seed 0 were taken to mean "no seed", some draws would
        // follow the clock and the six builds would drift apart.
        engine::Clock::Advance(0.013);
    }
    for (const auto& build : builds) {
        EXPECT_EQ(build.itembonuses, builds.front().itembonuses);
        EXPECT_EQ(build.Armor, builds.front().Armor);
        EXPECT_EQ(build.Color1, builds.front().Color1);
    }
}

// A new item gains 3 levels when Epic, 1 when Rare and none when Common, so a request for level 2
// gives 5, 3 and 2. A saved offer already holds the raised level; raising it again on load would
// turn this Epic 5 into an 8.
TEST_F(HeroTest, NewItemsAreRaisedByRaritySavedOffersKeepTheirLevel) {
    EXPECT_EQ(ItemsFactory::CreateNewItem(2, C::Chest, R::Epic)->ItemLevel, 5);
    EXPECT_EQ(ItemsFactory::CreateNewItem(2, C::Chest, R::Rare)->ItemLevel, 3);
    EXPECT_EQ(ItemsFactory::CreateNewItem(2, C::Chest, R::Common)->ItemLevel, 2);
    game::PersistStoreItem record;
    record.Seed = 312345678;
    record.ItemCategory = C::Chest;
    record.ItemLevel = 5;
    record.ItemRarity = R::Epic;
    EXPECT_EQ(ItemsFactory::CreateItemFromSavedItem(record)->ItemLevel, 5);
}

// The shop stores an offer by seed and name index; the first name of a list (index 0) must come
// back after a restart, and so must every stat.
TEST_F(HeroTest, AShopOfferNamedByTheFirstEntryKeepsItsNameAfterARestart) {
    // The last argument is a name index here, not DrawNewName, so 0 means the first entry of the
    // band. Level 3 still belongs to the low band, which is why the name is looked up in namesLow.
    auto offer = ItemsFactory::RebuildItem(3, C::Helmet, R::Common, 512121212, 0);
    const auto& band = game::ItemsNameFactory::helmetNames.namesLow;
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(offer->name, band[0]);
    // The record is all that survives the simulated restart; the rebuilt item below gets its seed,
    // level, rarity and name index from it.
    const game::PersistStoreItem record(*offer);
    EXPECT_EQ(record.IndexFileName, 0);

    // Clearing the seed state and the names in use stands in for a restart. The first offer's name
    // must not count as taken when the record is loaded.
    game::ItemSeedController::ResetForTests();
    game::ItemsNameFactory::namesCurrentlyInUse.clear();
    auto rebuilt = ItemsFactory::CreateItemFromSavedItem(record);
    EXPECT_EQ(rebuilt->name, band[0]);
    EXPECT_EQ(rebuilt->IndexNameFile, 0);
    EXPECT_EQ(rebuilt->Cost, offer->Cost);
    EXPECT_EQ(rebuilt->colorPreset, offer->colorPreset);
    EXPECT_EQ(game::PersistItem(*rebuilt).itembonuses, game::PersistItem(*offer).itembonuses);
}

TEST_F(HeroTest, ANewItemWithNameIndexZeroStillDrawsItsName) {
    // Callers of the new-item entry pass 0 for "no name yet".
    std::set<std::string> names;
    // Index 0 has two meanings depending on the entry: RebuildItem restores the first name,
    // CreateNewItem draws one. If CreateNewItem restored it too, all eight helmets would share a
    // name and the set would hold a single entry.
    for (int i = 0; i < 8; ++i)
        names.insert(ItemsFactory::CreateNewItem(3, C::Helmet, R::Common, 0, 0)->name);
    EXPECT_GT(names.size(), 1u);
}

// Level 10 and Epic is the case in which other kinds collect several bonuses, such as the four on
// the pinned gloves. The check asks for exactly one, so a shield without a bonus fails as well.
TEST_F(HeroTest, AShieldNeverGetsMoreThanOneBonus) {
    for (int seed = 800000000; seed < 800000040; ++seed) {
        auto shield = ItemsFactory::RebuildItem(10, C::Shield, R::Epic, seed, ItemsFactory::DrawNewName);
        EXPECT_EQ(shield->itemBonuses.size(), 1u) << seed;
    }
}

// A bonus starts at the level of its item, so an item of level 0 gets one at level 0. The value
// tables begin at level 1, which leaves no entry for it; its value has to be 0 and not a read
// before the table.
TEST_F(HeroTest, ALevelZeroBonusIsWorthNothingUntilUpgraded) {
    Item item(123);
    item.ItemLevel = 0;
    item.ItemCategory = C::Chest;
    game::ItemsFactory::AddItemBonus(item);
    ASSERT_EQ(item.itemBonuses.size(), 1u);
    EXPECT_EQ(item.itemBonuses[0]->GetItemBonusLevel(), 0);
    EXPECT_EQ(item.itemBonuses[0]->GetValue(), 0.0f);
}

// Once a roll upgrades a bonus, the pick seed stops growing: the same kind keeps being upgraded
// until it reaches level 10, and only then can another kind join.
TEST_F(HeroTest, ARepeatedBonusKindIsUpgradedToTenBeforeAnotherJoins) {
    int found = -1;
    // Looks for the first seed whose second roll hits the kind of the first. Two rolls that leave
    // a single bonus show that the second one was an upgrade. Category and level must equal those
    // of the helmet below, or the seed found might not behave the same there.
    for (int seed = 500000000; seed < 500001000 && found < 0; ++seed) {
        Item probe(seed);
        probe.ItemCategory = C::Helmet;
        probe.ItemLevel = 5;
        ItemsFactory::AddItemBonus(probe);
        ItemsFactory::AddItemBonus(probe);
        if (probe.itemBonuses.size() == 1) found = seed;
    }
    // Without a seed that repeats its kind, the steps below would test nothing, so the test stops
    // here.
    ASSERT_GE(found, 0);
    Item helmet(found);
    helmet.ItemCategory = C::Helmet;
    helmet.ItemLevel = 5;
    ItemsFactory::AddItemBonus(helmet);
    const B kind = helmet.itemBonuses[0]->GetItemBonusType();
    ItemsFactory::AddItemBonus(helmet);
    EXPECT_EQ(helmet.itemBonuses[0]->GetItemBonusLevel(), 6);
    // The first roll gave level 5 and the second 6; these four go through 7, 8 and 9 to 10. The
    // seventh roll finds the kind full and has to add a different one, which starts at the item's
    // level of 5 again.
    for (int i = 0; i < 4; ++i) ItemsFactory::AddItemBonus(helmet);
    ASSERT_EQ(helmet.itemBonuses.size(), 1u);
    EXPECT_EQ(helmet.itemBonuses[0]->GetItemBonusLevel(), 10);
    ItemsFactory::AddItemBonus(helmet);
    ASSERT_EQ(helmet.itemBonuses.size(), 2u);
    EXPECT_EQ(helmet.itemBonuses[0]->GetItemBonusType(), kind);
    EXPECT_NE(helmet.itemBonuses[1]->GetItemBonusType(), kind);
    EXPECT_EQ(helmet.itemBonuses[1]->GetItemBonusLevel(), 5);
}

// Draws 300 seeds per case and compares the lowest and highest armor seen with the expected ends.
// Equality on both sides shows that no draw leaves the range and that both ends can be reached.
TEST_F(HeroTest, ArmorIsDrawnFromTheRarityRangeOfTheRow) {
    game::ItemLevelBalancing wide;
    wide.MinArmor = 8;
    wide.MaxArmor = 12;
    game::ItemLevelBalancing narrow;
    narrow.MinArmor = 5;
    narrow.MaxArmor = 7;
    // The position of a row is its item level: wide serves level 0 and narrow level 1.
    ItemsFactory::ReplaceItemLevelBalancingForTests({wide, narrow});

    struct Case {
        int level;
        C category;
        R rarity;
        int low, high;
    };
    // For the row 8 to 12, Common uses the full range, Rare starts at 9 and Epic at 11. Set items
    // do not vary: 10 for the chest, the middle of the row, and 15 for the shield, half as much
    // again. Weapons and rings get 0 whatever the row says.
    const Case cases[] = {
        {0, C::Chest, R::Common, 8, 12}, {0, C::Chest, R::Rare, 9, 12},  {0, C::Chest, R::Epic, 11, 12},
        {0, C::Chest, R::Set, 10, 10},   {0, C::Shield, R::Set, 15, 15}, {1, C::Boots, R::Rare, 5, 7},
        {1, C::Boots, R::Epic, 6, 7},    {1, C::Weapon, R::Epic, 0, 0},  {1, C::Ring, R::Common, 0, 0},
    };
    for (const Case& c : cases) {
        // Both start values lie outside the armor any case expects, so the first draw replaces
        // them.
        int low = 1000, high = -1;
        for (int seed = 1; seed <= 300; ++seed) {
            const int armor = ItemsFactory::GetArmor(c.level, c.category, c.rarity, seed);
            low = std::min(low, armor);
            high = std::max(high, armor);
        }
        EXPECT_EQ(low, c.low) << engine::EnumToString(c.category) << " " << engine::EnumToString(c.rarity);
        EXPECT_EQ(high, c.high) << engine::EnumToString(c.category) << " " << engine::EnumToString(c.rarity);
    }
}

// Products are taken in single precision before truncation, the weapon and armor factors in
// double precision, and the rounding goes to 5 or 100 with halves to even.
TEST_F(HeroTest, PricesFollowTheStatedPrecision) {
    auto row = [](int baseCost, int minArmor, int maxArmor, std::vector<int> minDamage,
                  std::vector<int> maxDamage) {
        game::ItemLevelBalancing r;
        r.BaseCost = baseCost;
        r.MinArmor = minArmor;
        r.MaxArmor = maxArmor;
        r.MinDamage = std::move(minDamage);
        r.MaxDamage = std::move(maxDamage);
        return r;
    };
    // Assembles an item by hand, without any draw, so that each input of the price is known. The
    // level is set before the bonuses are created, because a bonus takes its starting level from
    // the item it is created for.
    auto price = [](C category, R rarity, int level, int armor, int minDamage, int maxDamage,
                    std::vector<int> bonusLevels) {
        Item item(1);
        item.ItemCategory = category;
        item.ItemRarity = rarity;
        item.ItemLevel = level;
        item.Armor = armor;
        item.MinDamage = minDamage;
        item.MaxDamage = maxDamage;
        for (int bonusLevel : bonusLevels) {
            auto bonus = game::ItemBonus::Create(B::MaxHP, item);
            bonus->UpgradeItemBonus(bonusLevel);
            item.itemBonuses.push_back(bonus);
        }
        ItemsFactory::SetCost(item);
        return item.Cost;
    };

    // Eight rows, so that index 7 exists for the shield cases. Row 1 has no armor range, and rows
    // 2 and 7 have no damage lists; the items priced from them must not need what is missing.
    std::vector<game::ItemLevelBalancing> rows(8, row(100, 8, 12, {1, 2}, {3, 4}));
    rows[1] = row(50, 0, 0, {1, 2}, {3, 4});
    rows[2] = row(200, 8, 12, {}, {});
    rows[7] = row(300, 8, 12, {}, {});
    ItemsFactory::ReplaceItemLevelBalancingForTests(rows);

    // The comments at the ends of these lines give amounts before the final rounding: 84 becomes
    // 85, 538 becomes 540, and 1950, halfway between two hundreds, goes to the even one, 2000. The
    // bonus of level 0 still adds to the price of a ring.
    EXPECT_EQ(price(C::Ring, R::Common, 0, 0, 0, 0, {}), 65);
    EXPECT_EQ(price(C::Ring, R::Common, 0, 0, 0, 0, {0}), 85);         // 65 + 19 = 84
    EXPECT_EQ(price(C::Weapon, R::Common, 1, 0, 2, 4, {}), 170);       // 95 + truncate(75.99...)
    EXPECT_EQ(price(C::Chest, R::Epic, 2, 12, 0, 0, {2, 2, 3}), 540);  // 240, 528, 538
    EXPECT_EQ(price(C::Shield, R::Common, 7, 0, 0, 0, {}), 390);       // 300 x 1.3f
    // Row 3 has a base cost of 100 and row 7 one of 300, so a set shield priced by its own level
    // would come out far lower.
    EXPECT_EQ(price(C::Shield, R::Set, 3, 10, 0, 0, {}), 2000);        // row 7 whatever the level; 1950

    struct Rounding {
        int computed, price;
    };
    // Small amounts go to the nearest 5 but never below 5, so 0 and 2 cost 5. 997 becomes 995,
    // while 1049 is already rounded to hundreds and gives 1000. 1050 and 1150 are halves: 10.5
    // goes to 10 and 11.5 to 12.
    for (const Rounding& r :
         {Rounding{0, 5}, Rounding{2, 5}, Rounding{3, 5}, Rounding{997, 995}, Rounding{998, 1000},
          Rounding{1049, 1000}, Rounding{1050, 1000}, Rounding{1051, 1100}, Rounding{1150, 1200}}) {
        // Category None, Common rarity and no bonuses leave the base cost unchanged, so the row
        // feeds the amount straight into the rounding.
        rows[0] = row(r.computed, 0, 0, {}, {});
        ItemsFactory::ReplaceItemLevelBalancingForTests(rows);
        EXPECT_EQ(price(C::None, R::Common, 0, 0, 0, 0, {}), r.price) << r.computed;
    }
}

// The row sets a base cost and nothing else. With no armor range to measure against, the item's 4
// armor must neither raise nor lower the 100.
TEST_F(HeroTest, AnArmorRowWithoutRangeLeavesThePriceAlone) {
    game::ItemLevelBalancing row;
    row.BaseCost = 100;
    ItemsFactory::ReplaceItemLevelBalancingForTests({row});
    Item item(1);
    item.ItemCategory = C::Chest;
    item.Armor = 4;
    ItemsFactory::SetCost(item);
    EXPECT_EQ(item.Cost, 100);
}

TEST_F(HeroTest, ALevelWithoutARowIsReportedAndUsesTheNearestRow) {
    // Opened before the item is made, since the report comes during generation. The count is
    // checked as above 0 and not as exactly 1, so the row may be looked up more than once.
    engine::LogCapture log;
    auto item = ItemsFactory::CreateNewItem(13, C::Chest, R::Common);
    // The missing row does not change the item: it keeps level 13, and only its stats come from
    // the last row.
    EXPECT_EQ(item->ItemLevel, 13);
    EXPECT_GT(log.Count("No itemsdata row for item level 13"), 0);
    const auto& last = ItemsFactory::GetItemLevelBalancing().back();
    EXPECT_GE(item->Armor, last.MinArmor);
    EXPECT_LE(item->Armor, last.MaxArmor);
    EXPECT_TRUE(item->PrefabPartName.empty()) << "no look lists level 13";
}

// The packaged table and names cover every level the game asks for: every category, rarity and
// level from 0 to 10 generates without a reported problem, with a name, and with a look wherever
// the look catalogue lists the level (weapons always: they need a kind).
TEST_F(HeroTest, ThePackagedTablesCoverEveryItemLevel) {
    ItemsFactory::ResetForTests();
    auto table = game::CSVReader::Read("itemsdata");
    ASSERT_TRUE(table.has_value());
    // Capturing starts before the table is loaded, so errors from loading count in the final check
    // together with those from the 297 items built below (9 categories, 3 rarities, 11 levels).
    engine::LogCapture log;
    ItemsFactory::LoadBalancing(*table);
    // Levels 0 to 10 need eleven rows, one for each index.
    ASSERT_GE(ItemsFactory::GetItemLevelBalancing().size(), 11u);
    // Base cost must rise from row to row, while armor and damage may stay level but not fall.
    // Damage is compared as the sum of the last entries of both lists.
    for (std::size_t level = 1; level < ItemsFactory::GetItemLevelBalancing().size(); ++level) {
        const auto& row = ItemsFactory::GetItemLevelBalancing()[level];
        const auto& previous = ItemsFactory::GetItemLevelBalancing()[level - 1];
        EXPECT_GT(row.BaseCost, previous.BaseCost) << level;
        EXPECT_GE(row.MaxArmor, previous.MaxArmor) << level;
        EXPECT_GE(row.MinDamage.back() + row.MaxDamage.back(),
                  previous.MinDamage.back() + previous.MaxDamage.back())
            << level;
    }
    const C categories[] = {C::Chest,  C::Helmet, C::Legs, C::Boots, C::Gloves,
                            C::Weapon, C::Shield, C::Ring, C::Amulet};
    for (C category : categories) {
        for (R rarity : {R::Common, R::Rare, R::Epic}) {
            for (int level = 0; level <= 10; ++level) {
                // CreateItem has to use the level as given. Raised by 3 for Epic, level 10 would
                // ask for row 13 and be reported, and level 5 would already be past the looks.
                auto item = ItemsFactory::CreateItem(level, category, rarity, 0, ItemsFactory::DrawNewName);
                // Two gaps in the looks are accepted: rings and amulets at level 0, and anything
                // but weapons above level 7. The comparison below works both ways, so a look that
                // turns up in a gap fails too.
                const bool trinketOfLevelZero = level == 0 && (category == C::Ring || category == C::Amulet);
                const bool pastTheLooks = level > 7 && category != C::Weapon;
                EXPECT_EQ(item->PrefabPartName.empty(), trinketOfLevelZero || pastTheLooks)
                    << engine::EnumToString(category) << " " << level;
                EXPECT_FALSE(item->name.empty()) << engine::EnumToString(category) << " " << level;
                EXPECT_GE(item->Cost, 5);
                EXPECT_EQ(item->Cost % 5, 0);
            }
        }
    }
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
}

// Compares the weakest chest with a strong one from the packaged table. Both seeds are fixed, so
// the ratios do not vary between runs, and RebuildItem keeps the second at level 10 where
// CreateNewItem would raise it to 13. As no price is below 5, the late chest has to cost at least
// 250.
TEST_F(HeroTest, EarlyItemsAreWeakAndLaterOnesWorthChasing) {
    ItemsFactory::ResetForTests();
    ItemsFactory::LoadBalancing(*game::CSVReader::Read("itemsdata"));
    auto starting = ItemsFactory::RebuildItem(0, C::Chest, R::Common, 2, ItemsFactory::DrawNewName);
    auto late = ItemsFactory::RebuildItem(10, C::Chest, R::Epic, 300000010, ItemsFactory::DrawNewName);
    EXPECT_GE(late->Armor, 5 * starting->Armor);
    EXPECT_GE(late->itemBonuses.size(), 3u);
    EXPECT_GE(late->Cost, 50 * starting->Cost);
}

}  // namespace herotest
