// Bonus values by level, the bonus pools and counts, saved bonus levels and the set part.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "HeroFixture.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/PersistItem.h"

namespace herotest {
namespace {

using game::Item;
using game::ItemBonus;
using game::ItemsFactory;
using B = game::ItemBonusType;
using C = game::ItemCategory;
using R = game::ItemRarity;

std::unique_ptr<Item> MakeItem(int seed, C category, int level) {
    auto item = std::make_unique<Item>(seed);
    item->ItemCategory = category;
    item->ItemLevel = level;
    return item;
}

}  // namespace

// Every kind gets its value at construction (no base-class 0), 0 outside levels 1 to 10.
TEST_F(HeroTest, BonusValuesComeFromTheKindsTableFromConstructionOn) {
    struct Case {
        B type;
        float level1, level4, level10;
    };
    const Case cases[] = {
        {B::MaxHP, 1, 4, 10},
        {B::MeleeDodgeChance, 1, 4, 10},
        {B::RangedDodgeChance, 1, 4, 10},
        {B::CriticalChance, 0.75f, 3, 7.5f},
        {B::EnemyGoldDropRate, 3, 12, 30},
        {B::RageToXP, 3, 12, 30},
        {B::IncreasedRareChance, 2, 8, 20},
        {B::IncreasedEpicChance, 2, 8, 20},
        {B::ExtraRageChance, 2, 8, 20},
        {B::CriticalDamage, 0.1f, 0.4f, 1.0f},
        {B::ReduceMissedAttack, 5, 20, 50},
        {B::RunFaster, 3, 12, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.type));
        const auto at4 = MakeItem(7, C::Chest, 4);
        auto bonus = game::PersistItem::GetItemBonusFromType(c.type, *at4);
        EXPECT_EQ(bonus->GetItemBonusType(), c.type);
        EXPECT_EQ(bonus->GetItemBonusLevel(), 4);
        EXPECT_EQ(bonus->GetItemSeed(), 7);
        EXPECT_EQ(bonus->GetValue(), c.level4);
        EXPECT_EQ(bonus->GetValueFromBalancing(0), 0.0f);
        EXPECT_EQ(bonus->GetValueFromBalancing(1), c.level1);
        EXPECT_EQ(bonus->GetValueFromBalancing(10), c.level10);
        EXPECT_EQ(bonus->GetValueFromBalancing(11), 0.0f);
    }
    // Single-precision literals: 0.3f, not 0.1f x 3.
    EXPECT_EQ(ItemBonus::TableOf(B::CriticalDamage)[2], 0.3f);
    auto critical = ItemBonus::Create(B::CriticalChance, *MakeItem(1, C::Helmet, 4));
    critical->UpgradeItemBonus();
    EXPECT_EQ(critical->GetValue(), 3.75f);
}

TEST_F(HeroTest, BonusPoolsAreTheCategoriesFixedLists) {
    const std::map<C, std::vector<B>> pools = {
        {C::Chest,
         {B::MaxHP, B::IncreasedRareChance, B::RageToXP, B::MeleeDodgeChance, B::RangedDodgeChance,
          B::ExtraRageChance}},
        {C::Helmet, {B::MaxHP, B::RageToXP, B::CriticalChance, B::IncreasedEpicChance}},
        {C::Legs, {B::MeleeDodgeChance, B::RangedDodgeChance, B::MaxHP, B::EnemyGoldDropRate}},
        {C::Boots, {B::MeleeDodgeChance, B::RangedDodgeChance, B::MaxHP, B::RunFaster}},
        {C::Gloves, {B::CriticalDamage, B::RageToXP, B::EnemyGoldDropRate, B::IncreasedRareChance}},
        {C::Weapon, {B::CriticalDamage, B::CriticalChance, B::RageToXP, B::ReduceMissedAttack}},
        {C::Shield, {B::MaxHP, B::CriticalDamage, B::CriticalChance, B::RageToXP}},
        {C::Ring, {B::RageToXP, B::EnemyGoldDropRate, B::MaxHP, B::IncreasedRareChance}},
        {C::Amulet, {B::MaxHP, B::RageToXP, B::EnemyGoldDropRate, B::IncreasedEpicChance}},
        {C::Cape, {}},
        {C::None, {}},
    };
    for (const auto& [category, pool] : pools) {
        EXPECT_EQ(ItemsFactory::GetBonusPool(category), pool) << engine::EnumToString(category);
        // Rolled bonuses stay inside the pool and, over many seeds, reach all of it.
        if (pool.empty()) continue;
        std::set<B> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            auto item = MakeItem(seed * 7919, category, 5);
            ItemsFactory::AddItemBonus(*item);
            for (const auto& bonus : item->itemBonuses) seen.insert(bonus->GetItemBonusType());
        }
        EXPECT_EQ(seen, std::set<B>(pool.begin(), pool.end())) << engine::EnumToString(category);
    }
}

