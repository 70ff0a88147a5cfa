/*
 * Puts a hero's armor, hit points, skill count or level-up into a chosen state, calls the matching
 * SkillHelper check by hand and reads which status effects the hero carries afterwards. Effects
 * outlast the check that added them, so several rows on one hero test removal as well as adding.
 * Each change of state therefore needs its check before the next assertion.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/BeingStatusEffects.h"
#include "game/battle/SkillHelper.h"
#include "tests/game/battle/BattleTest.h"

namespace game {
namespace {

using testsupport::BattleTest;

class SkillHelperTest : public BattleTest {
protected:
    bool Has(StatusEffectType type) const { return hero->beingStatusEffects->HasEffect(type); }
};

TEST_F(SkillHelperTest, ArmorConditionsSwitchTheirEffects) {
    AddHero(40, 10);
    for (SkillID id :
         {SkillID::FullArmorDodge, SkillID::HavingArmorIncreasesDamage, SkillID::HavingArmorIncreasesDodge,
          SkillID::HavingNoArmorRaisesCrit, SkillID::HavingNoArmorRaisesDodge, SkillID::NoArmorIncreaseDmg,
          SkillID::HavingNoArmorIncreasesCritDmg}) {
        skills->Give(id);
    }
    struct Row {
        int armor;
        bool full, some, none;
    };
    // The rows share one hero, so their order matters: 10 of 10 sets the full-armor effect, 4 of
    // 10 has to take it off again, and 0 swaps the remaining armor effects for the no-armor ones.
    for (Row row : {Row{10, true, true, false}, Row{4, false, true, false}, Row{0, false, false, true}}) {
        hero->Armor = row.armor;
        SkillHelper::CheckArmorRelated(*hero);
        EXPECT_EQ(Has(StatusEffectType::FullArmorDodge), row.full) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::ArmorIncreaseDamage), row.some) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::ArmorIncreaseDodge), row.some) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::NoArmorIncreasesCritical), row.none) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::NoArmorIncreasesDodge), row.none) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::NoArmorIncreasesDamage), row.none) << row.armor;
        EXPECT_EQ(Has(StatusEffectType::NoArmorIncreasesCriticalDamage), row.none) << row.armor;
    }
    // No maximum armor counts as full armor.
    hero->maxArmor = 0;
    // Armor is still 0 from the last row, which had switched this effect off, so 0 of 0 has to
    // bring it back.
    SkillHelper::CheckFullArmorDodge(*hero);
    EXPECT_TRUE(Has(StatusEffectType::FullArmorDodge));
}

TEST_F(SkillHelperTest, WithoutTheSkillAnEarlierEffectStays) {
    AddHero(40, 10);
    skills->Give(SkillID::HavingArmorIncreasesDamage);
    SkillHelper::CheckArmorIncreaseDamage(*hero);
    // With the skill active, armor 0 would remove the effect, as in the test above. An inactive
    // skill makes the check leave it alone.
    skills->At(SkillID::HavingArmorIncreasesDamage).active = false;
    hero->Armor = 0;
    SkillHelper::CheckArmorIncreaseDamage(*hero);
    EXPECT_TRUE(Has(StatusEffectType::ArmorIncreaseDamage));
}

TEST_F(SkillHelperTest, LowHPConditions) {
    AddHero(40);
    skills->Give(SkillID::Frenzy);
    skills->Give(SkillID::HighDodgeWhenLowHP, 12.0f);
    struct Row {
        int hp;
        bool frenzy, highDodge;
    };
    // Of 40 hit points, 10 is 25% and meets both conditions, 11 is 27.5% and meets only the dodge
    // one, 12 is 30% and meets neither.
    for (Row row :
         {Row{10, true, true}, Row{11, false, true}, Row{12, false, false}, Row{40, false, false}}) {
        hero->hp = row.hp;
        SkillHelper::CheckFrenzy(*hero);
        SkillHelper::CheckHighDodgeWhenLowHP(*hero);
        EXPECT_EQ(Has(StatusEffectType::Frenzy), row.frenzy) << row.hp;
        EXPECT_EQ(Has(StatusEffectType::HighDodgeWhenLowHP), row.highDodge) << row.hp;
    }
}

TEST_F(SkillHelperTest, EnoughSkillsDoubleTheMaximumAndLosingTheSkillTakesItAway) {
    AddHero(40);
    // The last argument is the number of skills needed: counts 1 to 4 leave the effect off, 5
    // turns it on.
    skills->Give(SkillID::HavingSkillsGiveDoubleMaxHP, 0.0f, 5.0f);
    for (int gained = 1; gained <= 5; ++gained) {
        skills->activeSkillsShown = gained;
        SkillHelper::CheckHavingSkillsGiveDoubleMaxHP(*hero);
        EXPECT_EQ(Has(StatusEffectType::HavingSkillsGiveDoubleMaxHP), gained == 5) << gained;
    }
    // The count is still 5, so only the inactive skill can explain the removal.
    skills->At(SkillID::HavingSkillsGiveDoubleMaxHP).active = false;
    SkillHelper::CheckHavingSkillsGiveDoubleMaxHP(*hero);
    EXPECT_FALSE(Has(StatusEffectType::HavingSkillsGiveDoubleMaxHP));
}

TEST_F(SkillHelperTest, EachLevelUpRestartsTheDeflectAtTheSkillsFullValue) {
    AddHero(40);
    SkillHelper::CheckDeflectAfterLevelUp(*hero);
    EXPECT_FALSE(Has(StatusEffectType::DeflectAfterLevelUp));
    skills->Give(SkillID::DeflectAfterLevelUp, 3.0f);
    SkillHelper::CheckDeflectAfterLevelUp(*hero);
    Run(2.5);
    SkillHelper::CheckDeflectAfterLevelUp(*hero);
    Run(2.3);  // the first one would have ended at 3 s
    EXPECT_TRUE(Has(StatusEffectType::DeflectAfterLevelUp));
    Run(0.4);
    EXPECT_FALSE(Has(StatusEffectType::DeflectAfterLevelUp));
}

}  // namespace
}  // namespace game
