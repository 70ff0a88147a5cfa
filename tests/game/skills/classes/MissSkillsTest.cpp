// The miss and hit-taken skills, one row per skill and situation: the hero's attack missing the
// opponent, or enemy hits on the hero, in a test fight.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

// Plays one hit per row and compares what is left of both sides. Rows without an act of their own
// rely on the fixture's attack by the hero, which the setup can turn into a miss or a critical.
// Hit-taken rows send damage from the opponent to the hero through HitTheHero and set the skill's
// count beforehand, so that one hit reaches the threshold. A last table test holds the rows
// against the list of the family.
class MissSkillRows : public SkillRows {};

// A hit of the opponent on the hero, as its strike or its arrow would make it.
game::AttackData HitTheHero(SkillFightTest& f, float amount, bool ranged, bool dodged = false) {
    game::Damage hit(f.enemies[0], game::DamageType::Normal, amount);
    // The counting skills tell arrows from strikes: an arrow leaves the EveryFourthHitTakenRepairs
    // count at 3, and a strike leaves the FailingToDodgeArrowsHealAll count at 7.
    hit.IsRanged = ranged;
    // The hero's own dodge stops at 80 %: a sure dodge is an arrow meant to miss him.
    hit.WillAlwaysMissHero = dodged;
    // With a count of 4, a 7-point strike is the fifth and heals: 60 becomes 67 and the count
    // returns to 0. From a count of 0 the same hit costs 7, leaving 53 and a count of 1.
    f.hero->TakeDamage(hit);
    // Gives the consequences of the hit time to play out before the row is compared, such as the
    // 10 points that go to the opponent instead of a hero with 5 HP.
    f.Run(2.0);
    return game::AttackData();
}

// clang-format off
const std::vector<SkillRow> kRows = {
    {"ThornWhenMissingEnemy", SkillID::ThornWhenMissingEnemy, 3.0f, 0.0f, 1, OpponentDodges, {{47, 50}}, nullptr},
    {"ThornWhenMissingEnemyNotOnAHit", SkillID::ThornWhenMissingEnemy, 3.0f, 0.0f, 1, nullptr, {{40, 50}}, nullptr},
    {"MissingAttackWillCritBehindLines", SkillID::MissingAttackWillCritBehindLines, 0.0f, 0.0f, 3, OpponentDodges,
     // Two of the three behind the line, drawn at random; each takes the critical 20.
     {{}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The attack missed, so the opponent itself keeps all its HP.
         EXPECT_EQ(f.enemies[0]->hp, 50);
         int struck = 0;
         for (int i = 1; i <= 3; ++i) {
             // 50 is untouched and 30 is one critical of 20. An enemy drawn twice would stand at
             // 10 and fail here.
             EXPECT_TRUE(f.enemies[i]->hp == 50 || f.enemies[i]->hp == 30) << i;
             struck += f.enemies[i]->hp == 30 ? 1 : 0;
         }
         // The draw may choose any pair, so the number struck is checked and not which ones.
         EXPECT_EQ(struck, 2);
     }},
    {"MissingAttackWillCritBehindLinesMultipliesACriticalOnce", SkillID::MissingAttackWillCritBehindLines, 0.0f,
     0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // The attack is already critical before it misses. The one behind must fall from 50 to 30
         // by a single doubling of 10; doubling again would leave 10.
         Critical(f, s);
         OpponentDodges(f, s);
     },
     {{50, 30}}, nullptr},
    {"MissesHitsNextEnemyWithTwiceTheHit", SkillID::MissesHitsNextEnemy, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         OpponentDodges(f, s);
         // The next enemy would dodge any ordinary strike, yet it is expected at 30: the passed-on
         // hit of 20 lands regardless of its dodge chance.
         f.enemies[1]->dodgeChanceMelee = 100.0f;
     },
     {{50, 30}}, nullptr},
    {"MissEnemyRepairs", SkillID::MissEnemyRepairs, 3.0f, 0.0f, 1, OpponentDodges, {{50, 50}, 60, 3}, nullptr},
    {"MissingDoesCounterAttack", SkillID::MissingDoesCounterAttack, 0.5f, 0.0f, 1, OpponentDodges, {{50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Reads the attack the hero's behaviour now holds, not the one passed in, because the
         // counter is an attack still to come. That is why both enemies are still at 50.
         const game::AttackData& next = f.hero->CharacterBehaviour->attackData;
         EXPECT_EQ(next.AttackType, game::AttackType::StabAttack);
         // The modifier is the row's value of 0.5.
         EXPECT_FLOAT_EQ(next.specialAttackModifier, 0.5f);
         // The list must hold this skill alone, so nothing from the missed attack is carried into
         // the counter.
         EXPECT_EQ(next.skillIdsInUse, game::SkillList{SkillID::MissingDoesCounterAttack});
     }},
    {"FailingToDodgeArrowsHealAllOnTheEighth", SkillID::FailingToDodgeArrowsHealAll, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 7; },
     // Healed fully before the eighth arrow takes its point.
     {{50}, 99, 0, 0}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 1.0f, true); }},
    {"FailingToDodgeArrowsHealAllStartsAgainAtADodge", SkillID::FailingToDodgeArrowsHealAll, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 7; }, {{50}, 60, 0, 0}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 1.0f, true, true); }},
    {"FailingToDodgeArrowsHealAllIgnoresMelee", SkillID::FailingToDodgeArrowsHealAll, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 7; }, {{50}, 59, 0, 7}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 1.0f, false); }},
    {"IfAttackKillsItCanHitEnemyInstead", SkillID::IfAttackKillsItCanHitEnemyInstead, 0.0f, 100.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->hp = 5; }, {{40}, 5}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 10.0f, false); }},
    {"IfAttackKillsItNotForAHitThatDoesNotKill", SkillID::IfAttackKillsItCanHitEnemyInstead, 0.0f, 100.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->hp = 11; }, {{50}, 1}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 10.0f, false); }},
    {"EveryFourthHitTakenRepairs", SkillID::EveryFourthHitTakenRepairs, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 3; }, {{50}, 60, 7, 0}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 7.0f, false); }},
    {"EveryFourthHitTakenRepairsNotForArrows", SkillID::EveryFourthHitTakenRepairs, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 3; }, {{50}, 53, 0, 3}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 7.0f, true); }},
    {"EveryFifthHitTakenHeals", SkillID::EveryFifthHitTakenHeals, 0.0f, 0.0f, 0,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{50}, 67, 0, 0}, nullptr, game::EnemyKind::Enemy, false,
     [](SkillFightTest& f) { return HitTheHero(f, 7.0f, false); }},
    {"EveryFifthHitTakenHealsCounts", SkillID::EveryFifthHitTakenHeals, 0.0f, 0.0f, 0, nullptr, {{50}, 53, 0, 1},
     nullptr, game::EnemyKind::Enemy, false, [](SkillFightTest& f) { return HitTheHero(f, 7.0f, false); }},
};
// clang-format on

TEST_P(MissSkillRows, OneHit) {
    Play();
}

INSTANTIATE_TEST_SUITE_P(Rows, MissSkillRows, ::testing::ValuesIn(kRows), RowName);

TEST(MissSkillTable, EveryMissAndHitTakenSkillHasItsRows) {
    // The set comparison below cannot see a skill listed twice, so the size is checked on its own.
    EXPECT_EQ(kMissAndHitTakenSkills.size(), 9u);
    // A new skill in the family list fails here until it has a row, and a row for a skill outside
    // the list fails too.
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kMissAndHitTakenSkills.begin(), kMissAndHitTakenSkills.end()));
}

}  // namespace
}  // namespace skillfight
