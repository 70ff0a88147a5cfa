// The healing, potion and maximum-HP skills, one row per skill and situation: the hero (60 of 100
// HP, 0 of 10 armor) is healed, drinks a large potion (20 HP) or gains the skill, with his opponent
// and the line behind it (50 HP each) in sight, and the row states what everyone has afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/Potion.h"
#include "game/battle/StatusEffect.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::StatusEffectType;

// Plays every row of kRows as a test of its own to check what heals, potions and gained maximum-HP
// skills do to the hero and his enemies. An act heals him, has him drink or does nothing, then
// lets the fight run on so that queued hits land before any number is read. Prepare steps set his
// HP or the enemies' dodging beforehand, and checks cover maxima and status effects. The plain
// tests at the end cover what a row cannot: skills working together, chains of hits that must end,
// and the calls to the interface.
class HealingSkillRows : public SkillRows {};

constexpr auto kEnemy = game::EnemyKind::Enemy;
// What a large potion heals in these fights. Some rows carry results worked out from it as plain
// numbers, so they change along with it: healing half as much again gives 60 + 30 = 90 HP, a hit
// of the potion's size leaves 50 - 20 = 30, and repairing 0.35 of it gives 7 armor.
constexpr int kPotion = 20;

// The hero is healed by `amount`, not from a potion; the queued hits land.
SkillRow::Act HealBy(int amount, SkillID creditedTo = SkillID::None) {
    // Captured by value, because the row runs long after this function has returned.
    return [amount, creditedTo](SkillFightTest& f) {
        game::Heal heal(amount, false);
        // The credit marks the heal as the work of another skill. It matters to
        // RepairArmorWhenHeal: a plain heal of 6 also repairs 6 armor, while one credited to
        // HealHPWhenArmorDepletes leaves the armor at 0.
        if (creditedTo != SkillID::None) heal.AddSkillsAffecting(creditedTo);
        f.hero->Heal(heal, false);
        f.Run(2.0);
        return game::AttackData();
    };
}
// The hero drinks a large potion (or the one given).
std::shared_ptr<game::HealingPotion> Drink(SkillFightTest& f,
                                           std::shared_ptr<game::HealingPotion> potion = nullptr) {
    if (!potion) potion = std::make_shared<game::HealingPotion>(game::PotionType::LargeHealing);
    potion->Drink(nullptr);
    f.Run(2.0);
    // Handed back so that a check can see whether this very potion counts as used.
    return potion;
}
// Fits Drink to the shape of an act and lets go of the potion. A check that wants to look at one
// has to drink another.
game::AttackData DrinkOne(SkillFightTest& f) {
    Drink(f);
    return game::AttackData();
}
// For the rows in which gaining the skill is itself the event under test.
game::AttackData NoAct(SkillFightTest&) {
    return game::AttackData();
}
// The starting HP decides the case. From 95 a heal of 20 fills him up and repairs 2 armor with
// FullyHealedRepairsArmor; from 100 he was full already and nothing is repaired. With
// PotionIncreasesMaxHP, 95 + 20 = 115 is possible only because the maximum goes to 120 before the
// heal; the other way round he would stop at 100.
SkillRow::Prepare HeroAt(int hp) {
    return [hp](SkillFightTest& f, game::Skill&) { f.hero->hp = hp; };
}
bool Has(const game::Being* being, StatusEffectType type) {
    return being->beingStatusEffects->HasEffect(type);
}
// Looks at the opponent and at the whole line behind him. The drink has already let two seconds
// pass, so an effect that ran out sooner fails too. The name in the message tells which enemy
// lacks it.
SkillRow::Check EveryEnemyCarries(StatusEffectType type) {
    return [type](SkillFightTest& f, const game::AttackData&) {
        for (const game::Enemy* enemy : f.enemies) EXPECT_TRUE(Has(enemy, type)) << enemy->gameObject().name();
    };
}
// Both maxima are compared, so a skill that raises the wrong one is caught. Fractions are dropped,
// not rounded: MaxHP of 3.7 gives 103. MaxHpForOwnedSkills of 2 gives 104, as the hero owns two
// skills, CritChance and the skill itself.
SkillRow::Check Maxima(int maxHP, int maxArmor) {
    return [maxHP, maxArmor](SkillFightTest& f, const game::AttackData&) {
        EXPECT_EQ(f.hero->GetMaxHP(), maxHP);
        EXPECT_EQ(f.hero->GetMaxArmor(), maxArmor);
    };
}
// Starts from a maximum of 10, so the potion's 3 make 13.
SkillRow::Check MaxDamage(int max) {
    return [max](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->GetMaxDamage(), max); };
}
// Set for melee and ranged alike, whichever way a skill's hit counts. A row that still expects
// lost HP, such as 50 - 10 = 40, thereby shows that the skill's hit cannot be dodged.
void AllDodge(SkillFightTest& f, game::Skill&) {
    for (game::Enemy* enemy : f.enemies) enemy->dodgeChanceMelee = enemy->dodgeChanceRanged = 100.0f;
}

