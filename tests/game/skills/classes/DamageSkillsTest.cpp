// The damage skills, one row per skill and situation, each on one attack of the hero (or on the
// gain of the skill) in a test fight.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/battle/SkillHelper.h"
#include "game/battle/StatusEffect.h"
#include "game/battle/SkillChecker.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::StatusEffectType;

// Each row becomes one parameterised test that compares HP, armour and Count after the action,
// then runs the row's own check if it has one. The plain hit is 10 points on an enemy with 50 HP,
// so 40 means no bonus and 35 means half as much again. Rows that end in StrikeBehind aim at the
// second enemy instead of the opponent. Skills that only widen the damage range leave the enemy HP
// out of the outcome, as the roll may vary, and read the hero's maximum instead. A closing test
// compares the skills in the table with the family's list.
class DamageSkillRows : public SkillRows {};

// One attack on the first enemy behind the opponent.
game::AttackData StrikeBehind(SkillFightTest& f) {
    // The enemy at index 0 is the opponent in front, so index 1 is the nearest one that counts as
    // being in the back.
    return f.StrikeAt(*f.enemies[1]);
}

bool Has(game::Being* being, StatusEffectType type) {
    return being->beingStatusEffects->HasEffect(type);
}

// clang-format off
const std::vector<SkillRow> kRows = {
    {"AttackSpeedShortensTheCooldownAndSaysByHowMuch", SkillID::AttackSpeed, 0.16f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { EXPECT_EQ(f.attackSpeedShown, 16); }, {{40, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The value is a cooldown, so lower is faster: 0.385 x (1 - 0.16) = 0.3234. The setup has
         // already seen 16 shown, so the gain itself announces the percentage, before any attack.
         EXPECT_NEAR(f.hero->GetAttackSpeed(), 0.385f * 0.84f, 1e-5f);
     },
     game::EnemyKind::Enemy, true},
    {"DamageToBehindTheLine", SkillID::DamageToBehindTheLine, 0.25f, 0.0f, 1, nullptr,
     // 12.5 points take 12 HP (halves to even).
     {{50, 38}}, nullptr, game::EnemyKind::Enemy, false, StrikeBehind},
    {"DamageToBehindTheLineNotInFront", SkillID::DamageToBehindTheLine, 0.25f, 0.0f, 1, nullptr, {{40, 50}}, nullptr},
    {"DamageToEnemiesInBackDoubled", SkillID::DamageToEnemiesInBackDoubled, 1.0f, 0.0f, 1, nullptr, {{50, 30}},
     nullptr, game::EnemyKind::Enemy, false, StrikeBehind},
    {"ImprovedHitEnemyBehindLines", SkillID::ImprovedHitEnemyBehindLines, 0.5f, 0.0f, 1, nullptr, {{50, 35}},
     nullptr, game::EnemyKind::Enemy, false, StrikeBehind},
    {"UndodgeableTakesTheEnemiesMeleeDodge", SkillID::Undodgeable, 0.0f, 0.0f, 1, OpponentDodges, {{40, 50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_TRUE(Has(f.hero, StatusEffectType::Undodgeable)); },
     game::EnemyKind::Enemy, true},
    {"FrenzyAtAQuarterOfTheHP", SkillID::Frenzy, 0.5f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         // Exactly a quarter of the hero's 100 HP, so the limit itself counts. The HP must be set
         // before CheckFrenzy, which decides on the present value.
         f.hero->hp = 25;
         game::SkillHelper::CheckFrenzy(*f.hero);
     },
     {{35, 50}, 25},
     [](SkillFightTest& f, const game::AttackData&) {
         // The one value of 0.5 works twice: the damage rises from 10 to 15, leaving 35 HP, and
         // the cooldown is halved to 0.1925.
         EXPECT_NEAR(f.hero->GetAttackSpeed(), 0.385f * 0.5f, 1e-5f);
     }},
    {"FrenzyNotAboveAQuarter", SkillID::Frenzy, 0.5f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         // One point above the quarter, the nearest value at which the bonus must stay away.
         f.hero->hp = 26;
         game::SkillHelper::CheckFrenzy(*f.hero);
     },
     {{40, 50}, 26}, nullptr},
    {"BeeStingAddsPerArrowTakenUntilAHitLands", SkillID::BeeSting, 0.5f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{35, 50}, 60, 0, 0}, nullptr},
    {"BeeStingRoundsHalvesToEven", SkillID::BeeSting, 0.25f, 0.0f, 1,
     // 0.25 x 1 x 10 = 2.5 gives 2.
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{38, 50}, 60, 0, 0}, nullptr},
    {"FirstBlowDamage", SkillID::FirstBlowDamage, 0.5f, 0.0f, 1, nullptr, {{35, 50}}, nullptr},
    {"FirstBlowDamageNotOnTheSecond", SkillID::FirstBlowDamage, 0.5f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfTimesAttackedByMe = 1; }, {{40, 50}}, nullptr},
    {"BrawnRaisesTheMinimum", SkillID::Brawn, 3.0f, 0.0f, 1, nullptr, {{40, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_EQ(f.hero->AccumalatedMinDMG, 3);
         // In the strike the base range was 10 to 10, so the raised minimum couldn't show and the
         // hit stayed at 10. A wider range set afterwards reveals it: 5 + 3 = 8.
         f.hero->SetBaseDamage(5, 20);
         EXPECT_EQ(f.hero->GetMinDamage(), 8);
     },
     game::EnemyKind::Enemy, true},
    {"DealArmorAsDamage", SkillID::DealArmorAsDamage, 70.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.hero->Armor = 10; }, {{}, 60, 10}, [](SkillFightTest& f, const game::AttackData&) {
         // 70 % of 10 armor.
         EXPECT_EQ(f.hero->GetMaxDamage(), 17);
     }},
    {"FirstAttackAfterLevelLocation", SkillID::FirstAttackAfterLevelLocation, 0.5f, 0.0f, 1, nullptr, {{35, 50}},
     nullptr},
    {"FirstAttackAfterLevelLocationNotLater", SkillID::FirstAttackAfterLevelLocation, 0.5f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.hero->numberOfAttacksSinceHalting = 2; }, {{40, 50}}, nullptr},
    {"MissedAttackWillIncreaseDmgNextOnceWhateverTheMisses", SkillID::MissedAttackWillIncreaseDmgNext, 0.5f, 0.0f,
     1, [](SkillFightTest&, game::Skill& s) { s.Count = 3; }, {{35, 50}, 60, 0, 0}, nullptr},
    {"ConsecutiveAttacksDealMoreDamageAddsTheLandedCount", SkillID::ConsecutiveAttacksDealMoreDamage, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfLandedAttacksOnEnemy = 4; }, {{36, 50}}, nullptr},
    {"ExtraDamageAfterPotionPowersChanceHitsPerPotion", SkillID::ExtraDamageAfterPotion, 0.5f, 3.0f, 1,
     [](SkillFightTest&, game::Skill&) {
         // Two potions before the hit.
         game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ExtraDamageAfterPotion);
         // Each call adds 3 charges, so Count reaches 6 and the attack spends one, leaving 5. The
         // charges add up but the bonus doesn't: the hit is 15, not 20.
         game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ExtraDamageAfterPotion);
     },
     {{35, 50}, 60, 0, 5}, nullptr},
    {"HavingArmorIncreasesDamage", SkillID::HavingArmorIncreasesDamage, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         f.hero->Armor = 5;
         // Has to follow the change of armour, as the bonus depends on having some. It is a flat 2
         // whatever the amount: 5 armour gives a maximum of 12, not 20.
         game::SkillHelper::CheckArmorRelated(*f.hero);
     },
     {{}, 60, 5}, [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), 12); }},
    {"IncreaseMaxDMG2", SkillID::IncreaseMaxDMG2, 3.0f, 0.0f, 1, nullptr, {},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), 13); },
     game::EnemyKind::Enemy, true},
    {"IncreaseMaxDMG3", SkillID::IncreaseMaxDMG3, 5.0f, 0.0f, 1, nullptr, {},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), 15); },
     game::EnemyKind::Enemy, true},
    {"MinDamageEqualMaxDamage", SkillID::MinDamageEqualMaxDamage, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.hero->SetBaseDamage(5, 20); }, {{30, 50}}, nullptr},
    {"DrainWhenHittingInTheBack", SkillID::DrainWhenHittingInTheBack, 2.0f, 0.0f, 1, nullptr, {{48, 40}, 62},
     nullptr, game::EnemyKind::Enemy, false, StrikeBehind},
    {"DrainWhenHittingInTheBackNotInFront", SkillID::DrainWhenHittingInTheBack, 2.0f, 0.0f, 1, nullptr,
     {{40, 50}, 60}, nullptr},
    {"StunInTheBack", SkillID::StunInTheBack, 3.0f, 0.0f, 1, nullptr, {{50, 40}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_TRUE(Has(f.enemies[1], StatusEffectType::Stun));
         // The opponent stands in front and wasn't the target, so a stun on it would mean that the
         // skill picked the wrong enemy.
         EXPECT_FALSE(Has(f.enemies[0], StatusEffectType::Stun));
     },
     game::EnemyKind::Enemy, false, StrikeBehind},
    {"NoArmorIncreaseDmg", SkillID::NoArmorIncreaseDmg, 3.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { game::SkillHelper::CheckArmorRelated(*f.hero); }, {},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), 13); }},
    {"OwnedSkillGiveDmgCountsTheShownSkills", SkillID::OwnedSkillGiveDmg, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.Give(SkillID::CritChance); }, {},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), 12); }},
    {"DamageDrainsFromRandomInBack", SkillID::DamageDrainsFromRandomInBack, 2.0f, 100.0f, 1, nullptr,
     {{40, 48}, 62}, nullptr},
    {"DamageDrainsFromRandomInBackFailedRoll", SkillID::DamageDrainsFromRandomInBack, 2.0f, 0.0f, 1, nullptr,
     {{40, 50}, 60}, nullptr},
};
// clang-format on

TEST_P(DamageSkillRows, OneAttack) {
    Play();
}

// Each row is registered as a test of its own under the name RowName returns, so a failure points
// to one skill and situation. Two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(Rows, DamageSkillRows, ::testing::ValuesIn(kRows), RowName);

TEST(DamageSkillTable, EveryDamageSkillHasItsRows) {
    // A skill added to the list has to raise this number as well as get a row. The comparison
    // below goes both ways, so a row for a skill of another family fails too.
    EXPECT_EQ(kDamageSkills.size(), 23u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kDamageSkills.begin(), kDamageSkills.end()));
}

}  // namespace
}  // namespace skillfight
