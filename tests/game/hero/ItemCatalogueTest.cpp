// The fixed catalogues: set pieces, capes, the look catalogue and palettes, and the looks and
// colours they give generated items.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/Log.h"
#include "game/hero/items/ItemBonus.h"

namespace herotest {
namespace {

using game::GraphicalItemsFactory;
using game::ItemPtr;
using game::ItemsColorFactory;
using game::SetItemsFactory;
using B = game::ItemBonusType;
using C = game::ItemCategory;
using L = game::ItemColorFactoryList;
using R = game::ItemRarity;

// Keeps the stored order and any repeats, so comparing the result with a vector pins the order of
// an item's bonuses as well as their kinds.
std::vector<B> KindsOf(const game::Item& item) {
    std::vector<B> kinds;
    for (const auto& bonus : item.itemBonuses) kinds.push_back(bonus->GetItemBonusType());
    return kinds;
}

// Gathers the part names on offer at one level. Weapons go through their own getter, which takes
// only a level. Returning a set drops list order and repeated names, so the cases below compare
// names alone, and an empty set means the level has no look.
std::set<std::string> PartsAt(C category, int level) {
    std::set<std::string> parts;
    if (category == C::Weapon) {
        for (const auto& entry : GraphicalItemsFactory::GetAvailableWeapons(level))
            parts.insert(entry.PrefabString);
    } else {
        for (const auto& entry : GraphicalItemsFactory::GetAvailable(category, level))
            parts.insert(entry.PrefabString);
    }
    return parts;
}

}  // namespace

TEST_F(HeroTest, TheSetCatalogueHoldsTheTwentyFourPieces) {
    // The two lists together hold 18 + 6 = 24 pieces, which matches the seeds 100 to 123 walked
    // below.
    ASSERT_EQ(SetItemsFactory::GetNormalSetItems().size(), 18u);
    ASSERT_EQ(SetItemsFactory::GetTheOndrelSetItems().size(), 6u);
    for (int seed = 100; seed <= 123; ++seed) {
        // The flag has to be true here: with false, a seed of TheOndrel such as 120 gives null,
        // and the assertion below would end the test.
        const ItemPtr piece = SetItemsFactory::GetSetItem(seed, true);
        ASSERT_TRUE(piece) << seed;
        EXPECT_EQ(piece->ItemLevel, 5);
        EXPECT_EQ(piece->ItemRarity, R::Set);
        EXPECT_EQ(piece->ItemType, game::ItemType::Generic);
        EXPECT_EQ(piece->IndexNameFile, 0);
        EXPECT_EQ(piece->itemBonuses.size(), 4u);
        EXPECT_EQ(piece->colorPreset.Color1.a, 255);
    }
    struct Row {
        int seed;
        game::SetType set;
        C category;
        const char* part;
        engine::Color32 c1, c2, c3;
        const char* name;
    };
    // Samples from four sets. Seeds 111, 114 and 123 use the same colour for 2 and 3, so only 103
    // and 119, with three different colours, would reveal those two being swapped.
    const Row rows[] = {
        {103,
         game::SetType::Monocrat,
         C::Helmet,
         "Fantasy 20",
         {161, 161, 94},
         {216, 216, 179},
         {180, 180, 122},
         "Monocrat's Crown"},
        {111,
         game::SetType::Delirium,
         C::Shield,
         "Shield 01_3",
         {130, 130, 130},
         {40, 40, 40},
         {40, 40, 40},
         "Delirium Bulwark"},
        {114,
         game::SetType::Stellar,
         C::Gloves,
         "Fantasy 07",
         {216, 201, 183},
         {215, 234, 234},
         {215, 234, 234},
         "Stellar Gauntlets"},
        {119,
         game::SetType::TheOndrel,
         C::Chest,
         "Fantasy 06",
         {175, 46, 46},
         {192, 0, 0},
         {92, 57, 57},
         "Ondrel's Cuirass"},
        {123,
         game::SetType::TheOndrel,
         C::Shield,
         "Shield 02_2",
         {221, 172, 46},
         {161, 161, 94},
         {161, 161, 94},
         "Ondrel's Bulwark"},
    };
    for (const Row& row : rows) {
        // Dereferenced without a null check because the loop above has already asserted that each
        // seed from 100 to 123 resolves.
        const ItemPtr piece = SetItemsFactory::GetSetItem(row.seed, true);
        EXPECT_EQ(piece->SetType, row.set) << row.seed;
        EXPECT_EQ(piece->ItemCategory, row.category) << row.seed;
        EXPECT_EQ(piece->PrefabPartName, row.part) << row.seed;
        EXPECT_EQ(piece->colorPreset, game::ColorPresets(row.c1, row.c2, row.c3)) << row.seed;
        EXPECT_EQ(piece->name, row.name) << row.seed;
    }
    // The order counts in these comparisons. Seeds 101, 107 and 119 share their first, second and
    // fourth kinds and differ only in the third: RageToXP, RangedDodgeChance and MeleeDodgeChance.
    EXPECT_EQ(KindsOf(*SetItemsFactory::GetSetItem(101, false)),
              (std::vector<B>{B::MaxHP, B::IncreasedRareChance, B::RageToXP, B::ExtraRageChance}));
    EXPECT_EQ(KindsOf(*SetItemsFactory::GetSetItem(107, false)),
              (std::vector<B>{B::MaxHP, B::IncreasedRareChance, B::RangedDodgeChance, B::ExtraRageChance}));
    EXPECT_EQ(KindsOf(*SetItemsFactory::GetSetItem(119, true)),
              (std::vector<B>{B::MaxHP, B::IncreasedRareChance, B::MeleeDodgeChance, B::ExtraRageChance}));
    // The same four kinds, in the same order, as the fixed Shield pool that ItemBonusTest checks.
    EXPECT_EQ(KindsOf(*SetItemsFactory::GetSetItem(105, false)),
              (std::vector<B>{B::MaxHP, B::CriticalDamage, B::CriticalChance, B::RageToXP}));
    // Priced from row 7 before the bonuses joined: 320 x 5 = 1600.
    EXPECT_EQ(SetItemsFactory::GetSetItem(101, false)->Cost, 1600);
}

TEST_F(HeroTest, SetPiecesAreFoundBySeed) {
    // Seed 120 exists, but without the flag the lookup answers null, just as it does for an
    // unknown seed. A caller cannot tell the two cases apart from the result.
    EXPECT_EQ(SetItemsFactory::GetSetItem(120, false), nullptr);
    const ItemPtr gloves = SetItemsFactory::GetSetItem(120, true);
    ASSERT_TRUE(gloves);
    EXPECT_EQ(gloves->SetType, game::SetType::TheOndrel);
    EXPECT_EQ(gloves->ItemCategory, C::Gloves);
    // Seed 5 belongs to a cape. The set lookup does not reach into the cape catalogue, even with
    // the flag set.
    EXPECT_EQ(SetItemsFactory::GetSetItem(5, true), nullptr);
    // The very catalogue object, not a copy.
    EXPECT_EQ(SetItemsFactory::GetSetItem(100, false), SetItemsFactory::GetNormalSetItems()[0]);
    EXPECT_EQ(SetItemsFactory::GetSetName(game::SetType::Delirium), "Delirium");
    // Having no set, or asking a set for a category it has no piece in, such as a Stellar ring,
    // gives empty text rather than an error. Callers that show the name must expect that.
    EXPECT_EQ(SetItemsFactory::GetSetName(game::SetType::None), "");
    EXPECT_EQ(SetItemsFactory::GetSetPartName(game::SetType::Stellar, C::Ring), "");
}

TEST_F(HeroTest, RandomSetPiecesSkipWhatTheHeroOwns) {
    // The argument seeds the draw. While ownership stays the same, the same number must give the
    // same piece, which the repeated call below confirms by comparing pointers.
    const ItemPtr picked = SetItemsFactory::GetRandomNonOwnedSetItem(4242);
    ASSERT_TRUE(picked);
    EXPECT_EQ(SetItemsFactory::GetRandomNonOwnedSetItem(4242), picked);
    EXPECT_NE(picked->SetType, game::SetType::TheOndrel);

    // Starts at 1 so that exactly one normal piece, index 0, stays unowned. With a single
    // candidate left the expected result no longer depends on how the seed maps to an index.
    for (std::size_t i = 1; i < SetItemsFactory::GetNormalSetItems().size(); ++i) {
        Equipment().AddItem(SetItemsFactory::GetNormalSetItems()[i]);
    }
    EXPECT_EQ(SetItemsFactory::GetRandomNonOwnedSetItem(4242), SetItemsFactory::GetNormalSetItems()[0]);
    // Asking for three with one candidate left returns that one piece. The result is neither
    // padded with nulls nor filled up with repeats, so its size may be smaller than the count
    // asked for.
    EXPECT_EQ(SetItemsFactory::GetRandomSetItems(3),
              std::vector<ItemPtr>{SetItemsFactory::GetNormalSetItems()[0]});
    Equipment().AddItem(SetItemsFactory::GetNormalSetItems()[0]);
    // All 18 normal pieces are owned now, while the six of TheOndrel are not. Null therefore shows
    // two things: an empty candidate list is handled, and the draw never falls back on TheOndrel.
    EXPECT_EQ(SetItemsFactory::GetRandomNonOwnedSetItem(0), nullptr);
    EXPECT_TRUE(SetItemsFactory::GetRandomSetItems(3).empty());
}

TEST_F(HeroTest, TheBlackMarketDrawGivesDifferentPieces) {
    // This draw takes a count but no seed, so the test pins only the number of pieces and that
    // they differ, not which ones come out.
    const auto pieces = SetItemsFactory::GetRandomSetItems(3);
    ASSERT_EQ(pieces.size(), 3u);
    // The set compares pointers. That is enough to tell pieces apart because the catalogue hands
    // out its own objects, so drawing one piece twice would give equal pointers and a size below
    // 3.
    EXPECT_EQ(std::set<ItemPtr>(pieces.begin(), pieces.end()).size(), 3u);
}

TEST_F(HeroTest, TheCapesAreFixedItems) {
    struct Row {
        int seed;
        const char* part;
        int level, armor;
        const char* name;
    };
    for (const Row& row :
         {Row{5, "Base 01", 5, 3, "Cape of Fulfilment"}, Row{6, "Fantasy 00", 6, 5, "Fever Dream Cape"},
          Row{7, "Fantasy 01", 7, 7, "Champion's Cape"}}) {
        const ItemPtr cape = game::CapeFactory::GetCape(row.seed);
        ASSERT_TRUE(cape) << row.seed;
        EXPECT_EQ(cape->ItemCategory, C::Cape);
        EXPECT_EQ(cape->PrefabPartName, row.part);
        EXPECT_EQ(cape->ItemLevel, row.level);
        EXPECT_EQ(cape->Armor, row.armor);
        ASSERT_EQ(cape->itemBonuses.size(), 1u);
        EXPECT_EQ(cape->itemBonuses[0]->GetItemBonusType(), B::MaxHP);
        // The MaxHP table gives one point per level, so the value equals the cape's level: 5 for
        // seed 5, 6 for seed 6 and 7 for seed 7.
        EXPECT_EQ(cape->itemBonuses[0]->GetValue(), static_cast<float>(row.level));
        EXPECT_EQ(cape->GetName(), row.name);  // by seed, no rarity colour
    }
    // An unknown seed gives null from the catalogue. A CapeItem built directly with that seed is
    // still a valid object, but its name is empty because the name is looked up by seed.
    EXPECT_EQ(game::CapeFactory::GetCape(8), nullptr);
    EXPECT_EQ(game::CapeItem(8).GetName(), "");
    EXPECT_EQ(game::CapeFactory::GetCape(7)->colorPreset,
              game::ColorPresets({221, 172, 46}, {175, 46, 46}, {206, 184, 125}));
}

// The Fever cape takes the colours of the ruler the player chose, also when the choice is
// recorded (or loaded) after the capes were built.
TEST_F(HeroTest, TheFeverCapeFollowsTheRulerChoice) {
    // This one pointer is kept through the whole test. The later checks pass only if a choice
    // recolours the existing cape in place; replacing the catalogue entry would leave cape objects
    // already handed out with the old colours.
    const ItemPtr fever = game::CapeFactory::GetCape(6);
    // The look before a ruler is chosen: its own colours and the sprite ending in 4. The sprites
    // ending in 1 and 2 appear below for rulers 1 and 2.
    EXPECT_EQ(fever->colorPreset, game::ColorPresets({79, 90, 79}, {62, 70, 62}, {62, 70, 62}));
    EXPECT_EQ(fever->GetSpritePath(), "Cape/FeverDreamCape4");
    game::Party::Instance().AddInGameChoices(game::InGameChoices::ChooseRuler2);
    EXPECT_EQ(fever->colorPreset, game::ColorPresets({40, 40, 40}, {85, 85, 85}, {85, 85, 85}));
    EXPECT_EQ(fever->GetSpritePath(), "Cape/FeverDreamCape2");
    // Two ruler choices arrive in one load, after ruler 2 was recorded above. The sprite ending in
    // 1 shows that ruler 1 decides, ahead of both others.
    game::Party::Instance().LoadInGameChoices(
        {game::InGameChoices::ChooseRuler1, game::InGameChoices::ChooseRuler3});
    EXPECT_EQ(fever->colorPreset, game::ColorPresets({64, 64, 129}, {100, 100, 159}, {100, 100, 159}));
    EXPECT_EQ(fever->GetSpritePath(), "Cape/FeverDreamCape1");
}

TEST_F(HeroTest, TheLookCatalogueAndPalettesReadBack) {
    // These sizes change with each look added or removed. Init runs again below and must leave
    // them as they are, since the fixture has already called it once for this test.
    EXPECT_EQ(GraphicalItemsFactory::gisWeapons.size(), 32u);
    EXPECT_EQ(GraphicalItemsFactory::gisChests.size(), 17u);
    EXPECT_EQ(GraphicalItemsFactory::gisBoots.size(), 22u);
    EXPECT_EQ(GraphicalItemsFactory::gisGloves.size(), 26u);
    EXPECT_EQ(GraphicalItemsFactory::gisHelmets.size(), 17u);
    EXPECT_EQ(GraphicalItemsFactory::gisLegs.size(), 21u);
    EXPECT_EQ(GraphicalItemsFactory::gisShield.size(), 16u);
    EXPECT_EQ(GraphicalItemsFactory::gisRing.size(), 16u);
    EXPECT_EQ(GraphicalItemsFactory::gisAmulet.size(), 16u);
    // A second set-up appends nothing.
    GraphicalItemsFactory::Init();
    EXPECT_EQ(GraphicalItemsFactory::gisWeapons.size(), 32u);

    // Entries are compared by position, so inserting a look in the middle of a list shifts the
    // ones checked here. The two palettes named for this axe are the ones its colours 1 and 2 come
    // from in the colour test further down.
    EXPECT_EQ(GraphicalItemsFactory::gisWeapons[27],
              game::GraphicalWeaponItemSetup("Axe 00 Undead", game::ItemType::Axe, {4, 5, 6}, L::Leather,
                                             L::HighLevelMetal));
    EXPECT_EQ(GraphicalItemsFactory::gisHelmets[14],
              game::GraphicalItemSetup("Fantasy Set 02 Male", {4, 5}, L::None));
    // Index 16 is the last of the 17 helmets. Its only level is 0, which is why a level-0 helmet
    // in the next test has just one possible look.
    EXPECT_EQ(GraphicalItemsFactory::gisHelmets[16],
              game::GraphicalItemSetup("Undead 04", {0}, L::MidLevelArmorMetal));
    EXPECT_EQ(GraphicalItemsFactory::gisShield[3],
              game::GraphicalItemSetup("Shield 00", {0, 1, 2, 3}, L::None));
    EXPECT_EQ(GraphicalItemsFactory::gisLegs[20], game::GraphicalItemSetup("Undead 01", {0}, L::None));
    EXPECT_EQ(GraphicalItemsFactory::gisAmulet[15], game::GraphicalItemSetup("Amulet_16", {7}, L::None));

    EXPECT_EQ(ItemsColorFactory::LeatherList.size(), 6u);
    EXPECT_EQ(ItemsColorFactory::BleakList.size(), 6u);
    EXPECT_EQ(ItemsColorFactory::FabricList.size(), 12u);
    EXPECT_EQ(ItemsColorFactory::LowLevelMetal.size(), 4u);
    EXPECT_EQ(ItemsColorFactory::HighLevelMetal.size(), 4u);
    EXPECT_EQ(ItemsColorFactory::MidLevelArmorMetal.size(), 10u);
    EXPECT_EQ(ItemsColorFactory::FireMetal.size(), 6u);
    EXPECT_EQ(ItemsColorFactory::RareMetalColors.size(), 7u);
    EXPECT_EQ(ItemsColorFactory::LeatherList[0], engine::Color32(111, 63, 63));
    EXPECT_EQ(ItemsColorFactory::FabricList[11], engine::Color32(104, 64, 85));
    EXPECT_EQ(ItemsColorFactory::MidLevelArmorMetal[8], engine::Color32(216, 201, 183));
    EXPECT_EQ(ItemsColorFactory::RareMetalColors[4], engine::Color32(255, 191, 127));
    // Compares addresses: the function returns a pointer to the shared palette, not a copy. For
    // None the pointer is null, so a caller has to check it before reading.
    EXPECT_EQ(ItemsColorFactory::GetListFromColorFactoryList(L::Bleak), &ItemsColorFactory::BleakList);
    EXPECT_EQ(ItemsColorFactory::GetListFromColorFactoryList(L::None), nullptr);
}

TEST_F(HeroTest, TheLookCataloguePicksByLevel) {
    struct Case {
        C category;
        int level;
        std::set<std::string> parts;
    };
    // A look is offered at the levels it lists. Shield 00 lists 0 to 3 and so appears among the
    // level-3 shields, while the helmet Fantasy Set 02 Male lists 4 and 5 and is missing from the
    // level-3 helmets.
    const Case cases[] = {
        {C::Chest, 0, {"Undead 00"}},
        {C::Helmet, 0, {"Undead 04"}},
        {C::Weapon, 0, {"Dagger 00", "Dagger 01"}},
        {C::Ring, 0, {}},
        {C::Ring, 5, {"Ring_13", "Ring_14"}},
        {C::Amulet, 6, {"Amulet_15"}},
        {C::Helmet, 3, {"Fantasy 10", "Fantasy 11", "Fantasy 14"}},
        {C::Shield, 3, {"Shield 00", "Shield 01", "Shield 01_1", "Shield 01_2", "Shield 01_3"}},
        {C::Weapon,
         7,
         {"Sword 01", "Sword 04 Oriental", "Sword 02 Undead", "Sword 00 Elemental", "Sword 01 Elemental",
          "Sword 02 Elemental", "Sword 03 Elemental", "Sword 05 Elemental", "Axe 02", "Axe 01 Undead"}},
        // Past the catalogue an armour piece has no look; a weapon, which needs a kind, keeps the
        // highest level's.
        {C::Chest, 9, {}},
        {C::Ring, 8, {}},
        {C::Weapon,
         9,
         {"Sword 01", "Sword 04 Oriental", "Sword 02 Undead", "Sword 00 Elemental", "Sword 01 Elemental",
          "Sword 02 Elemental", "Sword 03 Elemental", "Sword 05 Elemental", "Axe 02", "Axe 01 Undead"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartsAt(c.category, c.level), c.parts)
            << engine::EnumToString(c.category) << " " << c.level;
    }
    // Generated items land on those looks; past the catalogue an armour piece has no part name
    // (its colour 1 from the all-zero entry's palette, Leather) while a weapon still gets a kind.
    for (int seed = 1; seed <= 40; ++seed) {
        // Level 9 still has a row in kItemsData, which covers levels 0 to 10. Only the looks have
        // run out, so the item is built normally apart from its part name.
        auto chest = game::ItemsFactory::RebuildItem(9, C::Chest, R::Common, 300000000 + seed, 0);
        EXPECT_EQ(chest->PrefabPartName, "");
        EXPECT_EQ(chest->ItemType, game::ItemType::Generic);
        EXPECT_NE(std::find(ItemsColorFactory::LeatherList.begin(), ItemsColorFactory::LeatherList.end(),
                            chest->colorPreset.Color1),
                  ItemsColorFactory::LeatherList.end());
        auto sword = game::ItemsFactory::RebuildItem(9, C::Weapon, R::Common, 900000100 + seed, 0);
        EXPECT_NE(sword->ItemType, game::ItemType::Generic);
        // Both looks offered at level 0 are daggers, so the kind is certain whichever one the seed
        // picks.
        auto dagger = game::ItemsFactory::RebuildItem(0, C::Weapon, R::Common, 900000000 + seed, 0);
        EXPECT_TRUE(dagger->PrefabPartName == "Dagger 00" || dagger->PrefabPartName == "Dagger 01");
        EXPECT_EQ(dagger->ItemType, game::ItemType::Dagger);
        auto helmet = game::ItemsFactory::RebuildItem(0, C::Helmet, R::Common, 500000000 + seed, 0);
        EXPECT_EQ(helmet->PrefabPartName, "Undead 04");
        // The helmet's single look names MidLevelArmorMetal as its palette, so colour 1 must come
        // from there for each seed.
        EXPECT_NE(std::find(ItemsColorFactory::MidLevelArmorMetal.begin(),
                            ItemsColorFactory::MidLevelArmorMetal.end(), helmet->colorPreset.Color1),
                  ItemsColorFactory::MidLevelArmorMetal.end());
    }
}

TEST_F(HeroTest, ColoursComeFromTheRulesPalettes) {
    // The seed decides which palette entry is drawn, so the checks ask only whether a colour
    // belongs to the expected palette.
    auto in = [](const std::vector<engine::Color32>& palette, engine::Color32 c) {
        return std::find(palette.begin(), palette.end(), c) != palette.end();
    };
    const auto& leather = ItemsColorFactory::LeatherList;
    const auto& high = ItemsColorFactory::HighLevelMetal;
    const auto& fabric = ItemsColorFactory::FabricList;
    const auto& rare = ItemsColorFactory::RareMetalColors;
    for (int seed = 1; seed <= 60; ++seed) {
        // A level-3 epic helmet uses the low-level row, then its look may override colour 1.
        auto helmet = game::ItemsFactory::RebuildItem(3, C::Helmet, R::Epic, 510000000 + seed, 0);
        EXPECT_TRUE(in(leather, helmet->colorPreset.Color2));
        EXPECT_TRUE(in(fabric, helmet->colorPreset.Color3));
        EXPECT_TRUE(in(ItemsColorFactory::MidLevelArmorMetal, helmet->colorPreset.Color1))
            << helmet->PrefabPartName;

        auto epicSword = game::ItemsFactory::RebuildItem(5, C::Weapon, R::Epic, 910000000 + seed, 0);
        // An epic weapon normally draws colours 1 and 2 from the rare metals. These axes bring
        // their own two palettes, which replace both; colour 3 is left alone and stays a fabric
        // colour, as checked after the branches.
        if (epicSword->PrefabPartName == "Axe 00 Undead" || epicSword->PrefabPartName == "Axe 01 Undead") {
            EXPECT_TRUE(in(leather, epicSword->colorPreset.Color1));
            EXPECT_TRUE(in(high, epicSword->colorPreset.Color2));
        } else {
            EXPECT_TRUE(in(rare, epicSword->colorPreset.Color1));
            EXPECT_TRUE(in(rare, epicSword->colorPreset.Color2));
        }
        EXPECT_TRUE(in(fabric, epicSword->colorPreset.Color3));

        // Rings and amulets get no base colours.
        auto ring = game::ItemsFactory::RebuildItem(2, C::Ring, R::Rare, 710000000 + seed, 0);
        // Equality with a default preset also shows that the ring's look added no colour of its
        // own.
        EXPECT_EQ(ring->colorPreset, game::ColorPresets());
    }
    // A ring of level 0 has no look: no part and the default entry's palette 0, Leather.
    auto plain =
        game::ItemsFactory::RebuildItem(0, C::Ring, R::Common, 700000099, game::ItemsFactory::DrawNewName);
    EXPECT_EQ(plain->PrefabPartName, "");
    EXPECT_TRUE(in(leather, plain->colorPreset.Color1));
}

// Colours go to fractions and back by rounding, so every palette byte survives the trip.
TEST_F(HeroTest, PaletteBytesSurviveTheTripThroughFractions) {
    for (const auto* palette : {&ItemsColorFactory::LeatherList, &ItemsColorFactory::BleakList,
                                &ItemsColorFactory::FabricList, &ItemsColorFactory::LowLevelMetal,
                                &ItemsColorFactory::HighLevelMetal, &ItemsColorFactory::MidLevelArmorMetal,
                                &ItemsColorFactory::FireMetal, &ItemsColorFactory::RareMetalColors}) {
        // Rounding matters because a byte turned into a fraction and scaled back can land just
        // below its old value. Cutting off the decimals would then lose one step, and the palette
        // searches in these tests, which need exact matches, would fail.
        for (const engine::Color32& c : *palette) EXPECT_EQ(engine::Color32::FromColor(c.ToColor()), c);
    }
    // The counter is an int on purpose: a uint8_t wraps from 255 to 0, so the condition would stay
    // true and the loop would not end.
    for (int byte = 0; byte <= 255; ++byte) {
        const auto c = static_cast<uint8_t>(byte);
        EXPECT_EQ(engine::Color32::FromColor(engine::Color32(c, c, c).ToColor()).r, c);
    }
    game::Item item(1);
    // The draw returns a colour in fractions, so it is converted back to bytes before being
    // searched for in the palette.
    const engine::Color drawn = ItemsColorFactory::GetRandomColor(item, 0, {L::Leather});
    EXPECT_NE(std::find(ItemsColorFactory::LeatherList.begin(), ItemsColorFactory::LeatherList.end(),
                        engine::Color32::FromColor(drawn)),
              ItemsColorFactory::LeatherList.end());
    // Created before the call so that the message logged by the next line is captured.
    engine::LogCapture log;
    // None has no palette behind it, so there is nothing to draw from. The function then returns
    // the clear colour and logs once instead of failing.
    EXPECT_EQ(ItemsColorFactory::GetRandomColor(item, 1, {L::None}), engine::Color::Clear());
    // The message is counted by its text, so rewording it where it is logged means changing it
    // here too.
    EXPECT_EQ(log.Count("No colors available for item. Somethingis wrong"), 1);
}

}  // namespace herotest
