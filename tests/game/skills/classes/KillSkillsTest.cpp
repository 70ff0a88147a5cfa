// The kill skills, one row per skill and situation: the hero's attack kills an enemy of the test
// fight (the opponent at the front, or one behind the line).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/battle/StatusEffect.h"
#include "tests/game/skills/classes/DefenceActs.h"
#include "tests/game/skills/classes/DefenceFamilies.h"

namespace skillfight {
namespace {

using game::EnemyKind;
using game::StatusEffectType;

// Runs one kill per row through the shared row fixture. A row gives the skill with its value and
// chance, how many enemies stand behind the opponent, a setup that weakens the victim, and the
// state expected afterwards: the enemies' HP from front to back, then where given the hero's HP,
// armor and the skill's count. Effects that these numbers cannot show are checked in an extra
// function. Some rows replace the attack, to strike the second enemy or to kill by other means. A
// closing table test compares the skills covered with the list of kill skills.
class KillSkillRows : public SkillRows {};

// Goes with HeroStrikes(1): the second enemy is made ready to die while the opponent in front
// keeps its 50 HP.
void WeakSecond(SkillFightTest& f, game::Skill&) {
    Weaken(f, 1);
}

// Archers in sight behind the line besides the melee enemies.
void ArchersBehind(SkillFightTest& f, int count) {
    // Archers are appended after the row's own enemies. With one melee enemy behind the opponent
    // they start at index 2, at x = 4, 5 and so on.
    for (int i = 0; i < count; ++i) f.AddEnemy(4.0f + static_cast<float>(i), 50, EnemyKind::Archer);
}

// clang-format off
const std::vector<SkillRow> kRows = {
    {"KillHeal", SkillID::KillHeal, 3.0f, 0.0f, 1, WeakOpponent, {{0, 50}, 63}},
    {"KillingRepairsArmor", SkillID::KillingRepairsArmor, 3.0f, 0.0f, 1, WeakOpponent, {{0, 50}, 60, 3}},
    {"FearfulExecutionFrightensEveryoneInSight", SkillID::FearfulExecution, 1.5f, 0.0f, 2, CriticalKill,
     {{0, 50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Both survivors must be frightened, not just the nearest one.
         EXPECT_TRUE(Has(f.enemies[1], StatusEffectType::Fearful));
         EXPECT_TRUE(Has(f.enemies[2], StatusEffectType::Fearful));
         // The critical 20 of the next hit, taken × 1.5.
         f.StrikeAt(*f.enemies[1]);
         // 20 × 1.5 = 30, and 50 - 30 leaves 20.
         EXPECT_EQ(f.enemies[1]->hp, 20);
     }},
    {"FearfulExecutionNotWithoutACritical", SkillID::FearfulExecution, 1.5f, 0.0f, 1, WeakOpponent, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_FALSE(Has(f.enemies[1], StatusEffectType::Fearful));
     }},
    {"FastHealingKill", SkillID::FastHealingKill, 4.0f, 0.0f, 1, WeakOpponent, {{0, 50}, 64}},
    {"FastHealingKillNotOfAnEnemyThatHurtYou", SkillID::FastHealingKill, 4.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         Weaken(f, 0);
         // Set by hand, so no real blow changes the hero's HP. The hero must stay at 60, where the
         // row above ends at 64.
         f.enemies[0]->HasDealtDamage = true;
     },
     {{0, 50}, 60}},
    {"AllThorns", SkillID::AllThorns, 2.0f, 0.0f, 2, WeakOpponent, {{0, 48, 48}}},
    {"KillingRefillsPotion", SkillID::KillingRefillsPotion, 0.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         Weaken(f, 0);
         // Gives the skill something to refill. The chance of 100 makes the roll certain, so no
         // used potion may be left.
         OneUsedPotion(f);
     },
     {{0, 50}}, [](SkillFightTest&, const game::AttackData&) { EXPECT_EQ(UsedPotions(), 0u); }},
    {"KillingEnemyBehindHeals", SkillID::KillingEnemyBehindHeals, 3.0f, 0.0f, 1, WeakSecond, {{50, 0}, 63},
     nullptr, EnemyKind::Enemy, false, HeroStrikes(1)},
    {"KillingEnemyBehindHealsNotForTheFrontOne", SkillID::KillingEnemyBehindHeals, 3.0f, 0.0f, 1, WeakOpponent,
     {{0, 50}, 60}},
    {"IncreaseDmgAfterKillingEnemy", SkillID::IncreaseDmgAfterKillingEnemy, 0.5f, 5.0f, 1, WeakOpponent, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         const game::StatusEffect* effect =
             f.hero->beingStatusEffects->Find(StatusEffectType::IncreaseDmgAfterKill);
         // Ends the check here if the effect is missing, before the pointer is read.
         ASSERT_NE(effect, nullptr);
         // The duration comes from the row's chance column, 5, and the value column holds the
         // bonus.
         EXPECT_EQ(effect->Duration, 5);
         f.StrikeAt(*f.enemies[1]);
         // The ordinary 10 grows by half to 15, so 50 becomes 35. The strike has to come before
         // the Run below, which lets the effect expire.
         EXPECT_EQ(f.enemies[1]->hp, 35);
         f.Run(5.0);
         EXPECT_FALSE(Has(f.hero, StatusEffectType::IncreaseDmgAfterKill));
     }},
    {"HealFullySoonCountsTheKillsDown", SkillID::HealFullySoon, 2.0f, 0.0f, 1, WeakOpponent, {{0, 50}, 60, 0, 1},
     nullptr, EnemyKind::Enemy, true},
    {"HealFullySoonHealsAtZero", SkillID::HealFullySoon, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Weaken(f, 0);
         // One kill short of the goal: this kill takes the count from 1 to 0 and the hero is
         // healed from 60 to 100.
         s.Count = 1;
     },
     {{0, 50}, 100, 0, 0}, nullptr, EnemyKind::Enemy, true},
    {"HealFullySoonActsOncePerGain", SkillID::HealFullySoon, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Weaken(f, 0);
         // As if the heal had already happened: the kill takes the count on to -1 and HP stays at
         // 60. Only reaching exactly 0 heals.
         s.Count = 0;
     },
     {{0, 50}, 60, 0, -1}, nullptr, EnemyKind::Enemy, true},
    {"RepairFullySoonRepairsAtZero", SkillID::RepairFullySoon, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Weaken(f, 0);
         // The same countdown as for the heal, but at 0 the armor goes from 0 to 10 and HP stays
         // at 60.
         s.Count = 1;
     },
     {{0, 50}, 60, 10, 0}, nullptr, EnemyKind::Enemy, true},
    {"TrippleRageEveryFourthEnemyCountsKills", SkillID::TrippleRageEveryFourthEnemy, 0.0f, 0.0f, 1, WeakOpponent,
     {{0, 50}, 60, 0, 1}},
    // The critical 20 killed; the same 20 are drained from the other enemy.
    {"CriticalKillStillsLifeFromRandom", SkillID::CriticalKillStillsLifeFromRandom, 0.0f, 0.0f, 1, CriticalKill,
     {{0, 30}, 80}},
    {"CriticalKillStillsLifeNotWithoutACritical", SkillID::CriticalKillStillsLifeFromRandom, 0.0f, 0.0f, 1,
     WeakOpponent, {{0, 50}, 60}},
    {"CritKillsIncreasesMaxHp", SkillID::CritKillsIncreasesMaxHp, 5.9f, 0.0f, 1, CriticalKill, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxHP(), 105); }},
    // The dead opponent's 50 maximum HP strike the other enemy a second later.
    {"OnDyingHasChanceToExplodeEnemy", SkillID::OnDyingHasChanceToExplodeEnemy, 0.0f, 100.0f, 1, WeakOpponent,
     {{0, 0}}},
    {"OnDyingHasChanceToExplodeEnemyFailedRoll", SkillID::OnDyingHasChanceToExplodeEnemy, 0.0f, 0.0f, 1,
     WeakOpponent, {{0, 50}}},
    {"DoExtraDamageAndHeal", SkillID::DoExtraDamageAndHeal, 3.0f, 0.0f, 1, WeakOpponent, {{0, 50}, 63},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->AccumalatedMaxDMG, 3); },
     EnemyKind::Enemy, true},
    {"KillingIncreasesRangedDodge", SkillID::KillingIncreasesRangedDodge, 4.0f, 0.0f, 1, WeakOpponent, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_FLOAT_EQ(f.hero->accumalatedRangedDodge, 4.0f);
         // The bonus must go to ranged dodge alone.
         EXPECT_FLOAT_EQ(f.hero->accumalatedMeleeDodge, 0.0f);
     }},
    {"EachKillStunsRangedEnemy", SkillID::EachKillStunsRangedEnemy, 3.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         Weaken(f, 0);
         // Puts the archer at index 2, behind a melee enemy at index 1 that the skill has to pass
         // over.
         ArchersBehind(f, 1);
     },
     {{0, 50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The nearer melee enemy is not stunned, so the skill picks by kind and not by distance.
         EXPECT_FALSE(Stunned(f.enemies[1]));
         EXPECT_TRUE(Stunned(f.enemies[2]));
     }},
    {"EachKillStunsAllRangedEnemy", SkillID::EachKillStunsAllRangedEnemy, 3.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         Weaken(f, 0);
         // Two archers, at indexes 2 and 3, tell this skill from the one that stuns a single
         // archer.
         ArchersBehind(f, 2);
     },
     {{0, 50, 50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_FALSE(Stunned(f.enemies[1]));
         EXPECT_TRUE(Stunned(f.enemies[2]));
         EXPECT_TRUE(Stunned(f.enemies[3]));
     }},
    {"TwoEnemiesInBackTakeDmgWhenKillHitsThree", SkillID::TwoEnemiesInBackTakeDmgWhenKill, 4.0f, 0.0f, 4,
     WeakOpponent, {{}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The enemies struck are not fixed, so the row lists no HP and the hits are counted here
         // instead.
         int struck = 0;
         // Starts at 1 because index 0 is the opponent that was just killed.
         for (size_t i = 1; i < f.enemies.size(); ++i) {
             // Either untouched at 50 or struck once for 4. An enemy struck twice would be at 42
             // and fail.
             EXPECT_TRUE(f.enemies[i]->hp == 46 || f.enemies[i]->hp == 50) << i;
             struck += f.enemies[i]->hp == 46 ? 1 : 0;
         }
         // Three of the four are struck, although the skill's name speaks of two.
         EXPECT_EQ(struck, 3);
     }},
    {"TwoEnemiesInBackTakeDmgWhenKillWithOneInSight", SkillID::TwoEnemiesInBackTakeDmgWhenKill, 4.0f, 0.0f, 1,
     WeakOpponent, {{0, 46}}},
    {"StunEnemyWhenKillingEnemyInfrontOfit", SkillID::StunEnemyWhenKillingEnemyInfrontOfit, 3.0f, 0.0f, 2,
     WeakOpponent, {{0, 50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Only the enemy right behind the dead one is stunned, not the one after it.
         EXPECT_TRUE(Stunned(f.enemies[1]));
         EXPECT_FALSE(Stunned(f.enemies[2]));
     }},
    {"KillingEnemyDealsThornDamageToOneEnemy", SkillID::KillingEnemyDealsThornDamageToOneEnemy, 2.0f, 0.0f, 1,
     WeakOpponent, {{0, 48}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The HP of 48 alone would not tell who dealt the 2 damage, so the credit is checked too.
         EXPECT_EQ(HitsCreditedTo(f, f.enemies[1], SkillID::KillingEnemyDealsThornDamageToOneEnemy), 1);
     }},
    {"DeflectAfterKill", SkillID::DeflectAfterKill, 3.0f, 0.0f, 1, WeakOpponent, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Without the effect the blow below would prove nothing, so the check ends here if it is
         // missing.
         ASSERT_TRUE(Has(f.hero, StatusEffectType::DeflectAfterKill));
         EnemyHitsHero(f, f.enemies[1], 7.0f, false);
         // The hero has no armor to take the 7, so unchanged HP means that the blow was deflected.
         EXPECT_EQ(f.hero->hp, 60);
     }},
    // The dying enemy's own 3, times 2 (the value cut), on the enemy before it.
    {"EnemyInBackDiesWillAttackEnemyInFront", SkillID::EnemyInBackDiesWillAttackEnemyInFront, 2.5f, 0.0f, 1,
     WeakSecond, {{44, 0}}, nullptr, EnemyKind::Enemy, false, HeroStrikes(1)},
    {"EnemyInBackDiesWithNoOneInFront", SkillID::EnemyInBackDiesWillAttackEnemyInFront, 2.0f, 0.0f, 1,
     WeakOpponent, {{0, 50}}},
    {"EachKillInBackDrains", SkillID::EachKillInBackDrains, 3.0f, 0.0f, 1, WeakSecond, {{47, 0}, 63}, nullptr,
     EnemyKind::Enemy, false, HeroStrikes(1)},
    {"EachKillInBackDrainsNotForTheFrontOne", SkillID::EachKillInBackDrains, 3.0f, 0.0f, 1, WeakOpponent,
     {{0, 50}, 60}},
    {"EachKillDrainsFromRandom", SkillID::EachKillDrainsFromRandom, 3.0f, 0.0f, 1, WeakOpponent, {{0, 47}, 63}},
    {"EachKillDrainsFromRandomWithNoOneLeft", SkillID::EachKillDrainsFromRandom, 3.0f, 0.0f, 0, WeakOpponent,
     {{0}, 60}},
    // Two arrows (the chance) of 2 to 3 from behind the hero reach the front enemy.
    {"KillingEnemyInBackFiresArrows", SkillID::KillingEnemyInBackFiresArrows, 3.0f, 2.0f, 1, WeakSecond, {{}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The arrows need time to fly before their hits can be counted.
         f.Run(1.0);
         EXPECT_EQ(HitsCreditedTo(f, f.enemies[0], SkillID::KillingEnemyInBackFiresArrows), 2);
         // Two arrows of 2 to 3 take between 4 and 6, so the front enemy ends between 44 and 46.
         EXPECT_GE(f.enemies[0]->hp, 44);
         EXPECT_LE(f.enemies[0]->hp, 46);
     },
     EnemyKind::Enemy, false, HeroStrikes(1)},
    {"KillingEnemyInBackFiresNoArrowsForTheFrontOne", SkillID::KillingEnemyInBackFiresArrows, 3.0f, 2.0f, 1,
     WeakOpponent, {{0, 50}}},
    // The dead archer's arrow flies away from the hero through the enemy behind it.
    {"KillingArcherFiresArrowBackwards", SkillID::KillingArcherFiresArrowBackwards, 0.0f, 0.0f, 2, WeakOpponent,
     {{0, 47, 47}, 60}, nullptr, EnemyKind::Archer},
    {"KillingArcherFiresNoArrowWhenItsOwnArrowKilledIt", SkillID::KillingArcherFiresArrowBackwards, 0.0f, 0.0f, 1,
     WeakOpponent, {{0, 50}}, nullptr, EnemyKind::Archer, false,
     [](SkillFightTest& f) {
         // Replaces the hero's strike with damage credited to the skill itself, as if its arrow
         // had made the kill. The enemy behind must keep its 50 HP, so such a kill sets off no
         // further arrow.
         f.enemies[0]->TakeDamage(
             game::Damage(f.hero, game::DamageType::Normal, 10.0f, SkillID::KillingArcherFiresArrowBackwards));
         // Gives an arrow fired by mistake time to reach the enemy behind.
         f.Run(2.0);
         // No attack was made, but the row's attack step has to return one, so an empty one is
         // handed back.
         return game::AttackData();
     }},
};
// clang-format on

TEST_P(KillSkillRows, OneKill) {
    Play();
}

// Each row becomes a separate test, named by RowName.
INSTANTIATE_TEST_SUITE_P(Rows, KillSkillRows, ::testing::ValuesIn(kRows), RowName);

// Several rows may share a skill, and the set of ids counts it once. A skill added to kKillSkills
// without a row fails here, and so does a row whose skill is not in that list.
TEST(KillSkillTable, EveryKillSkillHasItsRows) {
    EXPECT_EQ(kKillSkills.size(), 27u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kKillSkills.begin(), kKillSkills.end()));
}

}  // namespace
}  // namespace skillfight
