// The hero: experience and levels, finished levels, tried skills and upgrades, starting gear,
// loading saved items into their slots and the base stats.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/Log.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/PersistItem.h"

namespace herotest {
namespace {

using game::Character;
using game::LocationID;
using game::SkillID;
using S = game::ItemSlot;
using C = game::ItemCategory;

// Lets the tests write locations as plain numbers, as the save lists them, without needing an
// enumerator name for each.
LocationID Location(int id) {
    return static_cast<LocationID>(id);
}
SkillID Skill(int id) {
    return static_cast<SkillID>(id);
}

}  // namespace

// One gain may pass several thresholds, and each level reached is reported by its own event. Each
// row of the gains continues from the totals of the row before, so the rows cannot be reordered.
TEST_F(HeroTest, ExperienceRaisesTheLevelOncePerThresholdPassed) {
    // The row index is the level being left: at level 1 the hero needs 100 in total, at level 2 he
    // needs 250, and at level 4 he needs 900.
    game::GameBalancer::LoadBalancing(game::CSVReader::ReadFromString("LevelReq\n0\n100\n250\n500\n900\n"));
    std::vector<int> events;
    testsupport::HeroAnswers().on.LevelUp = [&](int level) { events.push_back(level); };
    Character& hero = Hero();
    // A fresh hero is at level 0, where the requirement is 0, so without this line the first gain
    // would also report level 1.
    hero.Level = 1;
    struct Gain {
        int amount;
        bool analytics;
        int xp, level;
        std::vector<int> events;
    };
    // In the third row 100 + 500 = 600 passes 250 and 500 but not 900, so levels 3 and 4 are
    // reported. The fourth row reaches level 5 silently, because events are sent only when the
    // analytics flag is set.
    const Gain gains[] = {
        {99, true, 99, 1, {}},       {1, true, 100, 2, {2}},
        {500, true, 600, 4, {3, 4}}, {10000, false, 10600, 5, {}},  // past the curve the level stops
        {10, true, 10610, 5, {}},
    };
    for (const Gain& gain : gains) {
        events.clear();
        hero.AddXP(gain.amount, gain.analytics);
        EXPECT_EQ(hero.XP, gain.xp);
        EXPECT_EQ(hero.Level, gain.level);
        EXPECT_EQ(events, gain.events);
    }
    // The save adds the whole total onto a fresh hero of level 0.
    Character loaded;
    // From level 0 the total of 600 meets 0, 100, 250 and 500, four steps, and stops before 900.
    loaded.AddXP(600, false);
    EXPECT_EQ(loaded.Level, 4);
    // The threshold is inclusive: exactly 250 is enough to leave level 2, 249 is not.
    EXPECT_TRUE(Character::ShouldLevelUp(250, 2));
    EXPECT_FALSE(Character::ShouldLevelUp(249, 2));
    hero.ResetLevel();
    // A reset goes back to level 1, not to the 0 of a freshly made character.
    EXPECT_EQ(hero.Level, 1);
}

// Experience that meets the requirement past the table (only an edited save holds that much) stops
// at the first level past the table instead of climbing forever.
TEST_F(HeroTest, ExperiencePastTheCurveEndsTheClimb) {
    game::GameBalancer::LoadBalancing(game::CSVReader::ReadFromString("LevelReq\n0\n100\n"));
    Character loaded;
    // The amount still fits a 32-bit int. The two rows carry the hero from level 0 to 1 and then
    // to 2, where no row is left to meet.
    loaded.AddXP(1500000000, false);
    EXPECT_EQ(loaded.XP, 1500000000);
    EXPECT_EQ(loaded.Level, 2);
}

TEST_F(HeroTest, OnlyMissionLevelsAreRecordedAsFinished) {
    int finishedGame = 0;
    testsupport::HeroAnswers().on.SendFinishGameStats = [&] { ++finishedGame; };
    Character& hero = Hero();
    // The ids mix kinds that are recorded with kinds that are not (2000 and 3003), and end with
    // two repeats, which must not be recorded again.
    for (int id : {1001, 2000, 3003, 1025, 4025, 5002, 1025, 1001}) hero.AddFisihedMission(Location(id));
    EXPECT_EQ(hero.GetFinishedMissionsForSave(), (std::vector<int>{1001, 1025, 4025, 5002}));
    // Four levels are recorded but only two finish reports are sent, so recording a level does not
    // by itself send one.
    EXPECT_EQ(finishedGame, 2);
    EXPECT_TRUE(hero.HasFinishedMission(Location(4025)));
    EXPECT_FALSE(hero.HasFinishedMission(Location(2000)));
    hero.RemoveFinishedMission(Location(1025));
    // Removing a level that was never recorded changes nothing.
    hero.RemoveFinishedMission(Location(2000));
    EXPECT_EQ(hero.GetFinishedMissionsForSave(), (std::vector<int>{1001, 4025, 5002}));
    // Loading appends to what is there and does not filter repeats, unlike adding a finished
    // level. Loading twice into the same hero would therefore double the list.
    hero.LoadFinishedMissions({1010, 1010});
    EXPECT_EQ(hero.GetFinishedMissionsForSave(), (std::vector<int>{1001, 4025, 5002, 1010, 1010}));
}

// The two loaders differ: tried skills are merged into the existing set, while card upgrades
// replace the existing map.
TEST_F(HeroTest, TriedSkillsAndCardUpgrades) {
    int progress = 0;
    testsupport::HeroAnswers().on.AddTryDifferentSkillsProgress = [&] { ++progress; };
    Character& hero = Hero();
    hero.TryAddSkillData(Skill(12));
    hero.TryAddSkillData(Skill(12));
    hero.TryAddSkillData(Skill(40));
    // Three calls give progress 2, because a skill counts only the first time it is tried.
    EXPECT_EQ(progress, 2);
    EXPECT_TRUE(hero.HasTriedSkill(Skill(40)));
    hero.LoadSkillsTriedData({Skill(7), Skill(12)});
    // Skills 12 and 40 were there already, and of the loaded 7 and 12 only 7 is new, which makes
    // 3.
    EXPECT_EQ(hero.GetSkillsTried().size(), 3u);

    EXPECT_EQ(hero.GetUpgradedSkillsLevel(Skill(12)), 0);
    hero.UpgradeSkill(Skill(12));
    hero.UpgradeSkill(Skill(12));
    EXPECT_EQ(hero.GetUpgradedSkillsLevel(Skill(12)), 2);
    hero.LoadSkillsUpgrades({{Skill(3), 4}});
    // The loaded map holds only skill 3, so the two upgrades of skill 12 are gone. A skill without
    // an entry reads as level 0.
    EXPECT_EQ(hero.GetUpgradedSkillsLevel(Skill(12)), 0);
    EXPECT_EQ(hero.GetAllSkillsUpgrades().size(), 1u);
}

TEST_F(HeroTest, ANewHeroWearsTheStartingGear) {
    Character& hero = Hero();
    hero.SetupNewCharacter();
    EXPECT_EQ(hero.Level, 1);
    const auto weapon = hero.equipment.GetEquippedItem(S::Weapon);
    const auto chest = hero.equipment.GetEquippedItem(S::Chest);
    const auto legs = hero.equipment.GetEquippedItem(S::Legs);
    // The pointers are used from here on, so an empty slot must end the test now rather than crash
    // it.
    ASSERT_TRUE(weapon && chest && legs);
    EXPECT_EQ(weapon->Seed, game::ItemSeedController::StartingWeaponSeed);
    EXPECT_EQ(chest->Seed, game::ItemSeedController::StartingChestSeed);
    EXPECT_EQ(legs->Seed, game::ItemSeedController::StartingLegsSeed);
    for (const auto& item : {weapon, chest, legs}) {
        EXPECT_TRUE(item->IsStartingGear());
        EXPECT_EQ(item->ItemRarity, game::ItemRarity::Common);
        EXPECT_FALSE(item->name.empty());
    }
    EXPECT_EQ(weapon->ItemType, game::ItemType::Dagger);
    EXPECT_EQ(chest->PrefabPartName, "Undead 00");
    EXPECT_EQ(legs->PrefabPartName, "Undead 01");
    // The three worn pieces are also owned, and the hero starts with nothing else.
    EXPECT_EQ(hero.equipment.GetTotalEquipmentCount(), 3);
    EXPECT_EQ(game::Party::Instance().LastTimeBoughtCardOffer, engine::DateTime::MinValue());
}

// Saved items come back with their slots; set pieces and capes are the catalogues' objects; a
// seed nobody owns leaves its slot empty.
TEST_F(HeroTest, SavedItemsAreLoadedIntoTheirSlots) {
    auto sword = game::ItemsFactory::RebuildItem(4, C::Weapon, game::ItemRarity::Rare, 944444444,
                                                 game::ItemsFactory::DrawNewName);
    game::PersistItem swordRecord(*sword);
    game::PersistItem setRecord;
    setRecord.Seed = 101;
    setRecord.ItemRarity = game::ItemRarity::Set;
    setRecord.ItemCategory = C::Ring;  // whatever else the record says, the catalogue decides
    game::PersistItem missingSet;
    // The set catalogue has no piece for seed 99, so this record yields no item. It must be
    // skipped with a log line and not stop the rest of the load.
    missingSet.Seed = 99;
    missingSet.ItemRarity = game::ItemRarity::Set;
    missingSet.ItemCategory = C::Chest;
    // Four cases in one map: a rebuilt item, a catalogue set piece, a seed without a record, and a
    // cape, which needs no record.
    const std::map<S, int> slots = {{S::Weapon, 944444444}, {S::Chest, 101}, {S::Helmet, 555}, {S::Cape, 6}};

    // Forgets the seeds used while the sword was made, so that the later check of its registration
    // speaks for the load alone.
    game::ItemSeedController::ResetForTests();
    engine::LogCapture log;
    Character& hero = Hero();
    hero.LoadItems({swordRecord, setRecord, missingSet}, slots);

    // Only the sword and the set piece are owned. The missing piece was dropped, and the cape is
    // worn without being owned.
    EXPECT_EQ(hero.equipment.GetTotalEquipmentCount(), 2);
    EXPECT_EQ(log.Count("Can't add item, it's null"), 1);
    EXPECT_EQ(
        log.Count("Could not find the item in inventory that is supposed to be equipped at load Helmet"), 1);
    // Shared pointers compare by address, so this demands the catalogue's own object and not an
    // equal copy.
    EXPECT_EQ(hero.equipment.GetEquippedItem(S::Chest), game::SetItemsFactory::GetSetItem(101, false));
    EXPECT_EQ(hero.equipment.GetEquippedItem(S::Cape), game::CapeFactory::GetCape(6));
    EXPECT_FALSE(hero.equipment.HasItemInSlot(S::Helmet));
    const auto loaded = hero.equipment.GetEquippedItem(S::Weapon);
    ASSERT_TRUE(loaded);
    // Writing the loaded sword out again must give the very record it came from, otherwise items
    // would drift with each save and load.
    EXPECT_EQ(game::PersistItem(*loaded), swordRecord);
    EXPECT_EQ(loaded->Cost, sword->Cost);
    EXPECT_EQ(loaded->name, sword->name);
    EXPECT_TRUE(game::ItemSeedController::IsRegistered(944444444));
    // The helmet slot is absent, so the seed that found no item is not carried into the next save.
    EXPECT_EQ(hero.equipment.GetEquippedItemsForSaveData(),
              (std::map<S, int>{{S::Weapon, 944444444}, {S::Chest, 101}, {S::Cape, 6}}));
}

TEST_F(HeroTest, BaseStatsAddItemBonusesAndBoughtUnlocks) {
    Character& hero = Hero();
    EXPECT_EQ(hero.GetMaxHPBase(), 10);
    EXPECT_EQ(hero.GetDodgeChanceMeleeBase(), 10.0f);
    EXPECT_EQ(hero.GetDodgeChanceRangedBase(), 10.0f);
    EXPECT_EQ(hero.GetCriticalHitChanceBase(), 10.0f);
    EXPECT_EQ(hero.GetCriticalHitDamageModifer(), 2.0f);

    // A 2.9 unlock and a 1.5 bonus add 2 and 1: each is truncated on its own.
    game::CharacterLevelUpManager::AddLevelUnlock({game::LevelUnlockID::MaxHP5, 3, 2.9f, 0});
    // This unlock is known to the table but never bought, so its 4 points must stay out of the
    // maximum.
    game::CharacterLevelUpManager::AddLevelUnlock({game::LevelUnlockID::MaxHP6, 3, 4.0f, 0});
    game::Party::Instance().UnlockTreeSkill(game::LevelUnlockID::MaxHP5);
    auto amulet = std::make_shared<game::Item>(100000001);
    amulet->ItemCategory = C::Amulet;
    amulet->ItemLevel = 1;
    amulet->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::CriticalChance, *amulet));
    amulet->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::CriticalDamage, *amulet));
    auto ring = std::make_shared<game::Item>(700000001);
    ring->ItemCategory = C::Ring;
    ring->ItemLevel = 1;
    ring->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::MaxHP, *ring));
    ring->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::MeleeDodgeChance, *ring));
    hero.equipment.AddAndEquipItem(amulet, S::Amulet);
    hero.equipment.AddAndEquipItem(ring, S::Ring1);
    // A ring without bonuses fills the last ring slot, so a worn item that has nothing to add is
    // part of the sums too.
    auto half = std::make_shared<game::Item>(700000002);
    half->ItemCategory = C::Ring;
    half->ItemLevel = 1;
    hero.equipment.AddAndEquipItem(half, S::Ring2);
    // Base 10, 1 from the ring and 2 from the bought unlock make 13.
    EXPECT_EQ(hero.GetMaxHPBase(), 10 + 1 + 2);
    // The amulet adds 0.75 to the base chance of 10 and, in the next check, 0.1 to the damage
    // factor of 2.
    EXPECT_EQ(hero.GetCriticalHitChanceBase(), 10.75f);
    EXPECT_EQ(hero.GetCriticalHitDamageModifer(), 2.1f);
    EXPECT_EQ(hero.GetDodgeChanceMeleeBase(), 11.0f);

    // Hard mode lowers the starting chances to 4.
    game::Party::Instance().LoadCurrentHardMode(1);
    // Only the base changes in hard mode; the amulet's 0.75 is still added in full. Ranged dodge
    // has no bonus here and shows the bare 4.
    EXPECT_EQ(hero.GetCriticalHitChanceBase(), 4.75f);
    EXPECT_EQ(hero.GetDodgeChanceRangedBase(), 4.0f);
}

