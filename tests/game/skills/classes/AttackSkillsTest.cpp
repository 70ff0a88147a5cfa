// The skills of the hero's attack cycle, one row per skill: the hero (10 damage, 60 of 100 HP,
// 0 of 10 armor, no critical hit unless a row says so) strikes an opponent of 50 HP with enemies of
// 50 HP behind it, and the row states what every one of them has afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/InSight.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace skillfight {
namespace {

// Plays a table of single attacks by the hero and compares what is left afterwards: the HP of each
// enemy and, where a row gives them, the hero's HP, his armor and the skill's counter. A row names
// a skill with its value and its chance, the number of enemies behind the opponent, a setup that
// can change the fight or the skill before the act, and the expected state. It can add a check of
// its own, another kind of enemy, or an act in place of the usual strike. GoogleTest turns each
// row into a case that runs through the inherited Play(). A last test compares the skills in the
// table with kAttackCycleSkills.
class AttackSkillRows : public SkillRows {};

// clang-format off
const std::vector<SkillRow> kRows = {
    {"FuryAttackOnTheFifthAttack", SkillID::FuryAttack, 0.5f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{35, 50}},
     [](SkillFightTest&, const game::AttackData& used) {
         // The counter set to 4 makes this strike the fifth, which takes 10 + 0.5 × 10 = 15 of the
         // 50 HP. The HP only prove the amount, so the type is checked too. The next row starts
         // from an untouched counter and gets a plain 10 and a count of 1.
         EXPECT_EQ(used.AttackType, game::AttackType::FuryAttack);
     }},
    {"FuryAttackCountsTheOthers", SkillID::FuryAttack, 0.5f, 0.0f, 1, nullptr, {{40, 50}, 60, 0, 1}, nullptr},
    {"Every5thAttackIsRiposteStabsUndodgeably", SkillID::Every5thAttackIsRiposte, 0.75f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // Four attacks are counted in advance, so the single strike of the row is already the
         // fifth.
         s.Count = 4;
         // With this chance a plain strike is dodged and leaves 50 HP. The 18 HP lost therefore
         // show that the stab ignores dodging.
         f.enemies[0]->dodgeChanceMelee = 100.0f;
     },
     // 10 + 7.5 = 17.5 points take 18 HP (halves to even).
     {{32, 50}}, nullptr},
    {"EarlyFuryOnAFreshTarget", SkillID::EarlyFury, 1.0f, 100.0f, 1, nullptr, {{30, 50}},
     [](SkillFightTest&, const game::AttackData& used) {
         // The value of 1 adds the strike's 10 points once more: 50 - 20 = 30. The next row keeps
         // the chance of 100 but marks the target as attacked once before, and only 10 points are
         // dealt, so there the target's history decides and not the roll.
         EXPECT_EQ(used.AttackType, game::AttackType::FuryAttack);
     }},
    {"EarlyFuryNotOnATargetAttackedBefore", SkillID::EarlyFury, 1.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfTimesAttackedByMe = 1; }, {{40, 50}}, nullptr},
    {"RiposteFirstAttackStabs", SkillID::RiposteFirstAttack, 1.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->dodgeChanceMelee = 100.0f; }, {{30, 50}}, nullptr},
    {"RiposteOnLowLifeEnemiesBelowHalf", SkillID::RiposteOnLowLifeEnemies, 1.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->hp = 24; }, {{4, 50}}, nullptr},
    {"RiposteOnLowLifeEnemiesNotAtHalf", SkillID::RiposteOnLowLifeEnemies, 1.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->hp = 25; }, {{15, 50}}, nullptr},
    {"EveryXAttackHitsNextInsteadOnTheFifth", SkillID::EveryXAttackHitsNextInstead, 0.5f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{50, 35}, 60, 0, 0}, nullptr},
    {"EveryXAttackHitsNextInsteadWithNobodyBehind", SkillID::EveryXAttackHitsNextInstead, 0.5f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{40}, 60, 0, 0}, nullptr},
    {"RandomAttackStrikesWhomTheDrawPicks", SkillID::RandomAttack, 0.0f, 0.0f, 2,
     [](SkillFightTest&, game::Skill&) { testsupport::ScriptDraws({testsupport::Pick(2, 3)}); },
     {{50, 50, 40}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The assertion has to end the check when no hit was recorded, because the next line
         // reads the first element. The draw scripted in the setup picks the last of the three
         // enemies, so that one drops to 40 and the opponent in front keeps its 50.
         ASSERT_EQ(f.HitsOn(f.enemies[2]).size(), 1u);
         // Ten lost points look the same whichever skill caused them, so the credit is read from
         // the recorded hit.
         EXPECT_TRUE(f.HitsOn(f.enemies[2])[0].CreditedTo(SkillID::RandomAttack));
     }},
    {"HitDoesSmallDamageToBehind", SkillID::HitDoesSmallDamageToBehind, 3.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[1]->dodgeChanceMelee = 100.0f; }, {{40, 47}}, nullptr},
    {"HitDoesSmallDamageToBehindWithNobodyBehind", SkillID::HitDoesSmallDamageToBehind, 3.0f, 0.0f, 0, nullptr,
     {{40}}, nullptr},
    {"RandomHitInTheBackRepeatsTheHit", SkillID::RandomHitInTheBack, 0.0f, 0.0f, 1, nullptr, {{40, 40}}, nullptr},
    {"AttacksWithoutCriticalOnTheSixth", SkillID::AttacksWithoutCritical, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // Five attacks without a critical hit are already counted. This strike is the sixth: it
         // takes 10 × 2 = 20 points and puts the counter back to 0, the last number of the row.
         s.Count = 5;
         // The sixth attack lands in spite of a certain dodge, otherwise the opponent would still
         // have 50 HP.
         f.enemies[0]->dodgeChanceMelee = 100.0f;
     },
     {{30, 50}, 60, 0, 0}, nullptr},
    {"AttacksWithoutCriticalStartsAgainAtACritical", SkillID::AttacksWithoutCritical, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // Starting from 5 makes the restart visible: a counter that began at 0 could not show
         // whether the critical hit had reset it.
         s.Count = 5;
         // Alone, in the CritHits rows below, this setup makes the strike take 20 points. Here the
         // opponent also loses 20 and not 40, so the critical hit and the skill's factor of 2 do
         // not multiply each other.
         Critical(f, s);
     },
     {{30, 50}, 60, 0, 0}, nullptr},
    {"ExecuteArcherAfterStopping", SkillID::ExecuteArcherAfterStopping, 0.0f, 0.0f, 1, nullptr, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Its hit found a corpse: no landed attack.
         EXPECT_EQ(f.enemies[0]->NumberOfLandedAttacksOnEnemy, 0);
     },
     game::EnemyKind::Archer},
    {"ExecuteArcherNotAfterAnAttack", SkillID::ExecuteArcherAfterStopping, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.hero->numberOfAttacksSinceHalting = 1; }, {{40, 50}}, nullptr, game::EnemyKind::Archer},
    {"ExecuteArcherNotAMeleeEnemy", SkillID::ExecuteArcherAfterStopping, 0.0f, 0.0f, 1, nullptr, {{40, 50}},
     nullptr},
    {"AttackHitsAllOthersInstead", SkillID::AttackHitsAllOthersInstead, 0.0f, 100.0f, 2, nullptr, {{50, 40, 40}},
     nullptr},
    {"Every10thHitHitsAll", SkillID::Every10thHitHitsAll, 0.0f, 0.0f, 2,
     [](SkillFightTest&, game::Skill& s) { s.Count = 9; }, {{40, 40, 40}, 60, 0, 0}, nullptr},
    {"Every10thHitHitsAllCountsOnlyLandedHits", SkillID::Every10thHitHitsAll, 0.0f, 0.0f, 2,
     [](SkillFightTest& f, game::Skill& s) {
         // One landed hit short of the tenth. In the row above the same start brings all three
         // enemies to 40 and the counter to 0.
         s.Count = 9;
         // The dodge keeps the tenth hit from landing, so nobody loses HP and the counter stays at
         // 9: a miss neither advances nor resets it.
         f.enemies[0]->dodgeChanceMelee = 100.0f;
     },
     {{50, 50, 50}, 60, 0, 9}, nullptr},
    {"Every4thHitHitsAll", SkillID::Every4thHitHitsAll, 0.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 3; }, {{40, 40}, 60, 0, 0}, nullptr},
    {"AttacksWitoutMissingWillDoThorns", SkillID::AttacksWitoutMissingWillDoThorns, 3.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 3; }, {{37}, 60, 0, 0}, nullptr},
    {"AttacksWitoutMissingWillDoThornsStartsAgainAtAMiss", SkillID::AttacksWitoutMissingWillDoThorns, 3.0f, 0.0f,
     0,
     [](SkillFightTest& f, game::Skill& s) {
         // The counter must not start at 0, or the expected 0 would not prove that the miss reset
         // it.
         s.Count = 3;
         // The strike misses, so the 3 extra points go with it. In the row above, where it lands,
         // the opponent loses 10 + 3 and ends at 37.
         f.enemies[0]->dodgeChanceMelee = 100.0f;
     },
     {{50}, 60, 0, 0}, nullptr},
    {"HittingEnemyBeforeTheyAttackHeals", SkillID::HittingEnemyBeforeTheyAttackHeals, 4.0f, 0.0f, 1, nullptr,
     {{40, 50}, 64}, nullptr},
    {"HittingEnemyBeforeTheyAttackHealsEvenOnAMiss", SkillID::HittingEnemyBeforeTheyAttackHeals, 4.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->dodgeChanceMelee = 100.0f; }, {{50, 50}, 64}, nullptr},
    {"HittingEnemyAfterTheyAttackedHealsNot", SkillID::HittingEnemyBeforeTheyAttackHeals, 4.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->HasAttacked = true; }, {{40, 50}, 60}, nullptr},
    {"FirstAttackAfterStopHitsThreeEnemies", SkillID::FirstAttackAfterStopHitsThreeEnemies, 0.0f, 0.0f, 3,
     nullptr, {{40, 40, 40, 40}}, nullptr},
    {"FirstAttackAfterStopHitsNobodyLater", SkillID::FirstAttackAfterStopHitsThreeEnemies, 0.0f, 0.0f, 2,
     [](SkillFightTest& f, game::Skill&) { f.hero->numberOfAttacksSinceHalting = 3; }, {{40, 50, 50}},
     nullptr},
    {"FirstAttackAfterStopHeals", SkillID::FirstAttackAfterStopHeals, 0.0f, 0.0f, 1, nullptr, {{40, 50}, 70},
     nullptr},
    {"FirstAttackAfterStopHealsNothingAfterADodge", SkillID::FirstAttackAfterStopHeals, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->dodgeChanceMelee = 100.0f; }, {{50, 50}, 60},
     nullptr},
    {"FirstAttackAfterStopRepairs", SkillID::FirstAttackAfterStopRepairs, 0.0f, 0.0f, 1, nullptr,
     {{40, 50}, 60, 10}, nullptr},
    {"AttackAfterStopAlsoHitsNextUndodgeably", SkillID::AttackAfterStopAlsoHitsNext, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[1]->dodgeChanceMelee = 100.0f; }, {{40, 40}}, nullptr},
    {"CriticalDmgAlsoHitsAnotherEnemy", SkillID::CriticalDmgAlsoHitsAnotherEnemy, 0.5f, 0.0f, 1, Critical,
     {{30, 40}}, nullptr},
    {"CriticalDmgNotAfterADodge", SkillID::CriticalDmgAlsoHitsAnotherEnemy, 0.5f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // The strike is set up as a critical hit so that the dodge is the one thing that can stop
         // the skill. In the row above it lands for 20, and the next enemy takes 20 × 0.5 = 10.
         Critical(f, s);
         f.enemies[0]->dodgeChanceMelee = 100.0f;
     },
     {{50, 50}}, nullptr},
    {"CritHitsNextOpponent", SkillID::CritHitsNextOpponent, 0.0f, 0.0f, 2, Critical, {{30, 30, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         const auto on = f.HitsOn(f.enemies[1]);
         // Exactly one hit also rules out that the 20 points were made up of two smaller ones, and
         // it makes reading on[0] valid.
         ASSERT_EQ(on.size(), 1u);
         // The second enemy loses the full 20 points of the critical strike, but the hit itself is
         // not critical. Doubled once more it would take 40 and leave 10 HP.
         EXPECT_FALSE(on[0].critical);
         // The whole list is compared, so a further skill credited with this hit would fail the
         // row.
         EXPECT_EQ(on[0].skills, game::SkillList{SkillID::CritHitsNextOpponent});
     }},
    {"CritHitsAllOpponents", SkillID::CritHitsAllOpponents, 0.0f, 0.0f, 2, Critical, {{30, 30, 30}}, nullptr},
    {"CritHitsAllOpponentsNotWithoutACritical", SkillID::CritHitsAllOpponents, 0.0f, 0.0f, 2, nullptr,
     {{40, 50, 50}}, nullptr},
    {"HitCarriesToNext", SkillID::HitCarriesToNext, 0.0f, 100.0f, 2, nullptr, {{40, 40, 50}}, nullptr},
    {"HitCarriesToNextAlsoAfterADodge", SkillID::HitCarriesToNext, 0.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->dodgeChanceMelee = 100.0f; }, {{50, 40}}, nullptr},
    {"HitCarriesToNextFailedRoll", SkillID::HitCarriesToNext, 0.0f, 0.0f, 1, nullptr, {{40, 50}}, nullptr},
    {"EachHitCanHitNextEnemy", SkillID::EachHitCanHitNextEnemy, 0.0f, 100.0f, 1, nullptr, {{40, 40}}, nullptr},
    {"FirstAttackAlsoHitsNext", SkillID::FirstAttackAlsoHitsNext, 0.0f, 0.0f, 1, nullptr, {{40, 40}}, nullptr},
    {"FirstAttackAlsoHitsNextOnlyOnce", SkillID::FirstAttackAlsoHitsNext, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfTimesAttackedByMe = 2; }, {{40, 50}}, nullptr},
    {"KillingBlowHitsNext", SkillID::KillingBlowHitsNext, 0.0f, 0.0f, 2,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->hp = 10; }, {{0, 40, 50}}, nullptr},
    {"KillingBlowHitsNextNotWithoutAKill", SkillID::KillingBlowHitsNext, 0.0f, 0.0f, 1, nullptr, {{40, 50}},
     nullptr},
    {"KillingStrikeHitsAll", SkillID::KillingStrikeHitsAll, 0.5f, 0.0f, 2,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->hp = 10; }, {{0, 45, 45}}, nullptr},
    {"KillingAttackHitsTwo", SkillID::KillingAttackHitsTwo, 0.0f, 0.0f, 3,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->hp = 10; }, {{0, 40, 40, 50}}, nullptr},
    {"MagicalArrowWhenReachingOpponent", SkillID::MagicalArrowWhenReachingOpponent, 2.0f, 0.0f, 1, nullptr,
     {{48, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Fired when the hero reached the opponent, before any attack.
         const auto on = f.HitsOn(f.enemies[0]);
         // The arrow's 2 points (50 to 48) are the only hit allowed. A strike of the hero landing
         // in the same time would make it two.
         ASSERT_EQ(on.size(), 1u);
         EXPECT_TRUE(on[0].CreditedTo(SkillID::MagicalArrowWhenReachingOpponent));
     },
     game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         // Replaces the usual strike: time simply passes until the hero has reached the opponent,
         // since the arrow needs no attack to set it off.
         f.Run(3.0);
         // No strike was made here, so there is no attack data to report. The empty object only
         // fulfils the return type, and the row's check ignores it.
         return game::AttackData();
     }},
    {"RiposteAfterAttackArmsACounter", SkillID::RiposteAfterAttack, 0.5f, 100.0f, 1, nullptr, {{40, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // This is the data waiting for the hero's next attack, not that of the strike just made,
         // which is the unused second parameter. The strike itself stays plain (50 to 40), so the
         // skill's effect shows only here.
         const game::AttackData& next = f.hero->CharacterBehaviour->attackData;
         EXPECT_EQ(next.AttackType, game::AttackType::StabAttack);
         // The row's value of 0.5 is handed on as the modifier of the coming stab.
         EXPECT_FLOAT_EQ(next.specialAttackModifier, 0.5f);
         EXPECT_EQ(next.skillIdsInUse, game::SkillList{SkillID::RiposteAfterAttack});
     }},
};
// clang-format on

TEST_P(AttackSkillRows, OneAttack) {
    // The body holds no logic of its own, so a new situation needs only a new row.
    Play();
}

// GoogleTest requires the names of the cases to be unique and made of letters, digits and
// underscores, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Rows, AttackSkillRows, ::testing::ValuesIn(kRows), RowName);

// Fails in both directions: for a skill of the family that has no row, and for a row whose skill
// belongs to another family.
TEST(AttackSkillTable, EverySkillOfTheAttackCycleHasItsRows) {
    // Adding a skill to the family or removing one means changing this number as well.
    EXPECT_EQ(kAttackCycleSkills.size(), 31u);
    // Both sides are sets, so the several rows of one skill, such as the two of FuryAttack, count
    // once.
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kAttackCycleSkills.begin(), kAttackCycleSkills.end()));
}

}  // namespace
}  // namespace skillfight