// clang-format off
const std::vector<SkillRow> kRows = {
    // ---- heals ----
    {"NonPotionHealingBetter", SkillID::NonPotionHealingBetter, 0.5f, 0.0f, 0, nullptr, {{50}, 75}, nullptr,
     kEnemy, false, HealBy(10)},
    {"NonPotionHealingBetterNotForAPotion", SkillID::NonPotionHealingBetter, 0.5f, 0.0f, 0, nullptr,
     {{50}, 60 + kPotion}, nullptr, kEnemy, false, DrinkOne},
    {"HealingWillAttackTheFirstEnemyUndodgeably", SkillID::HealingWillAttack, 0.0f, 0.0f, 1, AllDodge,
     {{40, 50}, 70}, nullptr, kEnemy, false, HealBy(10)},
    {"HealingThorns", SkillID::HealingThorns, 2.7f, 0.0f, 0, nullptr, {{48}, 70}, nullptr, kEnemy, false,
     HealBy(10)},
    {"RepairArmorWhenHeal", SkillID::RepairArmorWhenHeal, 0.0f, 0.0f, 0, nullptr, {{50}, 66, 6}, nullptr, kEnemy,
     false, HealBy(6)},
    {"RepairArmorWhenHealNotTheHealForLostArmor", SkillID::RepairArmorWhenHeal, 0.0f, 0.0f, 0, nullptr,
     {{50}, 66, 0}, nullptr, kEnemy, false, HealBy(6, SkillID::HealHPWhenArmorDepletes)},
    {"GettingHealedDoesDamageToAll", SkillID::GettingHealedDoesDamageToAll, 3.0f, 0.0f, 2, AllDodge,
     {{47, 47, 47}, 70}, nullptr, kEnemy, false, HealBy(10)},
    {"HealingDoesDmgToEnemyInTheBack", SkillID::HealingDoesDmgToEnemyInTheBack, 3.0f, 0.0f, 1, nullptr,
     {{50, 47}, 70}, nullptr, kEnemy, false, HealBy(10)},
    {"HealingDoesDmgToEnemyInTheBackWithNobodyBehind", SkillID::HealingDoesDmgToEnemyInTheBack, 3.0f, 0.0f, 0,
     nullptr, {{50}, 70}, nullptr, kEnemy, false, HealBy(10)},
    // 5 HP were missing: 15 of the 20 overheal.
    {"OverHealDoesDmg", SkillID::OverHealDoesDmg, 0.0f, 0.0f, 0, HeroAt(95), {{35}, 100}, nullptr, kEnemy, false,
     HealBy(20)},
    {"OverHealDoesDmgAtFullHPSendsItAll", SkillID::OverHealDoesDmg, 0.0f, 0.0f, 0, HeroAt(100), {{30}, 100},
     nullptr, kEnemy, false, HealBy(20)},
    {"OverHealDoesDmgNotWithoutAnOverheal", SkillID::OverHealDoesDmg, 0.0f, 0.0f, 0, nullptr, {{50}, 80}, nullptr,
     kEnemy, false, HealBy(20)},
    {"FullyHealedRepairsArmor", SkillID::FullyHealedRepairsArmor, 2.0f, 0.0f, 0, HeroAt(95), {{50}, 100, 2},
     nullptr, kEnemy, false, HealBy(20)},
    {"FullyHealedRepairsArmorNotAtFullHP", SkillID::FullyHealedRepairsArmor, 2.0f, 0.0f, 0, HeroAt(100),
     {{50}, 100, 0}, nullptr, kEnemy, false, HealBy(20)},
    {"FullyHealedRepairsArmorNotShortOfTheMaximum", SkillID::FullyHealedRepairsArmor, 2.0f, 0.0f, 0, nullptr,
     {{50}, 70, 0}, nullptr, kEnemy, false, HealBy(10)},

    // ---- potions ----
    {"PotionsHealMore", SkillID::PotionsHealMore, 0.5f, 0.0f, 0, nullptr, {{50}, 90}, nullptr, kEnemy, false,
     DrinkOne},
    {"KeepPotionAfterDrinking", SkillID::KeepPotionAfterDrinking, 0.0f, 100.0f, 0, nullptr, {{50}, 60 + kPotion},
     [](SkillFightTest& f, const game::AttackData&) {
         // Kept full: it can be drunk again.
         auto potion = Drink(f);
         // The act's potion is out of reach here, so a second one is drunk and examined. Its heal
         // comes on top of the first: 60 + 20 + 20 = 100, which just fits under the maximum.
         EXPECT_FALSE(potion->HasBeenUsed);
         EXPECT_EQ(f.hero->hp, 60 + 2 * kPotion);
     },
     kEnemy, false, DrinkOne},
    {"KeepPotionAfterDrinkingFailedRoll", SkillID::KeepPotionAfterDrinking, 0.0f, 0.0f, 0, nullptr,
     {{50}, 60 + kPotion},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_TRUE(Drink(f)->HasBeenUsed); }, kEnemy, false,
     DrinkOne},
    {"PotionIncreasesArmorRaisesTheMaximumNotTheArmor", SkillID::PotionIncreasesArmor, 0.0f, 0.0f, 0, nullptr,
     {{50}, 60 + kPotion, 0}, Maxima(100, 10 + kPotion), kEnemy, false, DrinkOne},
    {"PotionIncreasesMaxHPBeforeTheHeal", SkillID::PotionIncreasesMaxHP, 0.0f, 0.0f, 0, HeroAt(95),
     {{50}, 95 + kPotion}, Maxima(100 + kPotion, 10), kEnemy, false, DrinkOne},
    {"DrinkingPotionWillMarkEnemyForExplosion", SkillID::DrinkingPotionWillMarkEnemyForExplosion, 0.0f, 0.0f, 0,
     nullptr, {{50}, 60 + kPotion}, EveryEnemyCarries(StatusEffectType::ExplodeOnDeath), kEnemy, false, DrinkOne},
    {"DrinkingPotionWillDeflect", SkillID::DrinkingPotionWillDeflect, 3.0f, 0.0f, 0, nullptr, {{50}, 60 + kPotion},
     [](SkillFightTest& f, const game::AttackData&) {
         // A blow of 7 while the effect is running. If it were not deflected, the hero would drop
         // from 80 to 73.
         game::Damage hit(f.enemies[0], game::DamageType::Normal, 7.0f);
         f.hero->TakeDamage(hit);
         EXPECT_EQ(f.hero->hp, 60 + kPotion);
         // Three seconds from the drink, two of them gone by now.
         f.Run(1.5);
         // The drink ran 2 seconds and this check 1.5 more, 3.5 in all, so an effect of 3 seconds
         // must be over.
         EXPECT_FALSE(Has(f.hero, StatusEffectType::DeflectWhenDrinkingPotion));
     },
     kEnemy, false, DrinkOne},
    {"PotionDoesDamageUndodgeably", SkillID::PotionDoesDamage, 0.0f, 0.0f, 0, AllDodge, {{30}, 60 + kPotion},
     nullptr, kEnemy, false, DrinkOne},
    {"DrinkingPotionHitsAll", SkillID::DrinkingPotionHitsAll, 0.0f, 0.0f, 2, AllDodge,
     {{30, 30, 30}, 60 + kPotion}, nullptr, kEnemy, false, DrinkOne},
    {"HealingPotionsRepairs", SkillID::HealingPotionsRepairs, 0.35f, 0.0f, 0, nullptr, {{50}, 60 + kPotion, 7},
     nullptr, kEnemy, false, DrinkOne},
    {"StunningPotion", SkillID::StunningPotion, 3.0f, 0.0f, 1, nullptr, {{50, 50}, 60 + kPotion},
     EveryEnemyCarries(StatusEffectType::Stun), kEnemy, false, DrinkOne},
    {"DrinkingPotionIncreasesdmg", SkillID::DrinkingPotionIncreasesdmg, 3.0f, 0.0f, 0, nullptr,
     {{50}, 60 + kPotion}, MaxDamage(13), kEnemy, false, DrinkOne},
    {"DrinkingPotionMakesEnemiesVulnerable", SkillID::DrinkingPotionMakesEnemiesVulnerable, 1.5f, 0.0f, 1, nullptr,
     {{50, 50}, 60 + kPotion},
     [](SkillFightTest& f, const game::AttackData&) {
         // The check is built and called on the spot; it ignores the attack data, so an empty one
         // will do.
         EveryEnemyCarries(StatusEffectType::Fearful)(f, game::AttackData());
         // A later hit takes half again.
         f.StrikeAt(*f.enemies[0]);
         // The hero's blow of 10 grows to 15, and 50 - 15 = 35.
         EXPECT_EQ(f.enemies[0]->hp, 35);
     },
     kEnemy, false, DrinkOne},

    // ---- maximum HP, on gain ----
    {"MaxHP", SkillID::MaxHP, 3.7f, 0.0f, 0, nullptr, {{50}, 60}, Maxima(103, 10), kEnemy, true, NoAct},
    {"DoubleMaxHpAndArmor", SkillID::DoubleMaxHpAndArmor, 1.0f, 0.0f, 0, nullptr, {{50}, 60}, Maxima(200, 20),
     kEnemy, true, NoAct},
    {"MaxHpForOwnedSkillsCountsItselfAndTheOthers", SkillID::MaxHpForOwnedSkills, 2.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.Give(SkillID::CritChance); }, {{50}, 60}, Maxima(104, 10), kEnemy,
     true, NoAct},
};
// clang-format on

