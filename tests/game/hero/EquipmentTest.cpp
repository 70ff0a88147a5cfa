// Owning and wearing items: identity against seed, the cape exception, replacing, the two ring
// slots, sums over the worn items and the records the save keeps.
#include <gtest/gtest.h>

#include <memory>

#include "HeroFixture.h"
#include "engine/core/Log.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/PersistItem.h"

namespace herotest {
namespace {

using game::Item;
using game::ItemPtr;
using C = game::ItemCategory;
using S = game::ItemSlot;

// Builds an item by hand instead of through a factory. Rarity and damage keep the defaults of Item
// unless a test sets them, and the default rarity is the one that later counts as Common. The item
// is neither owned nor worn until a test hands it to the equipment.
std::shared_ptr<Item> MakeItem(int seed, C category, int armor = 0, int level = 1) {
    auto item = std::make_shared<Item>(seed);
    item->ItemCategory = category;
    item->Armor = armor;
    item->ItemLevel = level;
    item->PrefabPartName = "Look " + std::to_string(seed);
    return item;
}

}  // namespace

// An empty slot still has its entry in GetEquippedItems, hence eleven entries here, while
// GetAllEquppiedItems and the save data leave empty slots out.
TEST_F(HeroTest, AFreshEquipmentWearsNothing) {
    const auto& equipment = Equipment();
    EXPECT_EQ(equipment.GetEquippedItems().size(), 11u);
    EXPECT_TRUE(equipment.GetAllEquppiedItems().empty());
    EXPECT_EQ(equipment.GetTotalArmorValue(), 0);
    // Without a weapon the damage is 1 to 1, not 0 to 0, unlike the armor, which starts at 0.
    EXPECT_EQ(equipment.GetMinDamage(), 1);
    EXPECT_EQ(equipment.GetMaxDamage(), 1);
    EXPECT_TRUE(equipment.GetEquippedItemsForSaveData().empty());
    // A second set-up keeps the slots.
    auto helmet = MakeItem(5001, C::Helmet);
    Equipment().AddAndEquipItem(helmet, S::Helmet);
    // Init runs on equipment that already wears the helmet, so clearing the slots there would lose
    // worn items.
    Equipment().Init(&Hero());
    EXPECT_EQ(Equipment().GetEquippedItem(S::Helmet), helmet);
}

// Follows two chest pieces through the states an item can have: not owned, owned, worn, replaced,
// taken off and removed. The steps build on each other, so their order matters.
TEST_F(HeroTest, EquipReplaceAndTakeOff) {
    auto first = MakeItem(300000001, C::Chest, 4);
    auto second = MakeItem(300000002, C::Chest, 7);
    engine::LogCapture log;

    // The refusal has three signs, all checked: a false result, one log line naming the seed, and
    // a slot that stays empty.
    EXPECT_FALSE(Equipment().EquipItem(first, S::Chest));  // not owned
    EXPECT_EQ(log.Count("Failed to equip, player does not own: 300000001"), 1);
    EXPECT_FALSE(Equipment().HasItemInSlot(S::Chest));

    Equipment().AddItem(first);
    Equipment().AddItem(second);
    EXPECT_TRUE(Equipment().EquipItem(first, S::Chest));
    // The slot need not be cleared first. The new piece takes the place of the old one, which
    // stays owned and turns up among the items not worn.
    EXPECT_TRUE(Equipment().EquipItem(second, S::Chest));
    EXPECT_EQ(Equipment().GetEquippedItem(S::Chest), second);
    EXPECT_EQ(Equipment().GetAllNonEquippedItems(), std::vector<ItemPtr>{first});
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 2);

    // Taking off only empties the slot; ownership stays. The second argument is the character rig
    // to update, and null means that no viewer is shown here.
    Equipment().DeEquipItem(second.get(), nullptr);
    EXPECT_FALSE(Equipment().HasItemEquippedToSlot(S::Chest));
    EXPECT_TRUE(Equipment().HasItem(second.get()));

    Equipment().EquipItem(second, S::Chest);
    // Removing a worn item must undo both facts at once, since a slot that kept it would hold
    // something the hero no longer owns.
    Equipment().RemoveItem(second, nullptr);
    EXPECT_FALSE(Equipment().HasItemInSlot(S::Chest));
    EXPECT_FALSE(Equipment().HasItem(second->Seed));

    // A null item is logged and dropped without touching the list, so the count stays at 1, the
    // first chest piece.
    Equipment().AddItem(nullptr);
    EXPECT_EQ(log.Count("Can't add item, it's null"), 1);
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 1);
}

