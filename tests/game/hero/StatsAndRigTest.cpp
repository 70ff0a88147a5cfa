// The hero's stat counters and stats texts, and dressing the character rig.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "game/hero/CharacterLevelStats.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/RigPicture.h"
#include "game/hero/items/ItemBonus.h"

namespace herotest {
namespace {

using game::CharacterLevelStats;
using game::DisplayCharacterStats;
using game::SlotCategory;
using S = game::ItemSlot;
using C = game::ItemCategory;
namespace X = game::ExtensionMethods;

// Current values of a battle character in a fight.
struct FakeBattleCharacter {
    // These values match the hero's base stats, so a test changes only the fields that should come
    // out coloured.
    int minDamage = 1, maxDamage = 1, maxHp = 10, maxArmor = 0;
    float crit = 10, critDamage = 2, melee = 10, ranged = 10;
    int GetMinDamage() const { return minDamage; }
    int GetMaxDamage() const { return maxDamage; }
    // The stats texts call these methods by name, so the spelling must match theirs, "Modifer"
    // included. The pointer argument is ignored, and as const void* it accepts a pointer to any
    // object.
    float GetCriticalHitChance(const void*) const { return crit; }
    float GetCriticalDamageModifer(const void*) const { return critDamage; }
    int GetMaxHP() const { return maxHp; }
    int GetMaxArmor() const { return maxArmor; }
    float GetMeleeDodgeChance() const { return melee; }
    float GetRangedDodgeChance() const { return ranged; }
};

// Builds an item with just the data the tests look at. Category and level are set before the
// bonuses because ItemBonus::Create is given the item and could not see them otherwise.
std::shared_ptr<game::Item> Worn(int seed, C category, std::vector<game::ItemBonusType> kinds, int level) {
    auto item = std::make_shared<game::Item>(seed);
    item->ItemCategory = category;
    item->ItemLevel = level;
    item->PrefabPartName = "Fantasy 01";
    for (auto kind : kinds) item->itemBonuses.push_back(game::ItemBonus::Create(kind, *item));
    return item;
}

}  // namespace

TEST_F(HeroTest, BattleEventsRaiseAndClearTheCountingSkills) {
    // Collects one entry per service call: "+" for raising a skill's count, "0" for resetting it,
    // and plain words for the two halting calls.
    std::vector<std::string> calls;
    auto& services = testsupport::HeroAnswers().on;
    services.IncreaseCountIfPlayerHasIt = [&](game::SkillID skill) {
        calls.push_back("+" + engine::EnumToString(skill));
    };
    services.ResetCountIfPlayerHasIt = [&](game::SkillID skill) {
        calls.push_back("0" + engine::EnumToString(skill));
    };
    services.ResetHaltingCounters = [&] { calls.push_back("halt"); };
    services.CountAttackSinceHalting = [&] { calls.push_back("attack"); };
    // The lists are compared in order, so the sequence of calls within an event is part of the
    // check. A critical hit, for example, ends the missed-attack and "enough" counts before it
    // raises two others, and a dodge resets one skill and raises another.
    const std::pair<CharacterLevelStats, std::vector<std::string>> table[] = {
        {CharacterLevelStats::Dodge, {"0AlwaysCritAfterDodge", "+DodgeIntoDodge"}},
        {CharacterLevelStats::TakingDamage, {"0DodgeIntoDodge", "+EnoughIsEnough"}},
        {CharacterLevelStats::DoCriticalHit,
         {"0MissedAttackWillIncreaseDmgNext", "0EnoughIsEnough", "+AttackAfterCritIsHigherCritChance",
          "+CritInRowWillHeal"}},
        {CharacterLevelStats::ArrowHitWithoutPlayerAttacking, {"+BeeSting"}},
        {CharacterLevelStats::LandNormalAttack, {"0BeeSting", "0MissedAttackWillIncreaseDmgNext"}},
        {CharacterLevelStats::PerformingAttackWitoutMakingCritical,
         {"0AttackAfterCritIsHigherCritChance", "0CritInRowWillHeal"}},
        {CharacterLevelStats::NumberOfStops, {"halt"}},
        {CharacterLevelStats::TryToAttack, {"attack", "+AlwaysCritAfterDodge"}},
        {CharacterLevelStats::Miss,
         {"+MissedAttackWillIncreaseDmgNext", "0AttacksWitoutMissingWillDoThorns"}},
    };
    // The manager can be const because the counts live behind the services and not in it.
    const game::CharacterLevelStatsManager manager;
    for (const auto& [stat, expected] : table) {
        calls.clear();
        manager.UpdateCounts(stat);
        EXPECT_EQ(calls, expected) << engine::EnumToString(stat);
    }
    // Replaces the answers set above with plain start-up ones. The call after it has no
    // expectation: it only has to return without a fight to report to.
    testsupport::InstallFakeStartupServices();
    manager.UpdateCounts(CharacterLevelStats::Dodge);  // no fight: nothing to tell
}

TEST_F(HeroTest, TheStatsPanelShowsTheBaseStatsAndMiscBonuses) {
    // The level 2 sword brings the damage range and one misc bonus, the level 3 boots bring armour
    // and two bonuses.
    auto sword = Worn(900000001, C::Weapon, {game::ItemBonusType::ReduceMissedAttack}, 2);
    sword->MinDamage = 2;
    sword->MaxDamage = 5;
    auto boots =
        Worn(200000001, C::Boots, {game::ItemBonusType::RunFaster, game::ItemBonusType::MeleeDodgeChance}, 3);
    boots->Armor = 2;
    Equipment().AddAndEquipItem(sword, S::Weapon);
    Equipment().AddAndEquipItem(boots, S::Boots);
    const DisplayCharacterStats stats(Hero());
    EXPECT_EQ(stats.GetMinMaxDmg(), "2-5");
    EXPECT_EQ(stats.GetCriticalChance(), "10%");
    EXPECT_EQ(stats.GetCriticalDamage(), "2x");
    EXPECT_EQ(stats.GetMaxHP(), "10");
    EXPECT_EQ(stats.GetMaxArmor(), "2");
    // Base 10 plus 3 from the boots' melee dodge bonus makes 13, while ranged dodge stays at 10.
    EXPECT_EQ(stats.GetDodgeMelee(), "13%");
    EXPECT_EQ(stats.GetDodgeRanged(), "10%");
    // The lines come in the order weapon, then boots. The melee dodge bonus is not listed, as it
    // is already part of the dodge value above.
    EXPECT_EQ(stats.GetMiscItemBonuses(),
              (std::vector<std::string>{"-10% missed attacks\n", "+9% running speed\n"}));

    // The language is changed before the second panel is built. In Arabic the percent sign goes in
    // front of the number, so "-10%" turns into "%-10".
    game::LocalizationManager::Instance().ChoosenLanguage = game::LanguageGame::Arabic;
    DisplayCharacterStats arabic(Hero());
    const auto lines = arabic.GetMiscItemBonuses();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("%-10"), std::string::npos);
}