TEST_P(HealingSkillRows, OneHealDrinkOrGain) {
    Play();
}

INSTANTIATE_TEST_SUITE_P(Rows, HealingSkillRows, ::testing::ValuesIn(kRows), RowName);

// Guards the table in both directions: a skill of the family without a row fails, and so does a
// row for a skill that is not in it. Adding a skill means adding its row and raising the count.
TEST(HealingSkillTable, EveryHealingPotionAndMaxHPSkillHasItsRows) {
    EXPECT_EQ(kHealingSkills.size(), 23u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kHealingSkills.begin(), kHealingSkills.end()));
}

// Separate from the row fixture, which takes parameters and so cannot be used with TEST_F.
class HealingSkills : public SkillFightTest {};

TEST_F(HealingSkills, AGrownHealHitsWithItsGrownAmount) {
    Give(SkillID::NonPotionHealingBetter, 0.5f);
    Give(SkillID::HealingWillAttack);
    Line(0);
    game::Heal heal(10, false);
    hero->Heal(heal, false);
    Run(2.0);
    // The heal of 10 grows by half to 15 before the attack is sized, so the hero reaches 75 and
    // the opponent loses 15. An attack with the ungrown amount would leave him at 40.
    EXPECT_EQ(hero->hp, 75);
    EXPECT_EQ(enemies[0]->hp, 35);
}