// EquipItem skips the ownership check by slot, not by item: the same unowned cape is refused for
// the chest and accepted for the cape slot.
TEST_F(HeroTest, ACapeNeedNotBeOwnedButOnlyInTheCapeSlot) {
    const ItemPtr cape = game::CapeFactory::GetCape(6);
    ASSERT_TRUE(cape);
    EXPECT_FALSE(Equipment().EquipItem(cape, S::Chest));
    EXPECT_TRUE(Equipment().EquipItem(cape, S::Cape));
    EXPECT_EQ(Equipment().GetEquippedItem(S::Cape), cape);
    // Wearing a cape does not add it to the owned items, so only the slot records of a save can
    // bring it back.
    EXPECT_FALSE(Equipment().HasItem(cape.get()));
}

// A ring fits two slots, so the same object could be worn twice and count its bonuses twice; these
// checks keep that from happening.
TEST_F(HeroTest, OneRingObjectIsWornInOneSlotOnly) {
    auto ring = MakeItem(700000001, C::Ring);
    auto other = MakeItem(700000002, C::Ring);
    // The bonus makes double wearing measurable: at item level 1 it is worth 1, so a ring counted
    // in both slots would give 2.
    ring->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::MaxHP, *ring));
    Equipment().AddItem(ring);
    Equipment().AddItem(other);

    EXPECT_TRUE(Equipment().EquipItem(ring, S::Ring1));
    engine::LogCapture log;
    EXPECT_FALSE(Equipment().EquipItem(ring, S::Ring2));
    EXPECT_EQ(log.Count("already worn in Ring1"), 1);
    EXPECT_FALSE(Equipment().HasItemInSlot(S::Ring2));
    // For rings the category is full only when both slots are filled, so one worn ring is not
    // enough.
    EXPECT_FALSE(Equipment().IsItemCategoryFullyEquipped(C::Ring));
    EXPECT_EQ(Hero().itemBonusManager.GetItemBonusValue(game::ItemBonusType::MaxHP, Hero()), 1.0f);
    // The refusal concerns the other slot only; equipping the ring where it already sits succeeds.
    EXPECT_TRUE(Equipment().EquipItem(ring, S::Ring1));  // again in its own slot

    EXPECT_TRUE(Equipment().EquipItem(other, S::Ring2));
    EXPECT_TRUE(Equipment().IsItemCategoryFullyEquipped(C::Ring));
    // Asking by category returns a list, with the ring of Ring1 before that of Ring2.
    const auto rings = Equipment().GetEquippedItem(C::Ring);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0], ring);
    EXPECT_EQ(rings[1], other);

    // Removing the ring leaves nothing worn that is no longer owned.
    Equipment().RemoveItem(ring, nullptr);
    EXPECT_FALSE(Equipment().IsItemEquipped(ring->Seed));
    const auto saved = Equipment().GetEquippedItemsForSaveData();
    // An emptied slot disappears from the save map instead of staying with a placeholder seed, so
    // Ring2 is the only entry.
    EXPECT_EQ(saved, (std::map<S, int>{{S::Ring2, 700000002}}));
}

// Two separate objects share one seed. Overloads taking a pointer tell them apart, while overloads
// taking a number cannot, so callers must choose the one that fits their question.
TEST_F(HeroTest, QueriesByItemCompareObjectsQueriesBySeedCompareSeeds) {
    auto worn = MakeItem(500000077, C::Helmet);
    auto twin = MakeItem(500000077, C::Helmet);
    Equipment().AddItem(worn);
    // A second item with the same seed is not turned away; both objects are owned afterwards.
    Equipment().AddItem(twin);
    Equipment().EquipItem(worn, S::Helmet);
    EXPECT_TRUE(Equipment().HasItem(worn.get()));
    EXPECT_TRUE(Equipment().HasItem(twin.get()));
    EXPECT_TRUE(Equipment().IsItemEquipped(worn.get()));
    EXPECT_FALSE(Equipment().IsItemEquipped(twin.get()));
    EXPECT_TRUE(Equipment().IsItemEquipped(500000077));
    EXPECT_TRUE(Equipment().CheckIfSlotHasItem(S::Helmet, 500000077));
    EXPECT_FALSE(Equipment().CheckIfSlotHasItem(S::Helmet, twin.get()));
    // With two candidates for the seed, the lookup gives the one added first, which here is also
    // the worn one.
    EXPECT_EQ(Equipment().GetItem(500000077), worn);
    EXPECT_EQ(Equipment().GetEquippedItem(500000077), worn);
    EXPECT_TRUE(Equipment().HasItemOfType(C::Helmet, game::ItemRarity::Common));
    EXPECT_FALSE(Equipment().HasItemOfType(C::Helmet, game::ItemRarity::Epic));
}

