// Item names by band and index, and the texts and picture paths of the item views.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HeroFixture.h"
#include "engine/core/Log.h"
#include "game/hero/items/ItemBonus.h"

namespace herotest {
namespace {

using game::Item;
using game::ItemsNameFactory;
using B = game::ItemBonusType;
using C = game::ItemCategory;
using R = game::ItemRarity;

// Builds a bare item with a fixed seed; despite the function's name, its name stays empty until a
// test sets or draws one. The default type Generic suits armor and trinkets, but a weapon needs a
// real type before a name list can be chosen for it.
std::unique_ptr<Item> Named(C category, int level, game::ItemType type = game::ItemType::Generic) {
    auto item = std::make_unique<Item>(1);
    item->ItemCategory = category;
    item->ItemLevel = level;
    item->ItemType = type;
    return item;
}

}  // namespace

// Levels up to 3 use the low band, 4 and 5 the middle one, and 6 upwards the high one. Addresses
// are compared, so the call has to return the holder's own list and not an equal copy.
TEST_F(HeroTest, NamesComeFromTheBandOfTheItemLevel) {
    const auto& chests = ItemsNameFactory::chestNames;
    EXPECT_GE(chests.namesLow.size(), 12u);
    EXPECT_EQ(&chests.GetListBasedOnItemLevel(*Named(C::Chest, 3)), &chests.namesLow);
    EXPECT_EQ(&chests.GetListBasedOnItemLevel(*Named(C::Chest, 4)), &chests.namesMid);
    EXPECT_EQ(&chests.GetListBasedOnItemLevel(*Named(C::Chest, 5)), &chests.namesMid);
    EXPECT_EQ(&chests.GetListBasedOnItemLevel(*Named(C::Chest, 6)), &chests.namesHigh);
    EXPECT_EQ(&ItemsNameFactory::GetHolder(*Named(C::Weapon, 1, game::ItemType::Scythe)),
              &ItemsNameFactory::scytheNames);
    // A weapon without a kind and a cape have no name list; both must throw instead of falling
    // back to some other list.
    EXPECT_THROW(ItemsNameFactory::GetHolder(*Named(C::Weapon, 1)), game::ItemNameError);
    EXPECT_THROW(ItemsNameFactory::GetHolder(*Named(C::Cape, 1)), game::ItemNameError);

    // Every one of the 36 columns of the packaged table has a dozen names or more.
    for (auto* holder :
         {&ItemsNameFactory::swordNames, &ItemsNameFactory::axeNames, &ItemsNameFactory::scytheNames,
          &ItemsNameFactory::daggerNames, &ItemsNameFactory::chestNames, &ItemsNameFactory::glovesNames,
          &ItemsNameFactory::bootsNames, &ItemsNameFactory::legsNames, &ItemsNameFactory::helmetNames,
          &ItemsNameFactory::shieldNames, &ItemsNameFactory::ringNames, &ItemsNameFactory::amuletNames}) {
        EXPECT_GE(holder->namesLow.size(), 12u);
        EXPECT_GE(holder->namesMid.size(), 12u);
        EXPECT_GE(holder->namesHigh.size(), 12u);
    }
}

// Restoring by index also marks the name as in use, so that later draws avoid it. Level 4 makes
// index 2 refer to the middle band.
TEST_F(HeroTest, ANameIsRestoredByItsIndexOrDrawnAgain) {
    auto item = Named(C::Boots, 4);
    item->SetIndexNameFile(2);
    ItemsNameFactory::LoadNameForItem(*item);
    EXPECT_EQ(item->name, ItemsNameFactory::bootsNames.namesMid[2]);
    EXPECT_TRUE(ItemsNameFactory::namesCurrentlyInUse.contains(item->name));

    engine::LogCapture log;
    // Far beyond the end of the band, so the load has to report once and draw a new name. The
    // index must be replaced along with it, or the next save would store 500 again.
    item->SetIndexNameFile(500);
    ItemsNameFactory::LoadNameForItem(*item);
    EXPECT_EQ(log.Count("Failed to load name for item. Genereating a new one instead"), 1);
    const auto& band = ItemsNameFactory::bootsNames.namesMid;
    ASSERT_LT(item->IndexNameFile, static_cast<int>(band.size()));
    EXPECT_EQ(band[static_cast<std::size_t>(item->IndexNameFile)], item->name);
}

// Starts from emptied name lists, so the four ring names are the whole choice. The empty name is
// refused, which keeps the size at 4 and the indices without gaps.
TEST_F(HeroTest, NewNamesAvoidNamesInUse) {
    ItemsNameFactory::ResetForTests();
    for (const char* name : {"A", "B", "C", "D"}) ItemsNameFactory::ringNames.AddLow(name);
    ItemsNameFactory::ringNames.AddLow("");
    EXPECT_EQ(ItemsNameFactory::ringNames.namesLow.size(), 4u);
    for (const char* name : {"A", "B", "D"}) ItemsNameFactory::AddNameToNamesInUse(name);
    auto ring = Named(C::Ring, 1);
    ItemsNameFactory::GenerateNewNameForItem(*ring);
    // 20 draws from four names nearly always find the free one.
    EXPECT_EQ(ring->name, "C");
    // A, B, C and D have the indices 0 to 3 in the order in which they were added, so C is stored
    // as 2.
    EXPECT_EQ(ring->IndexNameFile, 2);
    // All in use now: the last of 20 draws is taken anyway.
    auto second = Named(C::Ring, 1);
    ItemsNameFactory::GenerateNewNameForItem(*second);
    // An index of -1 means that the name is not in the list. With all four taken, the item must
    // still get one of them and not an empty or made-up name.
    EXPECT_NE(ItemsNameFactory::GetFileIndexForName(*second, second->name), -1);

    engine::LogCapture log;
    auto amulet = Named(C::Amulet, 1);
    // The amulet list was emptied by the reset and never refilled. The item then keeps an empty
    // name and index 0, with one report, instead of failing.
    ItemsNameFactory::GenerateNewNameForItem(*amulet);
    EXPECT_EQ(amulet->name, "");
    EXPECT_EQ(amulet->IndexNameFile, 0);
    EXPECT_EQ(log.Count("Failed to find index of string. Will generate new name at next start-up"), 1);
}

TEST_F(HeroTest, CompareTextsShowTheDifference) {
    // The first value is the item's, the second the one it is compared with. Gains are green,
    // losses red, and equal values print nothing.
    EXPECT_EQ(Item::PrintValue(12, 10), "<color=green> (+2)</color>");
    EXPECT_EQ(Item::PrintValue(10, 12), "<color=red> (-2)</color>");
    EXPECT_EQ(Item::PrintValue(10.5f, 8), "<color=green> (+2.5)</color>");
    EXPECT_EQ(Item::PrintValue(7, 7), "");
    EXPECT_EQ(Item::AddSetInidicator("13", true), "<color=#3A7DFF>13</color>");
    EXPECT_EQ(Item::AddSetInidicator("13", false), "13");

    auto sword = Named(C::Weapon, 1, game::ItemType::Sword);
    sword->MinDamage = 2;
    sword->MaxDamage = 4;
    // Damage is compared by the sum of both ends: 2 + 4 against 3 + 5 gives -2 further down. With
    // no other weapon the result is +5 and not +6, so the empty hand counts as 1.
    EXPECT_EQ(sword->GetMinAndMaxDamageString(nullptr, true), "2-4<color=green> (+5)</color>");
    EXPECT_EQ(sword->GetMinAndMaxDamageString(nullptr, false), "2-4");
    auto better = Named(C::Weapon, 1, game::ItemType::Sword);
    better->MinDamage = 3;
    better->MaxDamage = 5;
    EXPECT_EQ(sword->GetMinAndMaxDamageString(better.get(), true), "2-4<color=red> (-2)</color>");
}

// A preview count of -1 means no set preview, and the chest then shows its plain 5. With a
// preview, the set part of 3 is added and the sum of 8 takes the set colour.
TEST_F(HeroTest, ArmorTextsCarryTheSetPartInTheSetColour) {
    const game::ItemPtr chest = game::SetItemsFactory::GetSetItem(101, false);
    // Base 5 at level 5; a preview of two more pieces is level 7 (8): set armor 3.
    EXPECT_EQ(chest->GetArmor(nullptr, false, 2, false), "<color=#3A7DFF>8</color>");
    // With both flags set, the text holds just the difference. Against nothing worn, the full 8
    // counts as the gain, and the set colour wraps around the green.
    EXPECT_EQ(chest->GetArmor(nullptr, true, 2, true), "<color=#3A7DFF><color=green> (+8)</color></color>");
    EXPECT_EQ(chest->GetArmor(nullptr, false, -1, false), "5");
    auto plain = Named(C::Chest, 1);
    plain->Armor = 3;
    EXPECT_EQ(plain->GetArmor(chest.get(), false, -1, false), "3<color=red> (-2)</color>");

    // The item has no name, so its colour tag is empty. The header ends after the armor label and
    // leaves out the value 3, which GetArmor supplies as a separate text.
    const std::string header = plain->GetDescription(35, false, nullptr, false, -1, false);
    EXPECT_EQ(header,
              "<size=35><b><color=#BDBECC></color></b></size> <size=17><color=#BDBECC>Common</color></size>\n"
              "<size=28><b>Armor: </b></size>\n\n");
}

// Bonuses are added with running speed first, yet max HP comes out first, so the order follows the
// kind and not the time of adding. Lines are joined without a trailing break, and no bonuses give
// an empty text.
TEST_F(HeroTest, BonusLinesAreSortedByKindAndShowTheSetPart) {
    auto item = Named(C::Chest, 4);
    item->itemBonuses.push_back(game::ItemBonus::Create(B::RunFaster, *item));
    item->itemBonuses.push_back(game::ItemBonus::Create(B::MaxHP, *item));
    item->itemBonuses.push_back(game::ItemBonus::Create(B::CriticalDamage, *item));
    EXPECT_EQ(item->GetItemBonusString(-1), "+4 max HP\n+0.4x critical hit damage\n+12% running speed");
    EXPECT_EQ(Named(C::Ring, 1)->GetItemBonusString(-1), "");

    const game::ItemPtr helmet = game::SetItemsFactory::GetSetItem(103, false);
    const std::string unworn = helmet->GetItemBonusString(-1);
    EXPECT_EQ(unworn.find("#3A7DFF"), std::string::npos);
    EXPECT_EQ(unworn.substr(0, unworn.find('\n')), "+5 max HP");
    // A preview of two more pieces lifts the first line from 5 to 7. The colour covers the raised
    // number and leaves the words after it plain.
    const std::string preview = helmet->GetItemBonusString(2);
    EXPECT_EQ(preview.substr(0, preview.find('\n')), "<color=#3A7DFF>+7</color> max HP");
}

TEST_F(HeroTest, SpritePathsFollowTheKindOfItem) {
    auto sword = Named(C::Weapon, 1, game::ItemType::Sword);
    sword->PrefabPartName = "Sword 01";
    sword->SetColorPreset({120, 80, 40}, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(sword->GetSpritePath(), "Weapon/Sword 01 120 80 40");
    // Changing the second colour leaves the path as it was: of the three colours, a weapon picture
    // depends on the first one alone.
    sword->SetColorPresetColor2({9, 9, 9});
    EXPECT_EQ(sword->GetSpritePath(), "Weapon/Sword 01 120 80 40");
    auto ring = Named(C::Ring, 1);
    ring->PrefabPartName = "Ring_3";
    EXPECT_EQ(ring->GetSpritePath(), "Rings/Ring_3");
    auto amulet = Named(C::Amulet, 1);
    amulet->PrefabPartName = "Amulet_9";
    EXPECT_EQ(amulet->GetSpritePath(), "Amulets/Amulet_9");
    EXPECT_EQ(game::SetItemsFactory::GetSetItem(103, false)->GetSpritePath(), "SetItems/Monocrat_Helmet");
    EXPECT_EQ(game::SetItemsFactory::GetSetItem(123, true)->GetSpritePath(), "SetItems/TheOndrel_Shield");
    EXPECT_EQ(game::CapeFactory::GetCape(5)->GetSpritePath(), "Cape/CapeOfFullfillment");
    EXPECT_EQ(game::CapeFactory::GetCape(7)->GetSpritePath(), "Cape/ChampionsCape");
    // A cape with an unlisted id gives the bare folder and does not throw.
    game::CapeItem unknown(8);
    unknown.ItemCategory = C::Cape;
    EXPECT_EQ(unknown.GetSpritePath(), "Cape/");
}

TEST_F(HeroTest, SellValuesSoundsAndCategoryNames) {
    Item item(1);
    // An item sells for a fifth of its cost, rounded down: 4 brings 0 and 7 brings 1. The lowest
    // price SetCost gives, 5, therefore still sells for 1.
    for (auto [cost, sell] : {std::pair{0, 0}, {4, 0}, {5, 1}, {7, 1}, {1000, 200}}) {
        item.Cost = cost;
        EXPECT_EQ(item.GetSellValue(), sell) << cost;
    }
    item.ItemLevel = 0;
    EXPECT_TRUE(item.IsStartingGear());
    item.ItemLevel = 1;
    EXPECT_FALSE(item.IsStartingGear());

    struct Sound {
        C category;
        int level, equip, deEquip;
    };
    // Sounds are compared as plain numbers, so reordering the sound list breaks these rows. The
    // equip sound changes with level at 3 for chests and at 5 for legs. Rings, amulets and capes
    // use one sound for both directions.
    for (const Sound& s :
         {Sound{C::Chest, 2, 10, 18}, Sound{C::Chest, 3, 11, 18}, Sound{C::Legs, 4, 10, 18},
          Sound{C::Legs, 5, 11, 18}, Sound{C::Helmet, 1, 13, 18}, Sound{C::Boots, 9, 10, 18},
          Sound{C::Gloves, 9, 10, 18}, Sound{C::Shield, 0, 11, 18}, Sound{C::Weapon, 1, 14, 19},
          Sound{C::Ring, 1, 15, 15}, Sound{C::Amulet, 1, 15, 15}, Sound{C::Cape, 1, 10, 10},
          Sound{C::None, 1, 10, 10}}) {
        item.ItemCategory = s.category;
        item.ItemLevel = s.level;
        EXPECT_EQ(static_cast<int>(item.GetEquipSound()), s.equip)
            << engine::EnumToString(s.category) << s.level;
        EXPECT_EQ(static_cast<int>(item.GetDeEquipSound()), s.deEquip) << engine::EnumToString(s.category);
    }
    item.ItemCategory = C::Shield;
    EXPECT_EQ(item.GetCategoryName(), "Shield");
    item.ItemCategory = C::Cape;
    // Capes have no display name here, though ToString below still prints the category as Cape.
    EXPECT_EQ(item.GetCategoryName(), "");
    item.name = "Iron Heater";
    item.ItemRarity = R::Rare;
    EXPECT_EQ(item.GetName(), "<color=#2FC02C>Iron Heater</color>");
    item.PrefabPartName = "Shield 01";
    EXPECT_EQ(item.ToString(), "1 Iron Heater Shield 01 Cape");
}

}  // namespace herotest