TEST_F(HealingSkills, ChainsOfHealsHitsAndDrainsEnd) {
    // Every heal hits every enemy; every hit behind the line drains and heals again.
    Give(SkillID::GettingHealedDoesDamageToAll, 1.0f);
    // Together these can feed one another: a heal causes hits, and hits behind the line cause
    // drains that heal again.
    Give(SkillID::HealingWillAttack);
    Give(SkillID::OverHealDoesDmg);
    Give(SkillID::DrainWhenHittingInTheBack, 2.0f);
    Give(SkillID::DamageDrainsFromRandomInBack, 2.0f, 100.0f);
    Line(3, 40);
    // At full HP the whole first heal of 5 is overheal, so OverHealDoesDmg takes part from the
    // start.
    hero->hp = hero->GetMaxHP();
    game::Heal heal(5, false);
    hero->Heal(heal, false);
    // A limit of 600 seconds of game time, so that a chain that never ends fails the test below
    // instead of hanging it.
    const double until = engine::Time::time() + 600.0;
    while (engine::Time::time() < until && game::DamageQueue::InstanceOrCreate().IsRunningQueue()) Step(kFrame);
    // Only the end of the chain is tested. A queue still running here means that the loop stopped
    // at the time limit.
    EXPECT_FALSE(game::DamageQueue::InstanceOrCreate().IsRunningQueue()) << "the chain is still going";
}