// Only worn items count toward armor, damage and equipped level. The spare helmet, with armor 9
// and level 6, is there to show up in a sum that wrongly includes owned items.
TEST_F(HeroTest, ArmorDamageAndLevelsAreSummedOverTheWornItems) {
    auto chest = MakeItem(300000005, C::Chest, 6, 3);
    auto legs = MakeItem(600000005, C::Legs, 4, 2);
    auto sword = MakeItem(900000005, C::Weapon, 0, 4);
    sword->MinDamage = 3;
    sword->MaxDamage = 7;
    auto spare = MakeItem(500000005, C::Helmet, 9, 6);
    for (const auto& item : {chest, legs, sword, spare}) Equipment().AddItem(item);
    Equipment().EquipItem(chest, S::Chest);
    Equipment().EquipItem(legs, S::Legs);
    Equipment().EquipItem(sword, S::Weapon);
    // Chest 6, legs 4 and sword 0 make 10; with the spare helmet it would be 19.
    EXPECT_EQ(Equipment().GetTotalArmorValue(), 10);
    // The weapon's range replaces the bare 1 to 1 and is not added to it: 3 to 7, not 4 to 8.
    EXPECT_EQ(Equipment().GetMinDamage(), 3);
    EXPECT_EQ(Equipment().GetMaxDamage(), 7);
    EXPECT_EQ(Equipment().GetTotalEquipLevel(), 9);
    EXPECT_EQ(Equipment().GetItemLevelEquipped(), 9);
    // The worn levels 3, 2 and 4 make 9, and the unworn helmet's 6 brings the owned total to 15.
    EXPECT_EQ(Equipment().GetItemLevelOwned(), 15);
    // Scan order: Amulet, Boots, Chest, Gloves, Helmet, Legs, Ring1, Ring2, Shield, Weapon, Cape.
    EXPECT_EQ(Equipment().GetAllEquppiedItems(), (std::vector<ItemPtr>{chest, legs, sword}));
}

// Every further worn piece of a set lifts each worn piece's armor as if it were one level higher.
TEST_F(HeroTest, SetArmorGrowsWithTheWornPiecesOfTheSet) {
    const ItemPtr boots = game::SetItemsFactory::GetSetItem(100, false);
    const ItemPtr chest = game::SetItemsFactory::GetSetItem(101, false);
    const ItemPtr gloves = game::SetItemsFactory::GetSetItem(102, false);
    const ItemPtr shield = game::SetItemsFactory::GetSetItem(105, false);
    // Row 5 of the fixture: armor 4 to 6, a set piece gets 5; row 7: 6 to 9 gives 7.5, halves to 8.
    EXPECT_EQ(chest->Armor, 5);
    EXPECT_EQ(shield->Armor, 7);  // 5 x 1.5f, truncated
    for (const auto& piece : {boots, chest, gloves, shield}) Equipment().AddItem(piece);

    // GetSetArmor returns only the extra armor above the piece's own value. With -1 it goes by the
    // pieces really worn; a number from 0 up is a preview that many levels above the piece's own.
    EXPECT_EQ(chest->GetSetArmor(-1), 0);  // owned, not worn
    Equipment().EquipItem(chest, S::Chest);
    EXPECT_EQ(chest->GetSetArmor(-1), 0);  // alone: its own armor, minus itself
    Equipment().EquipItem(boots, S::Boots);
    Equipment().EquipItem(gloves, S::Gloves);
    EXPECT_EQ(Equipment().GetNumberOfItemsInSet(game::SetType::Monocrat), 3);
    // Three worn pieces lift the level 5 chest by two, since the first piece adds nothing. Row 7
    // gives 8, so the extra over its own 5 is 3.
    EXPECT_EQ(chest->GetSetArmor(-1), 8 - 5);  // level 7
    // The total includes the set extra, so each of the three pieces counts 8 instead of 5, making
    // 24 rather than 15.
    EXPECT_EQ(Equipment().GetTotalArmorValue(), 3 * 8);
    EXPECT_EQ(chest->GetSetArmor(1), 6 - 5);  // a preview of level 6 (armor 5 to 8, 6.5 halves to 6)

    // Six pieces reach level 10, the last row; a preview further reads the last row too.
    EXPECT_EQ(chest->GetSetArmor(5), 12 - 5);
    engine::LogCapture log;
    // Level 5 plus 9 asks for row 14, which the table lacks. The result stays at the last row's
    // 12, and the miss is logged once.
    EXPECT_EQ(chest->GetSetArmor(9), 12 - 5);
    EXPECT_EQ(log.Count("No itemsdata row for item level 14"), 1);

    // A set piece in the cape slot does not count toward its set.
    Equipment().DeEquipItem(S::Gloves, nullptr);
    Equipment().EquipItem(gloves, S::Cape);
    // Boots and chest remain in their own slots, so the count falls from 3 to 2 although the
    // gloves are still owned.
    EXPECT_EQ(Equipment().GetNumberOfItemsInSet(game::SetType::Monocrat), 2);
    EXPECT_TRUE(Equipment().CheckIfSlotHasSetItem(S::Boots, game::SetType::Monocrat));
}