TEST_F(HeroTest, TheFightPanelColoursWhatTheFightChanged) {
    DisplayCharacterStats stats(Hero());
    FakeBattleCharacter current;
    current.crit = 12.5f;
    current.maxHp = 8;
    current.maxDamage = 3;
    // A value above the hero's own is wrapped in green, one below it in red, and an equal one
    // stays plain. Here 12.5 stands against 10, and 8 hit points against 10.
    EXPECT_EQ(stats.GetComparableCritChance(current), "<color=#008000>12.5%</color>");
    EXPECT_EQ(stats.GetComparableMaxHP(current), "<color=red>8</color>");
    // The two ends of the range are compared separately, so the unchanged minimum of 1 keeps no
    // colour beside the raised maximum.
    EXPECT_EQ(stats.GetComparableDamage(current), "1-<color=#008000>3</color>");
    EXPECT_EQ(stats.GetComparableCritDamage(current), "2x");
    // A zero has no digits in this format: armour of 0 gives an empty text, and a dodge chance of
    // 0 leaves just the percent sign.
    EXPECT_EQ(stats.GetComparableMaxArmor(current), "");
    current.melee = 0;
    EXPECT_EQ(stats.GetComparableMelee(current), "<color=red>%</color>");
    current.ranged = 10.25f;
    // 10.25 has an exact float value, so this is a true tie, and it must round up to 10.3 instead
    // of to the even 10.2.
    EXPECT_EQ(stats.GetComparableRanged(current), "<color=#008000>10.3%</color>");
    // One decimal at most, without a leading zero or a trailing ".0": 0.5 becomes ".5", and 12.96
    // rounds to 13.0 and shows as "13".
    EXPECT_EQ(DisplayCharacterStats::ShowOneDecimal(0.5f), ".5");
    EXPECT_EQ(DisplayCharacterStats::ShowOneDecimal(12.96f), "13");
    EXPECT_EQ(DisplayCharacterStats::ShowOneDecimal(40), "40");
}

