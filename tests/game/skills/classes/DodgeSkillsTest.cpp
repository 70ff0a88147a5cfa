// The dodge skills, one row per skill and situation: the hero's dodge chances, and the opponent's
// hit on the hero, dodged (a hit meant to miss him) or not.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/battle/CharacterBehaviour.h"
#include "game/battle/SkillHelper.h"
#include "tests/game/skills/classes/DefenceActs.h"
#include "tests/game/skills/classes/DefenceFamilies.h"

namespace skillfight {
namespace {

using game::EnemyKind;
using game::StatusEffectType;

// Plays every row of kRows as a test of its own to check the hero's dodge chances, the forced
// dodges and what a dodge sets off. A row is data: a prepare step changes the hero or the skill,
// an act brings on the hit, the row's numbers are compared, and last an optional check looks at
// what those numbers cannot hold. The small functions here build these steps so that rows can
// share them. A table test holds the rows against kDodgeSkills, and a separate fixture covers what
// is shown when a dodge skill is gained.
class DodgeSkillRows : public SkillRows {};

// The second argument makes the hit ranged and the third makes it miss the hero. A dodged 7 leaves
// him at 60 HP, a landed one at 53, so a row's hero HP tells which of the two happened.
const SkillRow::Act kMeleeDodge = OpponentHits(7.0f, false, true);
const SkillRow::Act kRangedDodge = OpponentHits(7.0f, true, true);
// Not marked to miss, so the skills decide. DodgeFirstAttack turns it into a dodge and the hero
// keeps his 60 HP, while with DodgeHeal it lands and leaves 53. The threshold rows for
// HighDodgeWhenLowHP count on the 7 as well: 10 - 7 = 3 is below 4 and gives 80, but 11 - 7 = 4 is
// not below it and gives 0.
const SkillRow::Act kMeleeHit = OpponentHits(7.0f, false);

// A hit that no dodge chance can stop.
game::AttackData SureHit(SkillFightTest& f) {
    game::Damage hit(f.enemies[0], game::DamageType::Normal, 7.0f);
    // The hero of the row that uses this has a dodge chance of 40 when the blow comes. Without
    // this flag the result would hang on a roll; with it the 7 reliably take his 10 armor down to
    // 3, which ends the full-armor bonus.
    hit.IsUndodgeAble = true;
    f.hero->TakeDamage(hit);
    f.Run(2.0);
    // Empty on purpose: the checks in this file take their numbers from the fight itself and do
    // not read the attack data.
    return game::AttackData();
}

// Nothing happens: the row reads the hero's numbers.
game::AttackData Nothing(SkillFightTest&) {
    return game::AttackData();
}

// Both chances are compared even when a skill is about one of them, so a melee bonus that leaked
// into the ranged chance would fail. The numbers also pin the limits: Dodge of 95 is held at 80,
// while FullArmorDodge of 90 stays 90.
SkillRow::Check Chances(float melee, float ranged) {
    return [=](SkillFightTest& f, const game::AttackData&) {
        EXPECT_FLOAT_EQ(f.hero->GetMeleeDodgeChance(), melee);
        EXPECT_FLOAT_EQ(f.hero->GetRangedDodgeChance(), ranged);
    };
}

// Maximum and current armor get the same number, so the hero counts as fully armored whatever it
// is. With 0 he is full and without armor at once, which is why FullArmor(0) serves both the
// full-armor row expecting 40 and the HavingNoArmorRaisesDodge row expecting 8.
SkillRow::Prepare FullArmor(int armor) {
    return [=](SkillFightTest& f, game::Skill&) {
        f.hero->baseMaxArmor = armor;
        f.hero->Armor = armor;
        // The armor was written straight into the fields, so the skills that depend on it are
        // brought up to date by this call before the row goes on.
        game::SkillHelper::CheckArmorRelated(*f.hero);
    };
}

// The hero's next attack is a counter of the modifier, credited to the skill.
SkillRow::Check CounterArmed(SkillID id, float modifier) {
    return [=](SkillFightTest& f, const game::AttackData&) {
        const game::CharacterBehaviour& behaviour = *f.hero->CharacterBehaviour;
        EXPECT_TRUE(behaviour.isPerformingCounterAttack);
        EXPECT_FLOAT_EQ(behaviour.counterAttackDmgModfier, modifier);
        // Compared with a list of exactly one skill, so a counter credited to a second skill as
        // well, or to none, fails.
        EXPECT_EQ(behaviour.counterAttackIDs, game::SkillList{id});
    };
}

// Already has the shape of a check, so rows name it without calling it. It serves the cases that
// must not arm a counter: a dodged arrow for CounterAttack, and a dodged arrow outside a fight for
// RangedDodgeDoesCounterAttack.
void NoCounter(SkillFightTest& f, const game::AttackData&) {
    EXPECT_FALSE(f.hero->CharacterBehaviour->isPerformingCounterAttack);
}

// clang-format off
const std::vector<SkillRow> kRows = {
    // The chances.
    {"Dodge", SkillID::Dodge, 5.0f, 0.0f, 0, nullptr, {{50}}, Chances(5.0f, 5.0f), EnemyKind::Enemy, false, Nothing},
    {"DodgeIsCappedAt80", SkillID::Dodge, 95.0f, 0.0f, 0, nullptr, {{50}}, Chances(80.0f, 80.0f), EnemyKind::Enemy,
     false, Nothing},
    {"MeleeDodge", SkillID::MeleeDodge, 5.0f, 0.0f, 0, nullptr, {{50}}, Chances(5.0f, 0.0f), EnemyKind::Enemy, true,
     Nothing},
    {"RangedDodge", SkillID::RangedDodge, 8.0f, 0.0f, 0, nullptr, {{50}}, Chances(0.0f, 8.0f), EnemyKind::Enemy, true,
     Nothing},
    // The base 10 doubled; the run's 3 is not.
    {"DoubleBaseRangedDodge", SkillID::DoubleBaseRangedDodge, 2.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) {
         // The two parts are set apart to show which one is doubled: 2 * 10 + 3 = 23. Doubling the
         // sum would give 26.
         f.hero->dodgeChanceRanged = 10.0f;
         f.hero->accumalatedRangedDodge = 3.0f;
     },
     {{50}}, Chances(0.0f, 23.0f), EnemyKind::Enemy, false, Nothing},
    {"DodgeIntoDodgeAfterADodgeUntilHit", SkillID::DodgeIntoDodge, 10.0f, 0.0f, 0, nullptr, {{50}, 60, 0, 1},
     [](SkillFightTest& f, const game::AttackData& a) {
         // The row's count of 1 belongs to the moment before this check, when the dodge of the act
         // has just raised the chance to 10. The check then goes on to end the streak itself.
         Chances(10.0f, 10.0f)(f, a);
         // A hit of 0 is still a hit: it resets the count without touching the hero's HP. It has
         // to be undodgeable, because the streak gives him a chance of 10 to dodge it and so to
         // lengthen the streak instead.
         game::Damage hit(f.enemies[0], game::DamageType::Normal, 0.0f);
         hit.IsUndodgeAble = true;
         f.hero->TakeDamage(hit);
         EXPECT_EQ(f.Count(SkillID::DodgeIntoDodge), 0);
         Chances(0.0f, 0.0f)(f, a);
     },
     EnemyKind::Enemy, false, kMeleeDodge},
    // A hit brings him below 4 HP.
    {"HighDodgeWhenLowHP", SkillID::HighDodgeWhenLowHP, 4.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->hp = 10; }, {{50}, 3}, Chances(80.0f, 80.0f), EnemyKind::Enemy,
     false, kMeleeHit},
    {"HighDodgeWhenLowHPNotAtTheThreshold", SkillID::HighDodgeWhenLowHP, 4.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->hp = 11; }, {{50}, 4}, Chances(0.0f, 0.0f), EnemyKind::Enemy,
     false, kMeleeHit},
    {"FullArmorDodgeIsNotCapped", SkillID::FullArmorDodge, 90.0f, 0.0f, 0, FullArmor(10), {{50}, 60, 10},
     Chances(90.0f, 90.0f), EnemyKind::Enemy, false, Nothing},
    {"FullArmorDodgeWithNoArmorAtAll", SkillID::FullArmorDodge, 40.0f, 0.0f, 0, FullArmor(0), {{50}},
     Chances(40.0f, 40.0f), EnemyKind::Enemy, false, Nothing},
    {"FullArmorDodgeEndsWithTheArmor", SkillID::FullArmorDodge, 40.0f, 0.0f, 0, FullArmor(10), {{50}, 60, 3},
     Chances(0.0f, 0.0f), EnemyKind::Enemy, false, SureHit},
    // 5.5 rounds to 6.
    {"HavingArmorIncreasesDodge", SkillID::HavingArmorIncreasesDodge, 5.5f, 0.0f, 0, FullArmor(10), {{50}, 60, 10},
     Chances(6.0f, 6.0f), EnemyKind::Enemy, false, Nothing},
    {"HavingNoArmorRaisesDodgeForMeleeOnly", SkillID::HavingNoArmorRaisesDodge, 8.0f, 0.0f, 0, FullArmor(0), {{50}},
     Chances(8.0f, 0.0f), EnemyKind::Enemy, false, Nothing},
    // Forced dodges.
    {"DodgeFirstAttack", SkillID::DodgeFirstAttack, 0.0f, 0.0f, 0, nullptr, {{50}, 60},
     [](SkillFightTest& f, const game::AttackData&) {
         // The act's blow was the first attack and was dodged, hence 60 HP in the row. This second
         // one must land, 60 - 7 = 53, which shows that the skill is spent after one dodge.
         EnemyHitsHero(f, f.enemies[0], 7.0f, false);
         EXPECT_EQ(f.hero->hp, 53);
     },
     EnemyKind::Enemy, false, kMeleeHit},
    {"DodgeFirstAttackNotForArrows", SkillID::DodgeFirstAttack, 0.0f, 0.0f, 0, nullptr, {{50}, 53}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(7.0f, true)},
    {"DodgeNextAttacksSpendsACharge", SkillID::DodgeNextAttacks, 2.0f, 0.0f, 0, nullptr, {{50}, 60, 0, 1}, nullptr,
     EnemyKind::Enemy, true, OpponentHits(7.0f, true)},
    {"DodgeNextAttacksWithoutCharges", SkillID::DodgeNextAttacks, 2.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 0; }, {{50}, 53}, nullptr, EnemyKind::Enemy, true, kMeleeHit},
    // Reactions to a dodge.
    {"DodgeHeal", SkillID::DodgeHeal, 3.0f, 0.0f, 0, nullptr, {{50}, 63}, nullptr, EnemyKind::Enemy, false,
     kMeleeDodge},
    {"DodgeHealNotOnAHit", SkillID::DodgeHeal, 3.0f, 0.0f, 0, nullptr, {{50}, 53}, nullptr, EnemyKind::Enemy, false,
     kMeleeHit},
    {"DodgingPotionRefill", SkillID::DodgingPotionRefill, 0.0f, 100.0f, 0,
     [](SkillFightTest& f, game::Skill&) { OneUsedPotion(f); }, {{50}},
     [](SkillFightTest&, const game::AttackData&) { EXPECT_EQ(UsedPotions(), 0u); }, EnemyKind::Enemy, false,
     kMeleeDodge},
    // Only the enemies behind the line.
    {"DodgingHitsAll", SkillID::DodgingHitsAll, 4.0f, 0.0f, 2, nullptr, {{50, 46, 46}}, nullptr, EnemyKind::Enemy,
     false, kMeleeDodge},
    {"DodgeSeveralTimesWillHealOnTheSecond", SkillID::DodgeSeveralTimesWillHeal, 3.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{50}, 63, 0, 0}, nullptr, EnemyKind::Enemy, false,
     kRangedDodge},
    {"DodgeSeveralTimesWillHealCountsTheFirst", SkillID::DodgeSeveralTimesWillHeal, 3.0f, 0.0f, 0, nullptr,
     {{50}, 60, 0, 1}, nullptr, EnemyKind::Enemy, false, kRangedDodge},
    {"DodgeSeveralTimesWillHealStartsAgainWhenHit", SkillID::DodgeSeveralTimesWillHeal, 3.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{50}, 53, 0, 0}, nullptr, EnemyKind::Enemy, false,
     kMeleeHit},
    {"DodgeTwiceInRowWillHealFully", SkillID::DodgeTwiceInRowWillHealFully, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{50}, 100, 0, 0}, nullptr, EnemyKind::Enemy, false,
     kMeleeDodge},
    {"DodgeTwiceInRowStartsAgainWhenHit", SkillID::DodgeTwiceInRowWillHealFully, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{50}, 53, 0, 0}, nullptr, EnemyKind::Enemy, false,
     kMeleeHit},
    {"DodgeStuns", SkillID::DodgeStuns, 3.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_TRUE(Stunned(f.enemies[0])); }, EnemyKind::Enemy,
     false, kMeleeDodge},
    // A helping arrow of 2 to 3 from behind the hero reaches the opponent.
    {"MagicalArrorWhenDodge", SkillID::MagicalArrorWhenDodge, 3.0f, 0.0f, 0, nullptr, {{}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The arrow's damage varies, so the row lists no enemy HP and the range is tested here:
         // 50 - 3 = 47 at the lowest and 50 - 2 = 48 at the highest. The single credited hit rules
         // out a second arrow.
         EXPECT_EQ(HitsCreditedTo(f, f.enemies[0], SkillID::MagicalArrorWhenDodge), 1);
         EXPECT_GE(f.enemies[0]->hp, 47);
         EXPECT_LE(f.enemies[0]->hp, 48);
     },
     EnemyKind::Enemy, false, kMeleeDodge},
    {"DodgeDrainsLife", SkillID::DodgeDrainsLife, 3.0f, 0.0f, 0, nullptr, {{47}, 63}, nullptr, EnemyKind::Enemy,
     false, kRangedDodge},
    {"EveryxDodgeIncreasesDmgOnTheSixth", SkillID::EveryxDodgeIncreasesDmg, 2.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 5; }, {{50}, 60, 0, 0},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->AccumalatedMaxDMG, 2); }, EnemyKind::Enemy,
     false, kMeleeDodge},
    {"EveryxDodgeIncreasesDmgIsNotResetByHits", SkillID::EveryxDodgeIncreasesDmg, 2.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{50}, 53, 0, 4}, nullptr, EnemyKind::Enemy, false,
     kMeleeHit},
    // The attacker explodes; a second later its 50 maximum HP strike the enemy behind.
    {"DodgeCanExplodeEnemy", SkillID::DodgeCanExplodeEnemy, 0.0f, 100.0f, 1, nullptr, {{0, 0}}, nullptr,
     EnemyKind::Enemy, false, kMeleeDodge},
    {"DodgeCanExplodeEnemyFailedRoll", SkillID::DodgeCanExplodeEnemy, 0.0f, 0.0f, 1, nullptr, {{50, 50}}, nullptr,
     EnemyKind::Enemy, false, kMeleeDodge},
    // The opponent's own 7 go on to the enemy behind it.
    {"DodgeWillHitEnemyBehind", SkillID::DodgeWillHitEnemyBehind, 0.0f, 0.0f, 1, nullptr, {{50, 43}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The 43 HP in the row only show that 7 were lost; the credit shows that they came
         // through this skill.
         EXPECT_EQ(HitsCreditedTo(f, f.enemies[1], SkillID::DodgeWillHitEnemyBehind), 1);
     },
     EnemyKind::Enemy, false, kMeleeDodge},
    {"DodgeWillHitEnemyBehindNotForArrows", SkillID::DodgeWillHitEnemyBehind, 0.0f, 0.0f, 1, nullptr, {{50, 50}},
     nullptr, EnemyKind::Enemy, false, kRangedDodge},
    {"CounterAttack", SkillID::CounterAttack, 0.5f, 0.0f, 0, nullptr, {{50}},
     CounterArmed(SkillID::CounterAttack, 0.5f), EnemyKind::Enemy, false, kMeleeDodge},
    {"CounterAttackNotForArrows", SkillID::CounterAttack, 0.5f, 0.0f, 0, nullptr, {{50}}, NoCounter,
     EnemyKind::Enemy, false, kRangedDodge},
    {"DodgingRangedRepairs", SkillID::DodgingRangedRepairs, 3.0f, 0.0f, 0, nullptr, {{50}, 60, 3}, nullptr,
     EnemyKind::Enemy, false, kRangedDodge},
    {"DodgingRangedRepairsNotForMelee", SkillID::DodgingRangedRepairs, 3.0f, 0.0f, 0, nullptr, {{50}, 60, 0},
     nullptr, EnemyKind::Enemy, false, kMeleeDodge},
    {"RangedDodgeDoesCounterAttackWhileFighting", SkillID::RangedDodgeDoesCounterAttack, 0.5f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->CharacterBehaviour->isFighting = true; }, {{50}},
     CounterArmed(SkillID::RangedDodgeDoesCounterAttack, 0.5f), EnemyKind::Enemy, false, kRangedDodge},
    {"RangedDodgeDoesNoCounterAttackWhenNotFighting", SkillID::RangedDodgeDoesCounterAttack, 0.5f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->CharacterBehaviour->isFighting = false; }, {{50}}, NoCounter,
     EnemyKind::Enemy, false, kRangedDodge},
};
// clang-format on