// The number handed out is the smaller of two limits: the slots that exist and the slots that are
// unlocked.
TEST_F(HeroTest, PotionSlotsAreHandedOutAsFarAsTheyAreUnlocked) {
    Character& hero = Hero();
    EXPECT_TRUE(hero.GetUnlockedPotionSlots().empty());
    testsupport::HeroAnswers().on.GetPotionUnlockCount = [] { return 7; };
    // Without the battle engine no slots exist; nothing is handed out that is not there.
    EXPECT_TRUE(hero.GetUnlockedPotionSlots().empty());

    // With the battle engine's slots: the first ones, as many as are unlocked, at most five. The
    // slots are only told apart here, never used, so their handles point into a plain buffer.
    static char slotStorage[Character::kPotionSlotCount];
    auto anchor = std::make_shared<int>(0);
    int made = 0;
    testsupport::HeroAnswers().on.CreatePotionSlot = [&] {
        // This shared_ptr constructor shares the anchor's ownership but points elsewhere.
        // Releasing a slot only releases the int, so no PotionSlot destructor runs on the buffer.
        // Each call uses up one byte, enough for kPotionSlotCount calls.
        return std::shared_ptr<game::PotionSlot>(
            anchor, static_cast<game::PotionSlot*>(static_cast<void*>(&slotStorage[made++])));
    };
    Character withSlots;
    // Init asks for the slots, so the answer that makes them has to be in place before this call.
    withSlots.Init(game::CharacterType::Hero);
    ASSERT_EQ(withSlots.potionSlots.size(), 5u);
    for (int unlocked : {0, 3, 5, 7}) {
        // The answer changes while the hero stays the same, so the unlock count must be read at
        // each request and not kept from Init.
        testsupport::HeroAnswers().on.GetPotionUnlockCount = [unlocked] { return unlocked; };
        const auto slots = withSlots.GetUnlockedPotionSlots();
        const auto expected = std::min(unlocked, 5);
        ASSERT_EQ(slots.size(), static_cast<std::size_t>(expected)) << unlocked;
        // Comparing pointers shows that the slots are the hero's own, taken from the front and in
        // order.
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i], withSlots.potionSlots[i]) << unlocked;
    }
}

TEST_F(HeroTest, TheLooksAreSetInOneCall) {
    Character& hero = Hero();
    // Every text and both colours differ, so two arguments stored in each other's place would fail
    // a check below.
    hero.SetCharacterApperance(false, "13", {0.5f, 0.25f, 0, 1}, "Eyes 2", "Nose 3", "Brows 4", "Mouth 5",
                               {0.8f, 0.6f, 0.5f, 1});
    EXPECT_FALSE(hero.IsMale);
    EXPECT_EQ(hero.HairStyle, "13");
    EXPECT_EQ(hero.HairColor, engine::Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(hero.Eyes, "Eyes 2");
    EXPECT_EQ(hero.Nose, "Nose 3");
    EXPECT_EQ(hero.Eyebrows, "Brows 4");
    EXPECT_EQ(hero.Mouth, "Mouth 5");
    EXPECT_EQ(hero.SkinColor, engine::Color(0.8f, 0.6f, 0.5f, 1));
}

}  // namespace herotest