TEST_F(HealingSkills, AMaximumRaisedRedrawsTheBars) {
    // Starts at a value no maximum can have, so a bar that was not redrawn shows up as -1.
    int hpBarMax = -1;
    int armorLabelMax = -1;
    auto& services = testsupport::BattleUi().on;
    services.UpdateHPSlider = [&](game::Being&, int, int max) { hpBarMax = max; };
    services.SetArmorLabel = [&](int, int max) { armorLabelMax = max; };
    Gain(SkillID::MaxHP, 3.0f);
    EXPECT_EQ(hpBarMax, 103);
    Gain(SkillID::DoubleMaxHpAndArmor, 1.0f);
    // The doubling adds the base 100 once more and leaves the 3 of MaxHP alone: 103 + 100 = 203,
    // not 206.
    EXPECT_EQ(hpBarMax, 203);
    EXPECT_EQ(armorLabelMax, 20);
    Give(SkillID::PotionIncreasesArmor);
    Drink(*this);
    EXPECT_EQ(armorLabelMax, 20 + kPotion);
    // The doubling switched on by the skill just gained is in the bar's maximum.
    Give(SkillID::HavingSkillsGiveDoubleMaxHP, 0.0f, 5.0f);
    // The fifth skill the hero gets in this test, matching the 5.0 given to
    // HavingSkillsGiveDoubleMaxHP.
    Gain(SkillID::ThornsOnSight);
    // Unlike the doubling before, this one takes in the earlier bonuses as well: 2 * 203 = 406.
    EXPECT_EQ(hpBarMax, 2 * 203);
}

TEST_F(HealingSkills, DoubleMaxHpAndArmorShowsWhatTheMaximaGained) {
    std::vector<int> shown;
    auto& services = testsupport::BattleUi().on;
    services.ShowIncreaseMaxHP = [&](game::Being&, int value, const game::SkillList&) { shown.push_back(value); };
    services.ShowIncreaseMaxArmor = [&](game::Being&, int value, const game::SkillList&) {
        shown.push_back(value);
    };
    Gain(SkillID::DoubleMaxHpAndArmor, 1.0f);
    // What is shown is the increase, 100 and 10, not the new maxima of 200 and 20. Both hooks
    // write to one vector, so the order, HP before armor, is tested too.
    EXPECT_EQ(shown, (std::vector<int>{100, 10}));
}

TEST_F(HealingSkills, ADeflectOfNoSecondsIsNotStarted) {
    Give(SkillID::DrinkingPotionWillDeflect, 0.4f);
    Line(0);
    Drink(*this);
    EXPECT_FALSE(hero->beingStatusEffects->HasEffect(StatusEffectType::DeflectWhenDrinkingPotion));
}

}  // namespace
}  // namespace skillfight