TEST_P(DodgeSkillRows, OneDodge) {
    // The body stays this short because the row carries everything. A new situation needs a new
    // row, not a new test.
    Play();
}

// GoogleTest accepts only unique parameter names made of letters, digits and underscores, so the
// names that RowName hands over have to keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, DodgeSkillRows, ::testing::ValuesIn(kRows), RowName);

// Several rows of one skill collapse into one entry of the set. The comparison works both ways: a
// skill of the family without a row fails, and so does a row for a skill outside the family. A new
// dodge skill therefore needs its row and a new count here.
TEST(DodgeSkillTable, EveryDodgeSkillHasItsRows) {
    EXPECT_EQ(kDodgeSkills.size(), 25u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kDodgeSkills.begin(), kDodgeSkills.end()));
}

// Has no rows, so its test can use TEST_F; a fixture that takes parameters needs TEST_P.
class DodgeSkillGain : public SkillFightTest {};

TEST_F(DodgeSkillGain, TheKindDodgesShowTheirNumberWhenGained) {
    std::vector<float> melee;
    std::vector<float> ranged;
    // Has to be a reference: hooks set on a copy would not be the ones the fight calls.
    auto& services = testsupport::BattleUi().on;
    // The hook writes into the local vectors above, so it is of use only while this test body
    // runs.
    services.ShowIncreaseMeleeDodge = [&](game::Being&, float value, const game::SkillList& skills) {
        EXPECT_EQ(skills, game::SkillList{SkillID::MeleeDodge});
        melee.push_back(value);
    };
    services.ShowIncreaseRangedDodge = [&](game::Being&, float value, const game::SkillList& skills) {
        EXPECT_EQ(skills, game::SkillList{SkillID::RangedDodge});
        ranged.push_back(value);
    };
    // Gained rather than given, since the number is to be shown at the moment of gaining.
    Gain(SkillID::MeleeDodge, 5.0f);
    Gain(SkillID::RangedDodge, 8.0f);
    // Comparing whole vectors also counts the calls: showing 5 twice, or showing it through the
    // ranged hook as well, would fail.
    EXPECT_EQ(melee, std::vector<float>{5.0f});
    EXPECT_EQ(ranged, std::vector<float>{8.0f});
}

}  // namespace
}  // namespace skillfight
