// The critical-hit skills, one row per skill and situation, each on one attack of the hero (a
// critical one doubles its 10 points) in a test fight.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "game/battle/SkillHelper.h"
#include "game/hero/Character.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace skillfight {
namespace {

using game::StatusEffectType;

// A table of rows drives one parameterised test. A row names a skill and its values, an optional
// setup that shapes the fight before the blow, the expected outcome, and an optional check for
// what the numbers can't show. The outcome lists the HP left to the opponent and to the enemy
// behind it, then the hero's HP, his armour and the skill's Count: {{30, 50}, 60, 0, 2} is a 20
// point hit on the first of two 50 HP enemies. The setup receives the live skill, so a preset
// Count stands in for earlier attacks. A separate test holds the table against the family's list.
class CriticalSkillRows : public SkillRows {};

bool Stunned(game::Being* being) {
    return being->beingStatusEffects->HasEffect(StatusEffectType::Stun);
}

// Checks that the first hit recorded on the opponent names the skill as its source, which the HP
// alone can't tell: a plain critical leaves the same 30 HP.
void CreditedOnTheOpponent(SkillFightTest& f, SkillID id) {
    const auto on = f.HitsOn(f.enemies[0]);
    // An empty list must stop here, before on[0] is read. ASSERT leaves only this helper, which
    // has to return void for it; the calling check runs on.
    ASSERT_FALSE(on.empty());
    EXPECT_TRUE(on[0].CreditedTo(id));
}

// clang-format off
const std::vector<SkillRow> kRows = {
    {"CritChance", SkillID::CritChance, 100.0f, 0.0f, 1, nullptr, {{30, 50}}, nullptr},
    {"CritDamageRaisesTheMultiplierAndSaysSo", SkillID::CritDamage, 1.0f, 0.0f, 1, Critical, {{20, 50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_FLOAT_EQ(f.criticalDamageShown, 1.0f); },
     game::EnemyKind::Enemy, true},
    {"FirstBlowCrit", SkillID::FirstBlowCrit, 100.0f, 0.0f, 1, nullptr, {{30, 50}}, nullptr},
    {"FirstBlowCritNotOnTheSecond", SkillID::FirstBlowCrit, 100.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->NumberOfTimesAttackedByMe = 1; }, {{40, 50}}, nullptr},
    {"MassiveBlowAddsToTheCriticalAmount", SkillID::MassiveBlow, 0.5f, 100.0f, 1, Critical, {{20, 50}}, nullptr},
    {"MassiveBlowFailedRoll", SkillID::MassiveBlow, 0.5f, 0.0f, 1, Critical, {{30, 50}}, nullptr},
    {"HealingCrits", SkillID::HealingCrits, 0.25f, 0.0f, 1, Critical, {{30, 50}, 65}, nullptr},
    {"HealingCritsHealsAtLeastOne", SkillID::HealingCrits, 0.01f, 0.0f, 1, Critical, {{30, 50}, 61}, nullptr},
    {"EnoughIsEnoughAddsPerHitTaken", SkillID::EnoughIsEnough, 25.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 4; }, {{30, 50}, 60, 0, 0}, nullptr},
    // The strike's draws: its damage (10 to 10), then the critical roll against 3 x 25.
    {"EnoughIsEnoughRollsItsChance", SkillID::EnoughIsEnough, 25.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) {
         s.Count = 3;
         // The chance is 3 x 25 = 75 and the roll of 74 lies just under it, so the hit is
         // critical: 50 - 20 = 30, and Count falls back to 0.
         testsupport::ScriptDraws({0, testsupport::Pick(74, 100)});
     },
     {{30, 50}, 60, 0, 0}, nullptr},
    {"EnoughIsEnoughShortOfACritical", SkillID::EnoughIsEnough, 25.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) {
         s.Count = 3;
         // The first roll that fails against 75. The plain hit leaves 40 HP and Count stays at 3,
         // so the built-up chance is kept for the next attack.
         testsupport::ScriptDraws({0, testsupport::Pick(75, 100)});
     },
     {{40, 50}, 60, 0, 3}, nullptr},
    {"CriticalHitHealsArmor", SkillID::CriticalHitHealsArmor, 3.0f, 0.0f, 1, Critical, {{30, 50}, 60, 3}, nullptr},
    {"CriticalHitDamageDoubled", SkillID::CriticalHitDamageDoubled, 2.0f, 0.0f, 1, Critical, {{10, 50}}, nullptr},
    {"CriticalPotionRefill", SkillID::CriticalPotionRefill, 0.0f, 100.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         // A row has one setup slot, so a setup that needs more than a critical hit calls Critical
         // itself.
         Critical(f, s);
         // The answer has to be in place before Init, and front() below needs at least one potion:
         // on an empty list it is undefined.
         testsupport::HeroAnswers().on.GetPotionUnlockCount = [] { return 1; };
         game::PotionManager::Instance()->Init();
         // Without a used potion the check after the attack would pass even if the skill did
         // nothing, as the list of used ones would be empty from the start.
         game::PotionManager::Instance()->GetAllPotions().front()->potion->HasBeenUsed = true;
     },
     {{30, 50}},
     [](SkillFightTest&, const game::AttackData&) {
         EXPECT_TRUE(game::PotionManager::Instance()->GetAllUsedPotions().empty());
     }},
    {"CritInRowWillHealOnTheSecondInARow", SkillID::CritInRowWillHeal, 12.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // One critical is already counted, so this attack makes the second: the hero gains 12 %
         // of his 100 maximum, 60 + 12 = 72, and Count goes to 2.
         s.Count = 1;
     },
     {{30, 50}, 72, 0, 2}, nullptr},
    {"CritInRowWillHealNotOnTheFirst", SkillID::CritInRowWillHeal, 12.0f, 0.0f, 1, Critical, {{30, 50}, 60, 0, 1},
     nullptr},
    {"CritInRowWillHealTakesTheWholePercent", SkillID::CritInRowWillHeal, 12.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         s.Count = 1;
         // With a maximum of 100, 12 percent and 12 points are the same number. A maximum of 50
         // tells them apart, and 40 HP leaves room for the whole heal.
         f.hero->baseMaxHp = 50;
         f.hero->hp = 40;
     },
     // 12 % of 50 is 6.
     {{30, 50}, 46, 0, 2}, nullptr},
    {"CritHitAlsoDealsArmorAsDamage", SkillID::CritHitAlsoDealsArmorAsDamage, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // The armour is added after the doubling: 2 x 10 + 5 = 25 leaves 25 HP, where doubling
         // the sum would take 30. The armour itself isn't spent.
         f.hero->Armor = 5;
     },
     {{25, 50}, 60, 5}, nullptr},
    {"CriticalHitsAddArmorAsDamageTimes2", SkillID::CriticalHitsAddArmorAsDamageTimes2, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // The skill's value multiplies the armour: 2 x 10 + 2 x 5 = 30 points, which leaves 20
         // HP.
         f.hero->Armor = 5;
     },
     {{20, 50}, 60, 5}, nullptr},
    {"AttackAfterCritIsHigherCritChance", SkillID::AttackAfterCritIsHigherCritChance, 100.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 1; }, {{30, 50}, 60, 0, 2}, nullptr},
    {"AttackAfterCritIsHigherCritChanceOnlyAfterACritical", SkillID::AttackAfterCritIsHigherCritChance, 100.0f,
     0.0f, 1, nullptr, {{40, 50}}, nullptr},
    {"CriticalHitInstaKill", SkillID::CriticalHitInstaKill, 0.0f, 100.0f, 1, Critical, {{0, 50}},
     [](SkillFightTest& f, const game::AttackData&) { CreditedOnTheOpponent(f, SkillID::CriticalHitInstaKill); }},
    {"FirstAttackIsCritical", SkillID::FirstAttackIsCritical, 0.0f, 0.0f, 1, nullptr, {{30, 50}},
     [](SkillFightTest& f, const game::AttackData&) { CreditedOnTheOpponent(f, SkillID::FirstAttackIsCritical); }},
    {"AlwaysCritAfterDodgeOnTheFirstAttack", SkillID::AlwaysCritAfterDodge, 0.0f, 0.0f, 1, nullptr,
     {{30, 50}, 60, 0, 1}, nullptr},
    {"AlwaysCritAfterDodgeNotLater", SkillID::AlwaysCritAfterDodge, 0.0f, 0.0f, 1,
     [](SkillFightTest&, game::Skill& s) { s.Count = 2; }, {{40, 50}, 60, 0, 3}, nullptr},
    {"MagicalArrowWhenCritical", SkillID::MagicalArrowWhenCritical, 2.0f, 0.0f, 1, Critical, {{28, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         const auto on = f.HitsOn(f.enemies[0]);
         // The critical strike is recorded first and the arrow second: 50 - 20 - 2 = 28. The size
         // is asserted so that on[1] exists.
         ASSERT_EQ(on.size(), 2u);
         EXPECT_TRUE(on[1].CreditedTo(SkillID::MagicalArrowWhenCritical));
     }},
    {"CriticalHitStuns", SkillID::CriticalHitStuns, 3.0f, 0.0f, 1, Critical, {{30, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_TRUE(Stunned(f.enemies[0]));
         // The stun stays with the enemy that was hit; the CriticalHitsStunAllEnemies row expects
         // it on both.
         EXPECT_FALSE(Stunned(f.enemies[1]));
     }},
    {"NextHitsAreCriticalSpendsACharge", SkillID::NextHitsAreCritical, 3.0f, 0.0f, 1, nullptr, {{30, 50}, 60, 0, 2},
     nullptr, game::EnemyKind::Enemy, true},
    {"HavingNoArmorRaisesCrit", SkillID::HavingNoArmorRaisesCrit, 100.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { game::SkillHelper::CheckArmorRelated(*f.hero); }, {{30, 50}}, nullptr},
    {"HavingNoArmorRaisesCritNotWithArmor", SkillID::HavingNoArmorRaisesCrit, 100.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) {
         // The armour must be set before CheckArmorRelated, which works from the hero's present
         // state. A single point is enough to withhold the 100 % chance, so the hit stays at 10.
         f.hero->Armor = 1;
         game::SkillHelper::CheckArmorRelated(*f.hero);
     },
     {{40, 50}, 60, 1}, nullptr},
    {"CriticalHitHasChanceToExplodeEnemy", SkillID::CriticalHitHasChanceToExplodeEnemy, 0.0f, 100.0f, 1, Critical,
     // The opponent's 50 HP go off on the enemy behind a second later.
     {{0, 0}}, nullptr},
    {"HavingNoArmorIncreasesCritDmg", SkillID::HavingNoArmorIncreasesCritDmg, 1.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // Called while the hero has no armour, this brings the bonus into force: the multiplier
         // goes from 2 to 3, and 50 - 30 leaves 20 HP.
         game::SkillHelper::CheckArmorRelated(*f.hero);
     },
     {{20, 50}}, nullptr},
    {"InstaKillCriticalOnTheEighth", SkillID::InstaKillCritical, 0.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // Seven criticals are counted, so this one is the eighth: it kills from 50 HP and Count
         // starts again at 0.
         s.Count = 7;
     },
     {{0, 50}, 60, 0, 0}, nullptr},
    {"InstaKillCriticalCounts", SkillID::InstaKillCritical, 0.0f, 0.0f, 1, Critical, {{30, 50}, 60, 0, 1}, nullptr},
    {"CriticalHitsStunAllEnemies", SkillID::CriticalHitsStunAllEnemies, 3.0f, 0.0f, 1, Critical, {{30, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_TRUE(Stunned(f.enemies[0]));
         EXPECT_TRUE(Stunned(f.enemies[1]));
     }},
    {"EveryThirdCiriticalDoesExtraDamage", SkillID::EveryThirdCiriticalDoesExtraDamage, 1.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // The third critical gets 1.0 on top of the doubling, 10 x 3 = 30 points, and Count
         // returns to 0.
         s.Count = 2;
     },
     {{20, 50}, 60, 0, 0}, nullptr},
    {"EveryThirdCiriticalCountsTheLandedOnes", SkillID::EveryThirdCiriticalDoesExtraDamage, 1.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         s.Count = 1;
     },
     {{30, 50}, 60, 0, 2}, nullptr},
    {"EveryThirdCiriticalKeepsItsCountOnADodge", SkillID::EveryThirdCiriticalDoesExtraDamage, 1.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill& s) {
         Critical(f, s);
         // The blow would be the critical third but is dodged: no HP is lost and Count stays at 2,
         // so the bonus waits for the next critical that lands.
         OpponentDodges(f, s);
         s.Count = 2;
     },
     {{50, 50}, 60, 0, 2}, nullptr},
    {"IncreaseCritChanceOnArchers", SkillID::IncreaseCritChanceOnArchers, 0.0f, 100.0f, 1, nullptr, {{30, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         CreditedOnTheOpponent(f, SkillID::IncreaseCritChanceOnArchers);
     },
     game::EnemyKind::Archer},
    {"IncreaseCritChanceNotOnMelee", SkillID::IncreaseCritChanceOnArchers, 0.0f, 100.0f, 1, nullptr, {{40, 50}},
     nullptr},
    {"CriticalHitsCanIncreaseMaxHp", SkillID::CriticalHitsCanIncreaseMaxHp, 5.0f, 100.0f, 1, Critical, {{30, 50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxHP(), 105); }},
};
// clang-format on

TEST_P(CriticalSkillRows, OneAttack) {
    Play();
}

// RowName supplies the test names. GoogleTest wants them unique within the suite and made of
// letters, digits and underscores, which limits what a new row may be called.
INSTANTIATE_TEST_SUITE_P(Rows, CriticalSkillRows, ::testing::ValuesIn(kRows), RowName);

// Fails when a listed skill has no row or a row tests a skill outside the list. Sets are compared,
// so several rows for one skill count once; the size check pins the length of the list itself.
TEST(CriticalSkillTable, EveryCriticalHitSkillHasItsRows) {
    EXPECT_EQ(kCriticalHitSkills.size(), 27u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kCriticalHitSkills.begin(), kCriticalHitSkills.end()));
}

}  // namespace
}  // namespace skillfight