TEST_F(HeroTest, HairHidesUnderSomeHelmets) {
    struct Case {
        bool isMale;
        const char* style;
        bool helmet, preview;
        const char* shown;
    };
    // "00" is the part shown when the hair is hidden. Style 25 hides for men only, 13 for women
    // only and the Oriental styles for both. A worn helmet or a previewed one is enough on its
    // own, as the rows with just one flag set show.
    for (const Case& c :
         {Case{true, "25", true, false, "00"}, Case{true, "25", false, false, "25"},
          Case{true, "Oriental 09", true, false, "00"}, Case{true, "Oriental 00", false, true, "00"},
          Case{false, "25", true, false, "25"}, Case{false, "Oriental 05", false, true, "00"},
          Case{false, "13", true, false, "00"}, Case{true, "13", true, false, "13"}}) {
        platform::CharacterRig rig;
        X::SetHairApperance(rig, c.isMale, c.style, c.helmet, c.preview);
        EXPECT_EQ(rig.PartName(SlotCategory::Hair), c.shown) << c.style << c.isMale;
    }
    // The appearance code reads these members by name from whatever type it is given, so the mixed
    // spelling has to stay, including "apperance" below.
    struct Look {
        bool isMale = false;
        std::string HairStyle = "13";
        engine::Color HairColor{0.1f, 0.2f, 0.3f, 1};
        engine::Color skinColor{0.9f, 0.8f, 0.7f, 1};
        std::string eye = "Eyes 1", eyeBrow = "Brows 1", mouth = "Mouth 1", nose = "Nose 1";
    };
    struct Opponent {
        Look apperance;
    };
    platform::CharacterRig rig;
    X::SetCharacterAppearance(rig, Opponent{});
    // The opponent is a woman with style 13, and the hair comes out hidden although this struct
    // has no helmet to ask about.
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "00");
    EXPECT_FALSE(rig.IsMale());
    EXPECT_EQ(rig.PartName(SlotCategory::Eyes), "Eyes 1");
    // The mouth is tinted with the skin colour. The hair is checked in its third colour, which
    // shows that more than the first one is filled.
    EXPECT_EQ(rig.PartColors(SlotCategory::Mouth)[0], engine::Color(0.9f, 0.8f, 0.7f, 1));
    EXPECT_EQ(rig.PartColors(SlotCategory::Hair)[2], engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(rig.SkinColor(), engine::Color(0.9f, 0.8f, 0.7f, 1));
}