// A save has two parts that must agree: records of the owned items, and a map from each filled
// slot to the seed of its item. Loading joins them again by seed.
TEST_F(HeroTest, TheSaveRecordsListOwnedItemsAndFilledSlots) {
    auto sword = game::ItemsFactory::RebuildItem(3, C::Weapon, game::ItemRarity::Rare, 933333333,
                                                 game::ItemsFactory::DrawNewName);
    const ItemPtr piece = game::SetItemsFactory::GetSetItem(121, true);
    Equipment().AddItem(sword);
    Equipment().AddItem(piece);
    Equipment().EquipItem(sword, S::Weapon);
    Equipment().EquipItem(piece, S::Helmet);
    Equipment().EquipItem(game::CapeFactory::GetCape(7), S::Cape);

    const auto slots = Equipment().GetEquippedItemsForSaveData();
    // The cape appears here with seed 7 but has no record below, because it was worn without being
    // owned.
    EXPECT_EQ(slots, (std::map<S, int>{{S::Helmet, 121}, {S::Weapon, 933333333}, {S::Cape, 7}}));
    const auto records = Equipment().GetAllItemsForSaveData();
    ASSERT_EQ(records.size(), 2u);
    // Records come in the order the items were added, so the sword is first and the set piece
    // second.
    EXPECT_EQ(records[0], game::PersistItem(*sword));
    EXPECT_EQ(records[1].Seed, 121);
    EXPECT_EQ(records[1].ItemRarity, game::ItemRarity::Set);
    ASSERT_EQ(records[0].itembonuses.size(), sword->itemBonuses.size());
}

TEST_F(HeroTest, ThePvPReportWritesPartAndColoursAsHex) {
    auto helmet = MakeItem(500000123, C::Helmet);
    helmet->PrefabPartName = "Base 01";
    helmet->SetColorPreset({255, 0, 16}, {1, 171, 205}, {111, 63, 63});
    Equipment().AddAndEquipItem(helmet, S::Helmet);
    // Each colour channel becomes two uppercase hex digits with a leading zero where needed: 16
    // turns into 10, 1 into 01, 171 into AB. The part name and the three colours are separated by
    // semicolons.
    EXPECT_EQ(Equipment().GetStringForPvPResult(S::Helmet), "Base 01;FF0010;01ABCD;6F3F3F");
    // An empty slot gives an empty string, without any separators.
    EXPECT_EQ(Equipment().GetStringForPvPResult(S::Chest), "");
}

TEST_F(HeroTest, TakingOffAHelmetGivesTheViewerTheHairBack) {
    Hero().SetCharacterApperance(true, "25", {0.2f, 0.1f, 0.05f, 1}, "Eyes 1", "Nose 1", "Brows 1", "Mouth 1",
                                 {0.9f, 0.7f, 0.6f, 1});
    auto helmet = MakeItem(500000200, C::Helmet);
    Equipment().AddAndEquipItem(helmet, S::Helmet);
    platform::CharacterRig rig;
    game::ExtensionMethods::SetCharacterAppearance(rig, Hero());
    // While the helmet is worn the viewer shows hair part 00 instead of the hero's own 25; the
    // hero's stored style is not changed.
    EXPECT_EQ(rig.PartName(game::SlotCategory::Hair), "00");
    // Passing the rig lets the removal update the viewer at once. The other tests pass null and
    // check only the equipment.
    Equipment().RemoveItem(helmet, &rig);
    EXPECT_EQ(rig.PartName(game::SlotCategory::Hair), "25");
    EXPECT_FALSE(Equipment().HasItem(helmet.get()));
}

}  // namespace herotest
