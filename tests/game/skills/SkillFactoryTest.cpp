// The catalogue built from "skillsdata" and the common model of a skill: numbers and their card
// upgrade, counters, texts, icons and the offer requirement.
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGenerators.h"
#include "game/battle/BattleActs.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "tests/game/skills/SkillsFixture.h"

namespace skillstest {
namespace {

// Builds skills from small tables and from the packaged one, then checks the behaviour that skills
// have in common. CreateSkills pairs a row with the class bound to its ID and fills in the base
// numbers; the numbers used in a fight are worked out later from these and the hero's card level.
// Tests of a single skill take it from MakeSkill and need no table. The catalogue is static, so
// the test that builds it repeatedly resets it each time. Hooks let the tests count UI refreshes
// and steer the hero's armor.
const std::string kHeader =
    "ID,Rarity,SkillRequirment,Value,Chance,UpgradeValueAmount,UpgradeChanceAmount,OrderInUI,"
    "IsRangedEnemyRelated\n";

class SkillFactoryTest : public SkillsTest {};

TEST_F(SkillFactoryTest, GoodRowsFillTheirSkillsInTableOrder) {
    // Names and numbers may be mixed: the second row gives its ID as 1, which is Muscle, and the
    // third its rarity as 2 and its requirement as 4. The flag is read without regard to case or
    // the blanks around it.
    game::SkillFactory::CreateSkills(
        game::CSVReader::ReadFromString(kHeader + "BeeSting,Rare,None,0.5,3.0,0.1,0.0,7,true\n"
                                                  "1,Epic,Armor,2.0,0.0,0.0,1.5,2, FALSE \n"
                                                  "CritChance,2,4,5.0,10.0,1.0,0.0,-3,False\n"));
    // The catalogue follows the table, not the ids: BeeSting comes before Muscle, whose id is 1.
    ASSERT_EQ(Ids(game::SkillFactory::GetAllSkills()),
              (std::vector<SkillID>{SkillID::BeeSting, SkillID::Muscle, SkillID::CritChance}));
    const Skill& bee = game::SkillFactory::GetSkill(SkillID::BeeSting);
    EXPECT_EQ(bee.Rarity, SkillRarity::Rare);
    EXPECT_EQ(bee.BaseValue, 0.5f);
    EXPECT_EQ(bee.BaseChance, 3.0f);
    EXPECT_EQ(bee.UpgradeValue, 0.1f);
    EXPECT_EQ(bee.OrderInUI, 7);
    EXPECT_TRUE(bee.IsRangedRelated);
    EXPECT_TRUE(bee.UseSkillDisplayTextCounter) << "the class sets its own flags";
    EXPECT_EQ(bee.Value, 0.0f) << "the numbers of a fight come with the per-fight reset";
    const Skill& muscle = game::SkillFactory::GetSkill(SkillID::Muscle);
    EXPECT_EQ(muscle.Requirment, SkillRequirment::Armor);
    EXPECT_FALSE(muscle.IsRangedRelated);
    const Skill& crit = game::SkillFactory::GetSkill(SkillID::CritChance);
    EXPECT_EQ(crit.Rarity, SkillRarity::Epic);
    EXPECT_EQ(crit.Requirment, SkillRequirment::SkillLocation);
    // Neither this flag nor the particle has a column; they belong to the class and have to
    // survive the filling from the row.
    EXPECT_TRUE(crit.PlayFXOnActivate);
    EXPECT_EQ(crit.ParticleType, game::ParticleType::CriticalChanceBuff);
    // A skill without a row is not in the catalogue.
    EXPECT_THROW(game::SkillFactory::GetSkill(SkillID::Dodge), game::SkillNotFound);
}

TEST_F(SkillFactoryTest, EachBadRowStopsTheBuildNamingRowAndColumnAndKeepsTheRowsBefore) {
    const std::string good = "Muscle,Common,None,1.0,0.0,1.0,0.0,1,False\n";
    struct Case {
        std::string row;
        std::string named;  // part of the message
    };
    // Value, Chance and UpgradeValueAmount insist on a decimal point, so 5 is refused where 5.0
    // passes. Rarities are matched by case, so common is not Common. IronChest and None are
    // enumerators without a skill class, and a row for them fails just like the misspelt Musle.
    const std::vector<Case> cases = {
        {"Musle,Common,None,1.0,0.0,1.0,0.0,2,False\n", "column \"ID\": \"Musle\" names no skill"},
        {"IronChest,Common,None,1.0,0.0,1.0,0.0,2,False\n", "\"IronChest\" names no skill"},
        {"34,Common,None,1.0,0.0,1.0,0.0,2,False\n", "\"34\" names no skill"},
        {"None,Common,None,1.0,0.0,1.0,0.0,2,False\n", "\"None\" names no skill"},
        {"Muscle,Common,None,1.0,0.0,1.0,0.0,2,False\n", "a second row for Muscle"},
        {"Dodge,common,None,1.0,0.0,1.0,0.0,2,False\n", "column \"Rarity\": \"common\" is no skill rarity"},
        {"Dodge,Common,Potion,1.0,0.0,1.0,0.0,2,False\n", "column \"SkillRequirment\""},
        {"Dodge,Common,None,5,0.0,1.0,0.0,2,False\n",
         "column \"Value\": \"5\" is no number with a decimal point"},
        {"Dodge,Common,None,5.0,2,1.0,0.0,2,False\n", "column \"Chance\""},
        {"Dodge,Common,None,5.0,0.0,1,0.0,2,False\n", "column \"UpgradeValueAmount\""},
        {"Dodge,Common,None,5.0,0.0,1.0,x,2,False\n", "column \"UpgradeChanceAmount\""},
        {"Dodge,Common,None,5.0,0.0,1.0,0.0,2.0,False\n", "column \"OrderInUI\": \"2\" is no whole number"},
        {"Dodge,Common,None,5.0,0.0,1.0,0.0,2,1\n",
         "column \"IsRangedEnemyRelated\": \"1\" is neither True nor"},
        {"Dodge,Common,None,5.0,0.0,1.0,0.0,2,yes\n", "column \"IsRangedEnemyRelated\""},
        {"Dodge,Common,None,5.0,0.0,1.0,0.0,2\n", "column \"IsRangedEnemyRelated\": the column is missing"},
    };
    for (const Case& c : cases) {
        // The catalogue still holds Muscle from the previous case; each case has to start empty
        // for the check of what is kept to mean anything.
        game::SkillFactory::ResetForTests();
        try {
            // The good row stands on both sides. The first makes the faulty row number 2 and has
            // to stay; the last would be refused as a repeat in row 3, so a message about row 2
            // shows that the build stopped at the first fault.
            game::SkillFactory::CreateSkills(game::CSVReader::ReadFromString(kHeader + good + c.row + good));
            ADD_FAILURE() << c.row << "was accepted";
        } catch (const game::SkillTableError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("skillsdata row 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
        // Rows are taken over one by one, not all or nothing: after the throw the first row is
        // still there, complete with its base value.
        EXPECT_EQ(Ids(game::SkillFactory::GetAllSkills()), std::vector<SkillID>{SkillID::Muscle}) << c.row;
        EXPECT_EQ(game::SkillFactory::GetSkill(SkillID::Muscle).BaseValue, 1.0f) << c.row;
    }
}

TEST_F(SkillFactoryTest, ThreeHundredClassesEachBoundToItsOwnId) {
    // Works from the classes alone, so no table has to be loaded.
    const auto skills = game::SkillFactory::GenerateBaseSkills();
    ASSERT_EQ(skills.size(), 300u);
    // A set, so that two classes bound to the same id would bring the count below 300.
    std::set<SkillID> ids;
    int withParticle = 0;
    int withCounter = 0;
    for (const auto& skill : skills) {
        ids.insert(skill->ID);
        // The condition adds 0 or 1. A skill that plays its effect but has no particle set is not
        // counted.
        withParticle += skill->PlayFXOnActivate && skill->ParticleType != game::ParticleType::None;
        withCounter += skill->UseSkillDisplayTextCounter;
        // The same two skills answer both questions below, so giving either answer to another
        // skill means changing this line too.
        const bool onlyFromLevelUp =
            skill->ID == SkillID::GetOneRandomRare || skill->ID == SkillID::RerollThisOne;
        EXPECT_EQ(skill->CanOnlyBeGainedFromLevelUp(), onlyFromLevelUp) << skill->ID;
        EXPECT_EQ(skill->HideInBattleUI(), onlyFromLevelUp) << skill->ID;
    }
    EXPECT_EQ(ids.size(), 300u);
    // These enumerators have no class. Code that walks over the ids therefore cannot expect a
    // skill behind each of them.
    for (SkillID none :
         {SkillID::None, SkillID::IncreasedSpeedWillIncreaseDamage, SkillID::IronChest, SkillID::LongRun}) {
        EXPECT_FALSE(ids.contains(none)) << none;
    }
    // Totals over the classes: a new skill that sets a particle or the counter flag has to raise
    // them.
    EXPECT_EQ(withParticle, 14);
    EXPECT_EQ(withCounter, 26);
}

TEST_F(SkillFactoryTest, ThePackagedTableBuildsEverySkill) {
    // Started before loading, so that an error logged on the way is counted.
    engine::LogCapture log;
    LoadPackagedSkills();
    // Ids without a class and repeated rows are refused, so 300 entries mean that each of the 300
    // classes has its row.
    EXPECT_EQ(game::SkillFactory::Count(), 300u);
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
}

TEST_F(SkillFactoryTest, CardLevelsRaiseTheNumbersUpToTheHighestTier) {
    struct Case {
        float value, upgradeValue, chance, upgradeChance;
        int cardLevel;
        float expectedValue, expectedChance;
    };
    // The step is added once per card level, up to five times: level 3 gives 10 + 2 x 3 = 16,
    // level 7 gives 10 + 2 x 5 = 20. A negative step counts as none: with -2 the value stays 10,
    // while the chance beside it still rises, 5 + 1 x 3 = 8.
    const std::vector<Case> cases = {
        {10, 2, 5, 0, 3, 16, 5},  {10, 2, 5, 0, 7, 20, 5},  {10, 0, 5, 0, 4, 10, 5},
        {10, -2, 5, 1, 3, 10, 8}, {10, 2, 5, -1, 0, 10, 5}, {0.5f, 0.1f, 20, 4, 5, 1.0f, 40},
        {10, 2, 5, 1, 5, 20, 10},
    };
    Skill& skill = *MakeSkill(SkillID::Dodge, SkillRarity::Common);
    for (const Case& c : cases) {
        // The card level is read from the hero's upgrades, so it has to be in place before
        // ApplyLevelDependantValue runs.
        Hero().GetAllSkillsUpgrades()[SkillID::Dodge] = c.cardLevel;
        skill.SetValue(c.value, c.chance, c.upgradeValue, c.upgradeChance);
        skill.ApplyLevelDependantValue();
        // A tolerant comparison, because 0.1 has no exact float and 0.5 + 0.1 x 5 need not be 1 to
        // the last bit.
        EXPECT_FLOAT_EQ(skill.Value, c.expectedValue)
            << c.value << " + " << c.upgradeValue << " x " << c.cardLevel;
        EXPECT_FLOAT_EQ(skill.Chance, c.expectedChance)
            << c.chance << " + " << c.upgradeChance << " x " << c.cardLevel;
        EXPECT_EQ(skill.GetLevel(), std::min(c.cardLevel, 5));
        // One positive step is enough, and the card level has no say: the answer stays true at
        // level 7, where nothing more can be gained.
        EXPECT_EQ(skill.CanBeUpgraded(), c.upgradeValue > 0 || c.upgradeChance > 0);
    }
    skill.ResetToBaseValues();
    // The last case had raised the value to 20. The reset brings back the base of 10, which the
    // upgrade does not touch.
    EXPECT_EQ(skill.Value, 10.0f);
}

TEST_F(SkillFactoryTest, CountsAndTheirTextAndValueBookkeeping) {
    Skill& skill = *MakeSkill(SkillID::Dodge, SkillRarity::Common);
    int refreshes = 0;
    testsupport::BattleUi().on.UpdateTextCountAll = [&] { ++refreshes; };
    skill.SetCountValue(3);
    EXPECT_EQ(skill.GetSkillCountText(), "3");
    // AddCount stops at zero: 3 - 5 gives 0.
    skill.AddCount(-5);
    EXPECT_EQ(skill.GetCount(), 0);
    skill.SetCountValue(3);
    // RemoveCount has no such floor: 3 - 5 gives -2. A count below zero shows as an empty text.
    skill.RemoveCount(5);
    EXPECT_EQ(skill.GetCount(), -2);
    EXPECT_EQ(skill.GetSkillCountText(), "");
    skill.ResetSkillAtStart();
    EXPECT_EQ(skill.GetCount(), 0);
    // Five calls changed the count: SetCountValue twice, then AddCount, RemoveCount and
    // ResetSkillAtStart once each. Each has to refresh the text, and a call may do so more than
    // once.
    EXPECT_GE(refreshes, 5);

    // A negative fraction tells the two ways of cutting apart: truncation gives -2, rounding down
    // would give -3.
    skill.Value = -2.7f;
    game::Heal hit(4, false);
    EXPECT_EQ(skill.GetValueAsInt(&hit), -2) << "truncated toward zero";
    // Null is accepted when there is no act to read the value for; the number is the same.
    EXPECT_EQ(skill.GetValue(nullptr), -2.7f);
    // Reading the value for an act leaves the skill's ID on that act. The list holds it once, from
    // the call that was given the act.
    EXPECT_EQ(hit.GetSkillsAffecting(), std::vector<SkillID>{SkillID::Dodge});
}

TEST_F(SkillFactoryTest, FormattedDescriptions) {
    LoadPackagedSkills();
    Skill& fury = game::SkillFactory::GetSkill(SkillID::FuryAttack);  // value shown x 100, value upgrades
    fury.Value = 0.7f;
    EXPECT_EQ(fury.GetFormattedDescription(false, true, false),
              "Every 5th attack is a fury kick that deals 70% extra damage.");
    // The third argument marks the number that card upgrades raise, in red and underlined. The
    // percent sign stays outside the mark because it belongs to the text, not to the number.
    EXPECT_EQ(fury.GetFormattedDescription(false, true, true),
              "Every 5th attack is a fury kick that deals <color=\"red\"><U>70</U></color>% extra damage.");

    Skill& carry = game::SkillFactory::GetSkill(SkillID::HitCarriesToNext);  // only the chance upgrades
    carry.Chance = 24.0f;
    // In this skill the mark goes to the chance, since that is the number with an upgrade step.
    EXPECT_EQ(carry.GetFormattedDescription(false, true, true),
              "Each attack has a <color=\"red\"><U>24</U></color>% chance to also hit the enemy behind your "
              "opponent.");

    Skill& keen = game::SkillFactory::GetSkill(SkillID::CritChance);  // a markup tag, coloured by rarity
    keen.Value = 7.5f;
    const std::string colored = keen.GetFormattedDescription(true, true, false);
    // Searching backwards from position 0 looks at the start alone, so this asks whether the text
    // begins with the colour of a common skill. The first argument switched that colour on.
    EXPECT_EQ(colored.rfind(game::ExtensionMethods::ToHexString(SkillRarity::Common), 0), 0u) << colored;
    EXPECT_TRUE(colored.ends_with("%.</color>")) << colored;
    EXPECT_NE(colored.find("7.5"), std::string::npos) << colored;
    // The tag from the description has to be replaced, or the player would see it as raw text.
    EXPECT_EQ(colored.find("<CRITICAL>"), std::string::npos) << colored;
}

TEST_F(SkillFactoryTest, NamesStayEnglishInEveryLanguage) {
    LoadPackagedSkills();
    game::LocalizationManager::Instance().SetLanguage(game::LanguageGame::German);
    const Skill& muscle = game::SkillFactory::GetSkill(SkillID::Muscle);
    // True asks for the English text whatever language is set; false asks for the player's
    // language.
    EXPECT_EQ(muscle.GetName(true), "Muscle");
    EXPECT_EQ(muscle.GetDescription(true), "Your maximum damage rises by {0}.");
    // Without a German table the player's language falls back to English too.
    EXPECT_EQ(muscle.GetDescription(false), "Your maximum damage rises by {0}.");
}

TEST_F(SkillFactoryTest, IconsComeFromTheSpriteLibraryAndAMissingOneIsDrawnAndLoggedOnce) {
    Skill& skill = *MakeSkill(SkillID::Frenzy, SkillRarity::Rare);
    const engine::Sprite icon = skill.GetSprite();
    // The sprite's name is the prefix Skill_ followed by the name of the id.
    EXPECT_EQ(icon.name, "Skill_Frenzy");
    EXPECT_FALSE(engine::SpriteLibrary::IsPlaceholder(icon));

    // A name the library cannot draw.
    engine::SpriteLibrary::RegisterGenerator("Skill_Rare", [](std::string_view) { return std::nullopt; });
    // Its sprite name begins with Skill_Rare, so it falls to the generator registered above, which
    // returns nothing.
    Skill& missing = *MakeSkill(SkillID::RareAndEpicLevelUpIncreasesDmg, SkillRarity::Rare);
    engine::LogCapture log;
    const engine::Sprite first = missing.GetSprite();
    // Asked a second time to show that the failure is logged once and not on every request.
    missing.GetSprite();
    // A failed icon still has pixels and a width, so the caller gets a picture it can draw.
    EXPECT_TRUE(first.pixels != nullptr && first.width() > 0);
    EXPECT_EQ(log.Count("Failed to create sprite Skill_RareAndEpicLevelUpIncreasesDmg"), 1);
    // The generators are static and outlive the test, so the badge generator is put back for the
    // tests that follow.
    engine::SpriteLibrary::RegisterGenerator("Skill_Rare", engine::MakeBadgeSprite);
}

TEST_F(SkillFactoryTest, OfferRequirementsFollowTheAccount) {
    // The entries come first because the manager reports a bought id without an entry as locked.
    for (auto id : {game::LevelUnlockID::Potion2, game::LevelUnlockID::UnlockAngelOfDeath,
                    game::LevelUnlockID::UnlockSkillLocations, game::LevelUnlockID::UnlockSmithLocation}) {
        game::CharacterLevelUpManager::AddLevelUnlock({id, 1, 0.0f, 0});
    }
    int baseMaxArmor = 2;
    // The variable is captured by reference, so raising it further down changes the answer without
    // a new hook.
    testsupport::SkillAnswers().on.GetHeroBaseMaxArmor = [&] { return baseMaxArmor; };
    Skill& skill = *MakeSkill(SkillID::Dodge, SkillRarity::Common);
    struct Case {
        SkillRequirment requirement;
        game::LevelUnlockID unlock;
    };
    // The unlocks add up over the loop. Since each requirement is still refused when its turn
    // comes, an earlier unlock does not open a later one.
    for (const Case& c : {Case{SkillRequirment::PotionSlot, game::LevelUnlockID::Potion2},
                          Case{SkillRequirment::AngelOfDeath, game::LevelUnlockID::UnlockAngelOfDeath},
                          Case{SkillRequirment::SkillLocation, game::LevelUnlockID::UnlockSkillLocations},
                          Case{SkillRequirment::Anvil, game::LevelUnlockID::UnlockSmithLocation}}) {
        skill.Requirment = c.requirement;
        EXPECT_FALSE(skill.CanGiveSkill()) << c.requirement;
        Profile().UnlockTreeSkill(c.unlock);
        EXPECT_TRUE(skill.CanGiveSkill()) << c.requirement;
    }
    // Armor goes by the hero and not by an unlock: a base maximum of 2 is too low, 3 is enough.
    skill.Requirment = SkillRequirment::Armor;
    EXPECT_FALSE(skill.CanGiveSkill()) << "base armor 2";
    baseMaxArmor = 3;
    EXPECT_TRUE(skill.CanGiveSkill());
    skill.Requirment = SkillRequirment::None;
    EXPECT_TRUE(skill.CanGiveSkill());
}

}  // namespace
}  // namespace skillstest