TEST_F(HeroTest, BonusCountsFollowTheRarityAndTheSpread) {
    game::ItemLevelBalancing row;
    row.MinArmor = 2;
    row.MaxArmor = 4;
    row.NumberOfItemBonusSpread = {1, 2, 2};
    row.MinDamage = {1};
    row.MaxDamage = {2};
    row.BaseCost = 50;
    ItemsFactory::ReplaceItemLevelBalancingForTests({row, row, row});

    struct Case {
        C category;
        R rarity;
        std::set<std::size_t> counts;
    };
    const Case cases[] = {
        {C::Chest, R::Common, {1, 2}}, {C::Chest, R::Rare, {2}},  {C::Chest, R::Epic, {3}},
        {C::Shield, R::Common, {1}},   {C::Shield, R::Epic, {1}}, {C::Ring, R::Epic, {3}},
    };
    for (const Case& c : cases) {
        std::set<std::size_t> counts;
        for (int seed = 1; seed <= 120; ++seed) {
            auto item = MakeItem(seed * 104729, c.category, 2);
            item->ItemRarity = c.rarity;
            ItemsFactory::SetItemBonuses(*item);
            // Repeats are upgraded instead of added, so count bonuses and their extra levels.
            std::size_t rolls = 0;
            for (const auto& bonus : item->itemBonuses) rolls += 1 + (bonus->GetItemBonusLevel() - 2);
            counts.insert(rolls);
        }
        EXPECT_EQ(counts, c.counts) << engine::EnumToString(c.category) << " "
                                    << engine::EnumToString(c.rarity);
    }
}

// A bonus saved at level 3 on a level-5 item comes back at level 3, with the level-3 value.
TEST_F(HeroTest, ASavedBonusLevelIsRestored) {
    game::PersistItem record;
    record.Seed = 301010101;
    record.ItemCategory = C::Chest;
    record.ItemLevel = 5;
    record.Armor = 5;
    record.itembonuses = {{B::RageToXP, 3}, {B::MaxHP, 5}, {B::ExtraRageChance, 7}};
    ASSERT_FALSE(record.Validate().has_value());
    Item item(record.Seed);
    record.LoadItem(item);
    ASSERT_EQ(item.itemBonuses.size(), 3u);
    EXPECT_EQ(item.itemBonuses[0]->GetItemBonusLevel(), 3);
    EXPECT_EQ(item.itemBonuses[0]->GetValue(), 9.0f);
    EXPECT_EQ(item.itemBonuses[1]->GetItemBonusLevel(), 5);
    EXPECT_EQ(item.itemBonuses[1]->GetValue(), 5.0f);
    EXPECT_EQ(item.itemBonuses[2]->GetValue(), 14.0f);
    // Two levels below and two above the item: the price counts -2 and +2, three bonuses.
    EXPECT_EQ(item.GetItemBonusCountForCost(), 3.0f);
    EXPECT_EQ(game::PersistItem(item), record);
}

TEST_F(HeroTest, AnItemRecordRoundTripsWithItsPriceAndName) {
    auto original = ItemsFactory::RebuildItem(6, C::Gloves, R::Rare, 455555555, ItemsFactory::DrawNewName);
    const game::PersistItem record(*original);
    game::ItemSeedController::ResetForTests();
    Item loaded(record.Seed);
    record.LoadItem(loaded);
    EXPECT_EQ(loaded.name, original->name);
    EXPECT_EQ(loaded.Cost, original->Cost);
    EXPECT_EQ(game::PersistItem(loaded), record);
}

// What no item of this build can be made from is told apart from damage: a save leaves the first
// out and refuses the second.
TEST_F(HeroTest, RecordsWithValuesOutsideTheirListsAreReported) {
    game::PersistItem good;
    good.Seed = 1;
    good.ItemCategory = C::Ring;
    ASSERT_FALSE(good.Validate().has_value());
    ASSERT_FALSE(good.UnknownKind().has_value());
    auto unknown = [&](auto change) {
        game::PersistItem record = good;
        change(record);
        return record.UnknownKind().has_value() && !record.Validate().has_value();
    };
    auto with = [&](auto change) {
        game::PersistItem record = good;
        change(record);
        return record.Validate();
    };
    EXPECT_TRUE(unknown([](auto& r) { r.ItemCategory = static_cast<C>(11); }));
    EXPECT_TRUE(unknown([](auto& r) { r.ItemCategory = C::None; }));
    EXPECT_TRUE(unknown([](auto& r) { r.ItemRarity = static_cast<R>(4); }));
    EXPECT_TRUE(unknown([](auto& r) { r.ItemType = static_cast<game::ItemType>(9); }));
    EXPECT_TRUE(unknown([](auto& r) { r.ItemCategory = C::Cape; }));
    EXPECT_TRUE(unknown([](auto& r) { r.ItemCategory = C::Weapon; }));  // a weapon needs its kind
    EXPECT_TRUE(unknown([](auto& r) { r.ItemRarity = R::Set; }));       // no set piece has seed 1
    EXPECT_TRUE(with([](auto& r) { r.ItemLevel = -1; }));
    // A bonus level past the value tables is no reason to refuse the save: it loads at the top level.
    EXPECT_FALSE(with([](auto& r) { r.itembonuses = {{B::MaxHP, 11}}; }));

    // Bonuses of an unknown kind, and second ones of a kind, go; the item stays.
    game::PersistItem bonuses = good;
    bonuses.itembonuses = {{B::MaxHP, 2}, {static_cast<B>(12), 1}, {B::MaxHP, 3}, {B::RunFaster, 1}};
    EXPECT_EQ(bonuses.DropUnknownBonuses().size(), 2u);
    EXPECT_EQ(bonuses.itembonuses, (std::vector<game::PersistItemBonus>{{B::MaxHP, 2}, {B::RunFaster, 1}}));

    // A level past the table loads with the last row's values.
    EXPECT_FALSE(with([](auto& r) { r.ItemLevel = 40; }));

    game::PersistItem tooHigh = good;
    tooHigh.ItemLevel = 5;
    tooHigh.itembonuses = {{B::MaxHP, 11}};
    Item clamped(1);
    tooHigh.LoadItem(clamped);
    ASSERT_EQ(clamped.itemBonuses.size(), 1u);
    EXPECT_EQ(clamped.itemBonuses[0]->GetItemBonusLevel(), game::ItemBonus::kMaxLevel);

    game::PersistItem badKind = good;
    badKind.itembonuses = {{static_cast<B>(12), 1}};
    Item item(1);
    EXPECT_THROW(badKind.LoadItem(item), game::ItemRecordError);
    EXPECT_TRUE(item.itemBonuses.empty());

    EXPECT_FALSE(game::PersistStoreItem().Validate().has_value());  // an empty black-market slot
}