TEST_F(HeroTest, TheRigShowsWornItemsAndTheClothesOfANakedHero) {
    Hero().SetCharacterApperance(false, "Oriental 05", {}, "", "", "", "", {});
    platform::CharacterRig rig;
    // Nothing is worn, so chest and legs fall back on base clothes, which depend on the gender
    // passed in. A woman gets a top and trousers; a man gets bare "" for the chest and his own
    // trousers.
    for (S slot : {S::Chest, S::Legs, S::Helmet, S::Weapon, S::Cape})
        X::EquipItemToCharacterViewer(rig, slot, false);
    EXPECT_EQ(rig.PartName(SlotCategory::Armor), "Base 00 Female");
    EXPECT_EQ(rig.PartName(SlotCategory::Pants), "Base 01 Female");
    X::EquipItemToCharacterViewer(rig, S::Chest, true);
    X::EquipItemToCharacterViewer(rig, S::Legs, true);
    EXPECT_EQ(rig.PartName(SlotCategory::Armor), "");
    EXPECT_EQ(rig.PartName(SlotCategory::Pants), "Base 00 Male");

    auto chest = Worn(300000001, C::Chest, {}, 2);
    // The byte colours become floats on the rig, so the check further down converts back before
    // comparing.
    chest->SetColorPreset({111, 63, 63}, {0, 255, 0}, {0, 0, 255});
    Equipment().AddAndEquipItem(chest, S::Chest);
    X::EquipItemToCharacterViewer(rig, S::Chest, false);
    // Chest parts get the gender added to the name, while the helmet below keeps its name as it
    // is.
    EXPECT_EQ(rig.PartName(SlotCategory::Armor), "Fantasy 01 Female");
    EXPECT_EQ(engine::Color32::FromColor(rig.PartColors(SlotCategory::Armor)[0]),
              engine::Color32(111, 63, 63));

    auto helmet = Worn(500000001, C::Helmet, {}, 2);
    Equipment().AddAndEquipItem(helmet, S::Helmet);
    X::EquipItemToCharacterViewer(rig, S::Helmet, false);
    EXPECT_EQ(rig.PartName(SlotCategory::Helmet), "Fantasy 01");
    // Putting on the helmet also changes the hair: the hero's "Oriental 05" is one of the styles
    // that hide.
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "00");

    // A cape stays when the rings and the amulet are dressed.
    Equipment().EquipItem(game::CapeFactory::GetCape(5), S::Cape);
    // Rings and the amulet have no rig part of their own and convert to the cape's slot, so
    // dressing them without a special case would overwrite the cape.
    X::EquipItemToCharacterViewer(rig, S::Cape, false);
    auto ring = Worn(700000001, C::Ring, {}, 1);
    ring->PrefabPartName = "Ring_1";
    Equipment().AddAndEquipItem(ring, S::Ring1);
    for (S slot : {S::Ring1, S::Ring2, S::Amulet}) X::EquipItemToCharacterViewer(rig, slot, false);
    EXPECT_EQ(rig.PartName(SlotCategory::Cape), "Base 01");

    // A preview shows a helmet over hidden hair, and dressing the slot again undoes it.
    Equipment().DeEquipItem(S::Helmet, &rig);
    // Taking the helmet off with the rig passed along brings the hair back without dressing the
    // slot again.
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "Oriental 05");
    // The helmet is no longer worn and is handed over directly. A preview changes the rig but not
    // the equipment, so the next call finds the slot empty and removes the helmet.
    X::PreviewItemOnCharacterViewer(rig, *helmet, false);
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "00");
    X::EquipItemToCharacterViewer(rig, S::Helmet, false);
    EXPECT_EQ(rig.PartName(SlotCategory::Helmet), "");
}

// A new hero whose looks the character creation has not set yet is drawn with the creation
// screen's first choice: a skin-coloured head with a face, not a black disc.
TEST_F(HeroTest, AHeroWithoutChosenLooksIsDrawnWithTheFirstLook) {
    const engine::Color32 firstSkin{227, 154, 115};
    struct Case {
        bool isMale;
        const char* hair;
        const char* nose;
    };
    // Men and women have different first choices for hair and nose, while the skin and the eyes
    // are the same for both.
    for (const Case c : {Case{false, "13", "07"}, Case{true, "02", "00"}}) {
        SCOPED_TRACE(c.isMale ? "male" : "female");
        // Every look is blank, yet the gender is still given, as it decides which first choices
        // are used.
        Hero().SetCharacterApperance(c.isMale, "", {}, "", "", "", "", {});
        platform::CharacterRig rig;
        X::SetCharacterAppearance(rig, Hero());
        EXPECT_EQ(engine::Color32::FromColor(rig.SkinColor()), firstSkin);
        EXPECT_EQ(rig.PartName(SlotCategory::Hair), c.hair);
        EXPECT_EQ(rig.PartName(SlotCategory::Eyes), "00");
        EXPECT_EQ(rig.PartName(SlotCategory::Nose), c.nose);
        // An opaque alpha shows that the blank hair colour was replaced as well and not passed on
        // as it was.
        EXPECT_EQ(rig.PartColors(SlotCategory::Hair)[0].a, 1.0f);
        // The head's middle, left of the eye, is skin on the picture.
        const engine::Pixmap picture = game::RigPicture::Paint(rig, 200);
        // On a picture of size 200 this is the middle across and a fifth of the way down.
        const engine::Color32 cheek = picture.At(100, 40);
        // A difference of up to 8 is allowed because this pixel comes from the painted picture and
        // not from the rig's colour.
        EXPECT_NEAR(cheek.r, firstSkin.r, 8);
        EXPECT_NEAR(cheek.g, firstSkin.g, 8);
    }
    // A chosen look is shown as chosen.
    Hero().SetCharacterApperance(true, "21", {0.2f, 0.2f, 0.2f, 1}, "03", "01", "01", "01", {0.4f, 0.3f, 0.2f, 1});
    // A fresh rig, so no part from the loop above can make these checks pass.
    platform::CharacterRig rig;
    X::SetCharacterAppearance(rig, Hero());
    EXPECT_EQ(rig.SkinColor(), engine::Color(0.4f, 0.3f, 0.2f, 1));
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "21");
    EXPECT_EQ(rig.PartName(SlotCategory::Eyes), "03");
}

