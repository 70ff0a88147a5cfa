// The armour, incoming-hit and thorn skills, one row per skill and situation: the opponent's hit
// on the hero, his armor gains and losses, and the enemies' own melee strikes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/skills/classes/DefenceActs.h"
#include "tests/game/skills/classes/DefenceFamilies.h"

namespace skillfight {
namespace {

using game::EnemyKind;

// The rows below give the expected enemy HP first, then the hero's HP, his armor and the skill's
// count. Enemies start at 50 and the hero at 60, so {{48}, 53} after a hit of 7 means that the
// hero took it in full and the enemy got 2 back. These numbers must be compared before a row's own
// check runs, because some checks strike again and change them.
class ArmorSkillRows : public SkillRows {};

// Writes the field directly, so no repair or armor gain takes place before the hit. Armor takes
// damage before HP: 5 armor against a hit of 3 leaves 2 and an HP of 60, while 2 armor against a
// hit of 5 lets 3 through to 57. The number is captured by value because the table keeps the
// function long after this call has returned.
SkillRow::Prepare Armored(int armor) {
    return [=](SkillFightTest& f, game::Skill&) { f.hero->Armor = armor; };
}
// Puts the hero right at a threshold. With 8 HP a hit of 7 leaves 1 and HavingOneHpRepairs gives
// its armor; with 9 HP the same hit leaves 2 and nothing happens.
SkillRow::Prepare ArmoredWithHP(int armor, int hp) {
    return [=](SkillFightTest& f, game::Skill&) {
        f.hero->Armor = armor;
        f.hero->hp = hp;
    };
}
// Places a counting skill just before its turn, so that one hit is enough to test it. A count of 3
// makes the row's hit the fourth for DeflectEveryXAttack, and the count then returns to 0. A count
// of 5 does the same for the sixth strike of EverySixthMeleeAttackHitsEnemy, where the strike of 3
// is doubled by the value 2 and takes the enemy behind from 50 to 44.
SkillRow::Prepare WithCount(int count) {
    return [=](SkillFightTest&, game::Skill& s) { s.Count = count; };
}

// The opponent's melee strike, as its attack loop makes it.
game::AttackData OpponentStrikes(SkillFightTest& f) {
    // This strike deals 3, which is why an unprotected hero ends at 57 in the rows that use it.
    // With ReduceEnemyMelee at 2 he keeps 59; at 5 the damage stops at nothing and he stays at 60
    // rather than being healed.
    f.enemies[0]->DealMeleeAttackDamage();
    // Lets the fight run on so that the strike and whatever it sets off have landed before the
    // numbers are compared.
    f.Run(2.0);
    // The table wants a function that returns attack data. No hit is built by hand here, so the
    // result is empty and a check must not read anything from it.
    return game::AttackData();
}

// Checks who is credited, which the HP alone cannot show. Without an index it looks at the hits on
// the hero, as for a skill that weakens a blow; with one it looks at that enemy, as for thorns.
SkillRow::Check Credited(SkillID id, int index = -1) {
    return [=](SkillFightTest& f, const game::AttackData&) {
        const game::Being* on = index < 0 ? static_cast<game::Being*>(f.hero) : f.enemies[static_cast<size_t>(index)];
        // At least one, because the row is about the credit and not about how many hits carry it.
        EXPECT_GE(HitsCreditedTo(f, on, id), 1);
    };
}

// clang-format off
const std::vector<SkillRow> kRows = {
    // The incoming-hit modifiers.
    {"ArmorResistsRanged", SkillID::ArmorResistsRanged, 0.0f, 0.0f, 0, Armored(10), {{50}, 60, 6},
     Credited(SkillID::ArmorResistsRanged), EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ArmorResistsRangedNotWithoutArmor", SkillID::ArmorResistsRanged, 0.0f, 0.0f, 0, nullptr, {{50}, 52}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ArmorResistsRangedNotMelee", SkillID::ArmorResistsRanged, 0.0f, 0.0f, 0, Armored(10), {{50}, 60, 2}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, false)},
    // The hero still takes the hit.
    {"ReflectSmallDamage", SkillID::ReflectSmallDamage, 3.0f, 0.0f, 0, nullptr, {{48}, 58},
     Credited(SkillID::ReflectSmallDamage, 0), EnemyKind::Enemy, false, OpponentHits(2.0f, false)},
    {"ReflectSmallDamageNotAtTheValue", SkillID::ReflectSmallDamage, 3.0f, 0.0f, 0, nullptr, {{50}, 57}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(3.0f, false)},
    {"ArmorCanDeflectRanged", SkillID::ArmorCanDeflectRanged, 0.0f, 100.0f, 0, Armored(10), {{50}, 60, 10}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ArmorCanDeflectRangedNotWithoutArmor", SkillID::ArmorCanDeflectRanged, 0.0f, 100.0f, 0, nullptr, {{50}, 52},
     nullptr, EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ArmorCanDeflectMelee", SkillID::ArmorCanDeflectMelee, 0.0f, 100.0f, 0, Armored(10), {{50}, 60, 10}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, false)},
    {"ArmorCanDeflectMeleeFailedRoll", SkillID::ArmorCanDeflectMelee, 0.0f, 0.0f, 0, Armored(10), {{50}, 60, 2},
     nullptr, EnemyKind::Enemy, false, OpponentHits(8.0f, false)},
    {"AllRangedDamageIsReflected", SkillID::AllRangedDamageIsReflected, 0.0f, 0.0f, 0, nullptr, {{42}, 52},
     Credited(SkillID::AllRangedDamageIsReflected, 0), EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"AllRangedDamageIsReflectedNotMelee", SkillID::AllRangedDamageIsReflected, 0.0f, 0.0f, 0, nullptr, {{50}, 52},
     nullptr, EnemyKind::Enemy, false, OpponentHits(8.0f, false)},
    {"ChanceToReflectRanged", SkillID::ChanceToReflectRanged, 0.0f, 100.0f, 0, nullptr, {{42}, 52}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ChanceToReflectRangedFailedRoll", SkillID::ChanceToReflectRanged, 0.0f, 0.0f, 0, nullptr, {{50}, 52}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(8.0f, true)},
    {"ArmorReducesDamage", SkillID::ArmorReducesDamage, 0.5f, 0.0f, 0, Armored(10), {{50}, 60, 6},
     Credited(SkillID::ArmorReducesDamage), EnemyKind::Enemy, false, OpponentHits(8.0f, false)},
    {"ArmorReducesDamageLeavesAHitOfOne", SkillID::ArmorReducesDamage, 0.5f, 0.0f, 0, Armored(10), {{50}, 60, 9},
     Credited(SkillID::ArmorReducesDamage), EnemyKind::Enemy, false, OpponentHits(1.0f, false)},
    {"DeflectEveryXAttackOnTheFourth", SkillID::DeflectEveryXAttack, 0.0f, 0.0f, 0, WithCount(3), {{50}, 60, 0, 0},
     nullptr, EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"DeflectEveryXAttackCounts", SkillID::DeflectEveryXAttack, 0.0f, 0.0f, 0, nullptr, {{50}, 53, 0, 1}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"DeflectEveryXAttackDoesNotCountDodges", SkillID::DeflectEveryXAttack, 0.0f, 0.0f, 0, WithCount(3),
     {{50}, 60, 0, 3}, nullptr, EnemyKind::Enemy, false, OpponentHits(7.0f, false, true)},
    // The enemies' own hits.
    {"ReduceEnemyMelee", SkillID::ReduceEnemyMelee, 2.0f, 0.0f, 0, nullptr, {{50}, 59},
     Credited(SkillID::ReduceEnemyMelee), EnemyKind::Enemy, false, OpponentStrikes},
    {"ReduceEnemyMeleeNeverBelowNothing", SkillID::ReduceEnemyMelee, 5.0f, 0.0f, 0, nullptr, {{50}, 60}, nullptr,
     EnemyKind::Enemy, false, OpponentStrikes},
    {"ReduceEnemyRangedNotMelee", SkillID::ReduceEnemyRanged, 2.0f, 0.0f, 0, nullptr, {{50}, 57}, nullptr,
     EnemyKind::Enemy, false, OpponentStrikes},
    {"ReduceEnemyRangedWeakensArrows", SkillID::ReduceEnemyRanged, 2.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Asks the archer for its damage instead of letting an arrow fly. The row's action
         // therefore does nothing, and the skill is judged on the damage before it reaches anyone.
         const game::Damage arrow = f.enemies[0]->GetDamage(f.hero, f.enemies[0]->attackData);
         EXPECT_FLOAT_EQ(arrow.Amount, 1.0f);
         // No hit has landed, so Credited would find nothing; the mark on the damage itself takes
         // its place.
         EXPECT_TRUE(arrow.IsAffectedBy(SkillID::ReduceEnemyRanged));
     },
     EnemyKind::Archer, false, [](SkillFightTest&) { return game::AttackData(); }},
    // Before the hit lands on HP.
    {"MeleeThorns", SkillID::MeleeThorns, 2.0f, 0.0f, 0, nullptr, {{48}, 53}, Credited(SkillID::MeleeThorns, 0),
     EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"MeleeThornsNotForArrows", SkillID::MeleeThorns, 2.0f, 0.0f, 0, nullptr, {{50}, 53}, nullptr, EnemyKind::Enemy,
     false, OpponentHits(7.0f, true)},
    // Armor took 7 and left the hit at 7: that is what goes back.
    {"ReflectFirstMeleeAttack", SkillID::ReflectFirstMeleeAttack, 0.0f, 0.0f, 0, Armored(10), {{43}, 60, 3},
     [](SkillFightTest& f, const game::AttackData&) {
         // The row's own hit has already sent 7 back, from 50 to 43. A second melee hit of 2 must
         // leave the enemy there; if the skill worked again he would drop to 41.
         EnemyHitsHero(f, f.enemies[0], 2.0f, false);
         EXPECT_EQ(f.enemies[0]->hp, 43);
     },
     EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"ShootingThorns", SkillID::ShootingThorns, 2.0f, 0.0f, 1, nullptr, {{50, 48}, 53}, nullptr, EnemyKind::Enemy,
     false, OpponentHits(7.0f, false)},
    {"ShootingThornsWithNoOneElse", SkillID::ShootingThorns, 2.0f, 0.0f, 0, nullptr, {{50}, 53}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"RangedThorns", SkillID::RangedThorns, 2.0f, 0.0f, 0, nullptr, {{48}, 53}, nullptr, EnemyKind::Enemy, false,
     OpponentHits(7.0f, true)},
    {"RangedThornsNotForAnExplosion", SkillID::RangedThorns, 2.0f, 0.0f, 0, nullptr, {{50}, 53}, nullptr,
     EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         // Built by hand because the blast has to differ from an arrow in its type alone. It is
         // marked as ranged below, so the missing thorns can only be due to the exploding type.
         game::Damage blast(f.enemies[0], game::DamageType::Exploding, 7.0f);
         blast.IsRanged = true;
         // Keeps a dodge from making the hero end at 60 instead of 53.
         blast.IsUndodgeAble = true;
         f.hero->TakeDamage(blast);
         // Thorns would need this time to strike back; without it an untouched enemy would prove
         // little.
         f.Run(2.0);
         return game::AttackData();
     }},
    {"EnemyCanNeverDamageBothHpAndArmor", SkillID::EnemyCanNeverDamageBothHpAndArmor, 0.0f, 0.0f, 0, Armored(3),
     {{50}, 60, 0}, Credited(SkillID::EnemyCanNeverDamageBothHpAndArmor), EnemyKind::Enemy, false,
     OpponentHits(10.0f, false)},
    {"EnemyCanNeverDamageBothLeavesAnArmorOnlyHit", SkillID::EnemyCanNeverDamageBothHpAndArmor, 0.0f, 0.0f, 0,
     Armored(10), {{50}, 60, 0}, nullptr, EnemyKind::Enemy, false, OpponentHits(10.0f, false)},
    {"EnemyCanNeverDamageBothLeavesAnHpOnlyHit", SkillID::EnemyCanNeverDamageBothHpAndArmor, 0.0f, 0.0f, 0, nullptr,
     {{50}, 50}, nullptr, EnemyKind::Enemy, false, OpponentHits(10.0f, false)},
    // After the hit: 1.9 is cut to 1.
    {"HavingOneHpRepairs", SkillID::HavingOneHpRepairs, 1.9f, 0.0f, 0, ArmoredWithHP(0, 8), {{50}, 1, 10}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    {"HavingOneHpRepairsNotAboveTheValue", SkillID::HavingOneHpRepairs, 1.9f, 0.0f, 0, ArmoredWithHP(0, 9),
     {{50}, 2, 0}, nullptr, EnemyKind::Enemy, false, OpponentHits(7.0f, false)},
    // Armor changes.
    {"GainingArmorDealsDmg", SkillID::GainingArmorDealsDmg, 0.0f, 0.0f, 0, nullptr, {{46}, 60, 4},
     Credited(SkillID::GainingArmorDealsDmg, 0), EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         // Four points gained by a repair deal 4 damage, so the enemy falls from 50 to 46.
         f.hero->Repair(game::Repair(4));
         f.Run(2.0);
         return game::AttackData();
     }},
    {"GainingArmorDealsNoDmgForArmorThatIsNoRepair", SkillID::GainingArmorDealsDmg, 0.0f, 0.0f, 0, nullptr,
     {{50}, 60, 4}, nullptr, EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         // The hero ends with the same 4 armor as in the row before, but the points come straight
         // through AddArmor and not from a repair, so the enemy keeps his 50 HP.
         f.hero->AddArmor(4, nullptr);
         f.Run(2.0);
         return game::AttackData();
     }},
    {"HealHPWhenArmorDepletes", SkillID::HealHPWhenArmorDepletes, 3.0f, 0.0f, 0, Armored(5), {{50}, 63, 0}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(5.0f, false)},
    {"HealHPWhenArmorDepletesNotWhileSomeIsLeft", SkillID::HealHPWhenArmorDepletes, 3.0f, 0.0f, 0, Armored(5),
     {{50}, 60, 2}, nullptr, EnemyKind::Enemy, false, OpponentHits(3.0f, false)},
    {"ThornWhenLosingArmor", SkillID::ThornWhenLosingArmor, 2.0f, 0.0f, 0, Armored(5), {{48}, 60, 2}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(3.0f, false)},
    // The spine's rule: thorns of armor loss only when armor was actually lost.
    {"ThornWhenLosingArmorNotWithoutArmor", SkillID::ThornWhenLosingArmor, 2.0f, 0.0f, 0, nullptr, {{50}, 57},
     nullptr, EnemyKind::Enemy, false, OpponentHits(3.0f, false)},
    {"ThornWhenLosingArmorNotForAHitOfNothing", SkillID::ThornWhenLosingArmor, 2.0f, 0.0f, 0, Armored(5),
     {{50}, 60, 5}, nullptr, EnemyKind::Enemy, false, OpponentHits(0.0f, false)},
    {"SpikedArmor", SkillID::SpikedArmor, 0.0f, 0.0f, 0, Armored(5), {{47}, 60, 2}, Credited(SkillID::SpikedArmor, 0),
     EnemyKind::Enemy, false, OpponentHits(3.0f, false)},
    {"SpikedArmorGivesBackWhatWasLost", SkillID::SpikedArmor, 0.0f, 0.0f, 0, Armored(2), {{48}, 57, 0}, nullptr,
     EnemyKind::Enemy, false, OpponentHits(5.0f, false)},
    // The enemies' melee strikes.
    {"FirstMeleeAttackHitsWrong", SkillID::FirstMeleeAttackHitsWrong, 0.0f, 0.0f, 1, nullptr, {{50, 47}, 60},
     [](SkillFightTest& f, const game::AttackData&) {
         // The first strike went to the enemy behind and took him to 47. This second one has to
         // reach the hero, from 60 to 57, which shows that the skill is used up after one strike.
         OpponentStrikes(f);
         EXPECT_EQ(f.hero->hp, 57);
     },
     EnemyKind::Enemy, false, OpponentStrikes},
    {"FirstMeleeAttackHitsWrongWithNoOneBehind", SkillID::FirstMeleeAttackHitsWrong, 0.0f, 0.0f, 0, nullptr,
     {{50}, 57}, nullptr, EnemyKind::Enemy, false, OpponentStrikes},
    {"EveryThirdAttackHitsBehind", SkillID::EveryThirdAttackHitsBehind, 0.0f, 0.0f, 1, WithCount(2),
     {{50, 47}, 60, 0, 0}, nullptr, EnemyKind::Enemy, false, OpponentStrikes},
    {"EveryThirdAttackHitsTheHeroWithNoOneBehind", SkillID::EveryThirdAttackHitsBehind, 0.0f, 0.0f, 0,
     WithCount(2), {{50}, 57, 0, 0}, nullptr, EnemyKind::Enemy, false, OpponentStrikes},
    {"EveryThirdAttackHitsBehindCounts", SkillID::EveryThirdAttackHitsBehind, 0.0f, 0.0f, 1, nullptr,
     {{50, 50}, 57, 0, 1}, nullptr, EnemyKind::Enemy, false, OpponentStrikes},
    {"EverySixthMeleeAttackHitsEnemy", SkillID::EverySixthMeleeAttackHitsEnemy, 2.0f, 0.0f, 1, WithCount(5),
     {{50, 44}, 60, 0, 0}, Credited(SkillID::EverySixthMeleeAttackHitsEnemy, 1), EnemyKind::Enemy, false,
     OpponentStrikes},
    {"EverySixthMeleeAttackHitsTheHeroWithNoOneBehind", SkillID::EverySixthMeleeAttackHitsEnemy, 2.0f, 0.0f, 0,
     WithCount(5), {{50}, 57, 0, 0}, nullptr, EnemyKind::Enemy, false, OpponentStrikes},
    // The third strike heals and repairs by its 3 and lands for nothing.
    {"EnemiesFifthAttackWillHealAndRepair", SkillID::EnemiesFifthAttackWillHealAndRepair, 0.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfMeleeAttacksMade = 2; }, {{50}, 63, 3},
     [](SkillFightTest& f, const game::AttackData&) {
         // The row's strike was the enemy's third and left the hero with 63 HP and 3 armor. The
         // fourth is an ordinary strike of 3 again: the armor takes all of it, so HP stays at 63
         // and armor falls to 0.
         OpponentStrikes(f);
         EXPECT_EQ(f.hero->hp, 63);
         EXPECT_EQ(f.hero->Armor, 0);
     },
     EnemyKind::Enemy, false, OpponentStrikes},
};
// clang-format on

TEST_P(ArmorSkillRows, OneHit) {
    // One body serves the whole table, so a new situation needs a new row and no new test.
    Play();
}

// RowName supplies the name of each case. gtest accepts only unique names made of letters, digits
// and underscores here, so row names should keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, ArmorSkillRows, ::testing::ValuesIn(kRows), RowName);

// The comparison uses sets because many skills have several rows. It fails both when a skill of
// the list has no row and when a row tests a skill from outside the list, and the fixed 24 makes a
// change to the list itself deliberate.
TEST(ArmorSkillTable, EveryArmourSkillHasItsRows) {
    EXPECT_EQ(kArmourSkills.size(), 24u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kArmourSkills.begin(), kArmourSkills.end()));
}

}  // namespace
}  // namespace skillfight