// With three pieces of its set worn, a level-5 RageToXP bonus counts 15 + (21 - 15).
TEST_F(HeroTest, SetPiecesGrowWithThePiecesOfTheirSetWorn) {
    const game::ItemPtr gloves = game::SetItemsFactory::GetSetItem(102, false);
    const game::ItemPtr boots = game::SetItemsFactory::GetSetItem(100, false);
    const game::ItemPtr chest = game::SetItemsFactory::GetSetItem(101, false);
    ASSERT_TRUE(gloves && boots && chest);
    const game::ItemBonus* rage = gloves->FindBonus(B::RageToXP);
    ASSERT_NE(rage, nullptr);
    EXPECT_EQ(rage->GetValue(), 15.0f);
    EXPECT_EQ(gloves->GetBonusValue(B::RageToXP), 15.0f);  // owned, not worn

    for (const auto& piece : {gloves, boots, chest}) Equipment().AddItem(piece);
    Equipment().EquipItem(gloves, game::ItemSlot::Gloves);
    EXPECT_EQ(gloves->GetBonusValue(B::RageToXP), 15.0f);
    Equipment().EquipItem(boots, game::ItemSlot::Boots);
    Equipment().EquipItem(chest, game::ItemSlot::Chest);
    EXPECT_EQ(rage->GetSetValue(gloves.get(), -1), 6.0f);
    EXPECT_EQ(gloves->GetBonusValue(B::RageToXP), 21.0f);
    EXPECT_EQ(rage->GetValueAndSetValue(gloves.get(), 0), 15.0f);
    // A preview past six pieces keeps the level-10 value instead of falling to 0.
    EXPECT_EQ(rage->GetValueAndSetValue(gloves.get(), 6), 30.0f);
    // The stored value never includes the set part.
    EXPECT_EQ(rage->GetValue(), 15.0f);
}

TEST_F(HeroTest, BonusSumsAddTheWornItemsOnly) {
    auto ring1 = std::make_shared<Item>(701);
    ring1->ItemCategory = C::Ring;
    ring1->ItemLevel = 4;
    ring1->itemBonuses.push_back(ItemBonus::Create(B::MaxHP, *ring1));
    auto ring2 = std::make_shared<Item>(702);
    ring2->ItemCategory = C::Ring;
    ring2->ItemLevel = 6;
    ring2->itemBonuses.push_back(ItemBonus::Create(B::MaxHP, *ring2));
    ring2->itemBonuses.push_back(ItemBonus::Create(B::RageToXP, *ring2));
    const game::ItemBonusManager& sums = Hero().itemBonusManager;

    EXPECT_EQ(sums.GetItemBonusValue(B::MaxHP, Hero()), 0.0f);
    Equipment().AddItem(ring1);
    Equipment().AddItem(ring2);
    EXPECT_EQ(sums.GetItemBonusValue(B::MaxHP, Hero()), 0.0f);
    Equipment().EquipItem(ring1, game::ItemSlot::Ring1);
    Equipment().EquipItem(ring2, game::ItemSlot::Ring2);
    EXPECT_EQ(sums.GetItemBonusValue(B::MaxHP, Hero()), 10.0f);
    EXPECT_EQ(sums.GetItemBonusValue(B::RageToXP, Hero()), 18.0f);
    EXPECT_EQ(sums.GetItemBonusValue(B::RunFaster, Hero()), 0.0f);
    Equipment().DeEquipItem(game::ItemSlot::Ring2, nullptr);
    EXPECT_EQ(sums.GetItemBonusValue(B::MaxHP, Hero()), 4.0f);
}

}  // namespace herotest