TEST_F(HeroTest, CategoriesSlotsAndRigSlotsConvert) {
    // Each row must hold in both directions between category and slot. Whatever has no rig part,
    // that is rings, amulets and None, converts to Cape, which is therefore no proof that
    // something is a cape.
    const std::tuple<C, S, SlotCategory> rows[] = {
        {C::Chest, S::Chest, SlotCategory::Armor},     {C::Helmet, S::Helmet, SlotCategory::Helmet},
        {C::Legs, S::Legs, SlotCategory::Pants},       {C::Boots, S::Boots, SlotCategory::Boots},
        {C::Gloves, S::Gloves, SlotCategory::Gloves},  {C::Weapon, S::Weapon, SlotCategory::MainHand},
        {C::Shield, S::Shield, SlotCategory::OffHand}, {C::Ring, S::Ring1, SlotCategory::Cape},
        {C::Amulet, S::Amulet, SlotCategory::Cape},    {C::Cape, S::Cape, SlotCategory::Cape},
        {C::None, S::None, SlotCategory::Cape},
    };
    for (const auto& [category, slot, rig] : rows) {
        EXPECT_EQ(X::ToItemSlot(category), slot);
        EXPECT_EQ(X::ToItemCategory(slot), category);
        EXPECT_EQ(X::ToSlotCategory(slot), rig);
        EXPECT_EQ(X::ToSlotCategory(category), rig);
    }
    // The second ring slot can't be in the table: its category is Ring, and Ring converts back to
    // Ring1.
    EXPECT_EQ(X::ToItemCategory(S::Ring2), C::Ring);
    EXPECT_EQ(X::ToSlotCategory(S::Ring2), SlotCategory::Cape);
    // From rig slot to category, hair belongs to no item, and Cape means a cape, not one of the
    // other kinds that convert to it.
    EXPECT_EQ(X::ToItemCategory(SlotCategory::Hair), C::None);
    EXPECT_EQ(X::ToItemCategory(SlotCategory::OffHand), C::Shield);
    EXPECT_EQ(X::ToItemCategory(SlotCategory::Cape), C::Cape);
    // Walks the whole enum, so a category added later is tested too. Whatever is not a weapon,
    // ring or amulet counts as armour, shields and capes included.
    for (C category : engine::EnumValues<C>()) {
        const bool armor = category != C::Weapon && category != C::Ring && category != C::Amulet;
        EXPECT_EQ(X::IsArmor(category), armor) << engine::EnumToString(category);
    }
    // Only body clothes come in two cuts: chest and legs get the gender behind the name, a helmet
    // keeps its name.
    EXPECT_EQ(X::GetPrePartName("Fantasy 01", C::Chest, true), "Fantasy 01 Male");
    EXPECT_EQ(X::GetPrePartName("Fantasy 01", C::Legs, false), "Fantasy 01 Female");
    EXPECT_EQ(X::GetPrePartName("Fantasy 01", C::Helmet, true), "Fantasy 01");
}

}  // namespace herotest
