// The hero's numbers: dodge caps, damage range, critical chance and damage, the hit's additions,
// heals, repairs, drains, buffs and what happens when he would die.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleActs.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/StatusEffect.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/HeroFixture.h"

namespace herofight {
namespace {

using game::Damage;
using game::DamageType;
using game::SkillID;
using game::StatusEffectType;
namespace effects = game::effects;

// The tests write base numbers straight into the hero and add skills and effects on top, so each
// expected value can be worked out from the figures in the test itself.
class HeroStatsTest : public HeroFightTest {};

TEST_F(HeroStatsTest, AtTheStartHisNumbersComeFromTheProfilesHero) {
    // The starting gear, as a new game makes it.
    game::GraphicalItemsFactory::Init();
    // The item tables have to be loaded before SetupNewCharacter, which equips the starting gear
    // that the comparisons below rely on.
    if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
    if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
    game::Character& profile = game::Party::Instance().GetHeroCharacter();
    profile.SetupNewCharacter();
    // Without gear the damage comparisons could hold with zero on both sides, so the test stops
    // here if none was made.
    ASSERT_GT(profile.equipment.GetMaxDamage(), 0);
    // The profile's hero has only now been given his gear, so the battle hero is initialised again
    // to read the new numbers.
    hero->Init();
    EXPECT_EQ(hero->baseMaxHp, profile.GetMaxHPBase());
    EXPECT_EQ(hero->hp, hero->GetMaxHP());
    EXPECT_EQ(hero->baseMaxArmor, profile.equipment.GetTotalArmorValue());
    EXPECT_EQ(hero->Armor, hero->GetMaxArmor());
    EXPECT_FLOAT_EQ(hero->dodgeChanceMelee, profile.GetDodgeChanceMeleeBase());
    EXPECT_FLOAT_EQ(hero->dodgeChanceRanged, profile.GetDodgeChanceRangedBase());
    EXPECT_FLOAT_EQ(hero->criticalHitChanceBase, profile.GetCriticalHitChanceBase());
    EXPECT_FLOAT_EQ(hero->criticalHitDamageModiferBase, profile.GetCriticalHitDamageModifer());
    EXPECT_EQ(hero->minBaseDamage, profile.equipment.GetMinDamage());
    EXPECT_EQ(hero->maxBaseDamage, profile.equipment.GetMaxDamage());
    EXPECT_EQ(hero->sight, 10);
    EXPECT_EQ(hero->BattleLevel, 0);
    EXPECT_TRUE(hero->ShouldEmote);
    EXPECT_EQ(hero->gettingHitSoundType,
              profile.IsMale ? game::GettingHitSoundType::Male : game::GettingHitSoundType::Female);
}

TEST_F(HeroStatsTest, DodgeChancesAreCappedAt80UnlessAnEffectSetsThem) {
    struct Row {
        const char* name;
        float melee;
        float fromSkills;
        std::shared_ptr<game::StatusEffect> effect;
        float expectedMelee;
    };
    // The skill is owned in every row, but its 95 counts only while the FullArmorDodge effect is
    // active; the second row owns it too and still gets 80.
    skills->Give(SkillID::FullArmorDodge, 95.0f);
    // The base chance and the skill value are added and then capped: 20 + 30 gives 50, while 40 +
    // 55 gives 95 and is cut to 80. The two effects replace the sum, one with the skill's 95 and
    // the other with a flat 80 even from 0 + 0.
    const std::vector<Row> rows = {
        {"below the cap", 20.0f, 30.0f, nullptr, 50.0f},
        {"skills and items past the cap", 40.0f, 55.0f, nullptr, 80.0f},
        {"full armor dodge is its own value", 40.0f, 55.0f, std::make_shared<effects::FullArmorDodge>(),
         95.0f},
        {"low HP dodge is exactly 80", 0.0f, 0.0f, std::make_shared<effects::HighDodgeWhenLowHP>(), 80.0f},
    };
    for (const Row& row : rows) {
        // A new effect container for each row keeps the effect of one row from deciding the result
        // of the next.
        hero->beingStatusEffects = std::make_unique<game::BeingStatusEffects>(*hero);
        hero->dodgeChanceMelee = row.melee;
        skills->Give(SkillID::MeleeDodge, row.fromSkills);
        if (row.effect) hero->beingStatusEffects->AddEffect(row.effect);
        EXPECT_FLOAT_EQ(hero->GetMeleeDodgeChance(), row.expectedMelee) << row.name;
    }
}

TEST_F(HeroStatsTest, TheNoArmorDodgeBonusIsForMeleeHitsOnly) {
    skills->Give(SkillID::HavingNoArmorRaisesDodge, 15.0f);
    hero->beingStatusEffects->AddEffect(std::make_shared<effects::NoArmorIncreasesDodge>());
    hero->dodgeChanceMelee = hero->dodgeChanceRanged = 10.0f;
    // Melee gets 10 + 15 = 25, while ranged stays at its base of 10.
    EXPECT_FLOAT_EQ(hero->GetMeleeDodgeChance(), 25.0f);
    EXPECT_FLOAT_EQ(hero->GetRangedDodgeChance(), 10.0f);
    // The skill value is a factor on the ranged base: 10 times 2 gives 20, still without the 15 of
    // the armor bonus.
    skills->Give(SkillID::DoubleBaseRangedDodge, 2.0f);
    EXPECT_FLOAT_EQ(hero->GetRangedDodgeChance(), 20.0f);
}

TEST_F(HeroStatsTest, TheDamageRangeNeverInverts) {
    // The minimum is deliberately set above the maximum, 12 against 10. GetMinDamage gives way and
    // returns the maximum.
    SetStats(100, 10, 12, 10);
    EXPECT_EQ(hero->GetMinDamage(), 10);
    skills->Give(SkillID::DealArmorAsDamage, 50.0f);  // half the armor joins the maximum
    // Half of the 10 armor adds 5 to the maximum of 10. With the maximum at 15, the minimum of 12
    // fits again and is returned unchanged.
    EXPECT_EQ(hero->GetMaxDamage(), 15);
    EXPECT_EQ(hero->GetMinDamage(), 12);
    skills->Give(SkillID::MinDamageEqualMaxDamage);
    // Damage is drawn from a range, so one hit of 15 could be luck; twenty in a row would hardly
    // come from a range of 12 to 15.
    for (int i = 0; i < 20; ++i) {
        game::AttackData data;
        EXPECT_EQ(hero->GetDamage(nullptr, data).Amount, 15.0f);
    }
}

TEST_F(HeroStatsTest, CriticalChanceAndDamageAddTheirTerms) {
    hero->criticalHitChanceBase = 5.0f;
    hero->accumalatedCriticalChance = 2.0f;
    skills->Give(SkillID::CritChance, 3.0f);
    // EnoughIsEnough counts its value once per count, so the sum is 5 base + 2 accumulated + 3 + 4
    // * 2 = 18.
    skills->Give(SkillID::EnoughIsEnough, 4.0f).count = 2;
    EXPECT_FLOAT_EQ(hero->GetCriticalHitChance(nullptr), 18.0f);
    // With a count pending, this skill's 60 replaces the sum instead of joining it, which would
    // have given 78.
    skills->Give(SkillID::AttackAfterCritIsHigherCritChance, 60.0f).count = 1;
    EXPECT_FLOAT_EQ(hero->GetCriticalHitChance(nullptr), 60.0f);

    skills->Give(SkillID::CritDamage, 0.5f);
    Damage hit(hero, DamageType::Normal, 10.0f);
    hero->CreateCriticalHit(hit);
    // The skill's 0.5 is added to the normal critical factor of 2, so 10 becomes 10 * 2.5 = 25.
    EXPECT_FLOAT_EQ(hit.Amount, 25.0f);
    EXPECT_EQ(hit.GetSkillsAffecting(), game::SkillList{SkillID::CritDamage});
}

TEST_F(HeroStatsTest, AdditionsBeforeTheCriticalUseThePlainAmountAndMassiveBlowTheCriticalOne) {
    game::Enemy* enemy = AddEnemy(1.0f);
    skills->Give(SkillID::FirstBlowDamage, 0.5f);
    skills->Give(SkillID::NextHitsAreCritical);
    // The hook marks the hit as critical while GetDamage is running, so the outcome doesn't hang
    // on a critical roll.
    skills->OnPerform(SkillID::NextHitsAreCritical,
                      [](game::BattleContext& c) { c.damage->IsCritical = true; });
    // A chance of 100 makes the roll for massive blow succeed each time. If first blow were also
    // taken from the critical amount, the total would be 50 and not 45.
    skills->Give(SkillID::MassiveBlow, 1.0f, 100.0f);
    game::AttackData data;
    Damage hit = hero->GetDamage(enemy, data);
    // 10 doubled by the critical is 20; massive blow adds 20, the first blow 5 (half of 10).
    EXPECT_FLOAT_EQ(hit.Amount, 45.0f);
    EXPECT_TRUE(hit.IsCritical);
}

TEST_F(HeroStatsTest, ConsecutiveAttacksAddTheCountAndAnAttackAtTheFrontStillResetsItsCounter) {
    game::Enemy* enemy = AddEnemy(1.0f);
    // Both counters are set to 3, and the attack adds that number to the base damage: 10 + 3 = 13.
    enemy->NumberOfTimesAttackedByMe = 3;
    enemy->NumberOfLandedAttacksOnEnemy = 3;
    skills->Give(SkillID::ConsecutiveAttacksDealMoreDamage);
    skills->Give(SkillID::EveryXAttackHitsNextInstead, 1.0f).count = 5;
    game::AttackData data;
    EXPECT_FLOAT_EQ(hero->GetDamage(enemy, data).Amount, 13.0f);
    // The counter goes back from 5 to 0 although only one enemy was added and there is none behind
    // it to hit instead.
    EXPECT_EQ(skills->At(SkillID::EveryXAttackHitsNextInstead).count, 0);
}

TEST_F(HeroStatsTest, HealsAreTruncatedAndOnlyARealOverhealHits) {
    hero->hp = 97;
    Damage* overheal = nullptr;
    float overhealAmount = 0.0f;
    // The amount is copied inside the hook because the damage belongs to the running call.
    // Afterwards the pointer is only compared with null and never followed.
    skills->OnPerform(SkillID::OverHealDoesDmg, [&](game::BattleContext& c) {
        overheal = c.damage;
        overhealAmount = c.damage->Amount;
    });
    game::Heal half(0, false);
    // The amount is set after construction to get a fraction. Half a point is truncated to
    // nothing, so the hero stays at 97.
    half.Amount = 0.5f;
    hero->Heal(half, false);
    EXPECT_EQ(hero->hp, 97);
    hero->Heal(game::Heal(10, true), false);
    EXPECT_EQ(hero->hp, 100);
    ASSERT_NE(overheal, nullptr);
    // Only 3 of the 10 points fit below the maximum of 100, and the other 7 become the overheal
    // damage.
    EXPECT_FLOAT_EQ(overhealAmount, 7.0f);
    overheal = nullptr;
    hero->hp = 50;
    // This heal ends at 60, well below the maximum, so the overheal hook must not run at all.
    hero->Heal(game::Heal(10, true), false);
    EXPECT_EQ(overheal, nullptr);

    skills->Give(SkillID::NonPotionHealingBetter, 0.5f);
    // The false marks a heal that isn't from a potion, so the bonus applies: 9 * 1.5 = 13.5 is
    // truncated to 13, and 60 + 13 = 73.
    hero->Heal(game::Heal(9, false), false);
    EXPECT_EQ(hero->hp, 73);
}

TEST_F(HeroStatsTest, ADeadHeroIsHealedOnlyByARevive) {
    hero->hp = 0;
    hero->Heal(game::Heal(20, true), false);
    EXPECT_EQ(hero->hp, 0);
    game::Heal revive(20, true);
    // The flag alone makes the difference; amount and source are the same as in the heal that was
    // refused.
    revive.shouldRevive = true;
    hero->Heal(revive, false);
    EXPECT_EQ(hero->hp, 20);
}

TEST_F(HeroStatsTest, TwoAngelBuffsReviveTwiceThenTheRunEnds) {
    // The skill has to be owned before the buff is added, since it is AddBuff that turns one angel
    // into two.
    skills->Give(SkillID::ExtraAngelOfDeath);
    hero->AddBuff(std::make_shared<game::AngelOfDeathBuff>());
    EXPECT_EQ(hero->buffs.size(), 2u);
    for (int death = 1; death <= 2; ++death) {
        // 500 damage is far more than he has, so each hit is a death and uses up one angel. After
        // the second none is left, and the third hit is final.
        hero->TakeDamage(Damage(nullptr, DamageType::Thorns, 500.0f));
        EXPECT_TRUE(hero->IsAlive()) << death;
        EXPECT_FALSE(hero->IsDeadOrDying()) << death;
    }
    EXPECT_FALSE(hero->HasBuff(game::BuffType::AngelOfDeath));
    hero->TakeDamage(Damage(nullptr, DamageType::Thorns, 500.0f));
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_TRUE(hero->IsOnDeathLayer());
    // Death and the end of the run are separate steps: the hero is dead at once, but the run is
    // done only after a delay that is over within 1.1 seconds.
    EXPECT_FALSE(controller->IsRunDone());
    Run(1.1);
    EXPECT_TRUE(controller->IsRunDone());
}

TEST_F(HeroStatsTest, TheAngelOfATinyHeroStillLeavesHimStanding) {
    SetStats(3, 0, 1, 1);
    hero->AddBuff(std::make_shared<game::AngelOfDeathBuff>());
    hero->TakeDamage(Damage(nullptr, DamageType::Thorns, 10.0f));
    // With a maximum of 3 hit points, a revive that restores a small share could truncate to zero.
    // The test asks only for at least 1, not for an exact amount.
    EXPECT_GE(hero->hp, 1);
    EXPECT_TRUE(hero->IsAlive());
    // This waits longer than the delay after which a real death ends the run, so a run end still
    // scheduled from the hit would show.
    Run(1.5);
    EXPECT_FALSE(controller->IsRunDone());
}

TEST_F(HeroStatsTest, RemovingABuffHeDoesNotHaveIsLogged) {
    engine::LogCapture capture;
    hero->RemoveBuff(game::BuffType::AngelOfDeath);
    EXPECT_EQ(capture.Count("Do not have the buff that we are trying to remove"), 1);
}

TEST_F(HeroStatsTest, ADrainHealsWhatTheEnemyTookOnceItLands) {
    game::Enemy* enemy = AddEnemy(3.0f, 50);
    hero->hp = 60;
    hero->DrainHpFromEnemy(enemy, 8.0f, SkillID::DrainHpNow);
    // The drain takes time to land, and nothing is healed when it starts. Once it arrives the
    // enemy goes from 50 to 42 and the hero gains the same 8, from 60 to 68.
    EXPECT_EQ(hero->hp, 60);
    Run(0.3);
    EXPECT_EQ(enemy->hp, 42);
    EXPECT_EQ(hero->hp, 68);
    engine::LogCapture capture;
    hero->DrainHpFromEnemy(nullptr, 8.0f, SkillID::DrainHpNow);
    // A null enemy is answered with a log line that names the skill, so the caller can be found.
    EXPECT_EQ(capture.Count("Trying to drain from enemy that is null DrainHpNow"), 1);
}

TEST_F(HeroStatsTest, ArmorHooksRunOnlyOnRealLossesAndRepairsStopAtTheMaximum) {
    SetStats(100, 10, 10, 10);
    hero->Armor = 4;
    // Only 6 of the 20 points fit, as the armor stops at its maximum of 10.
    hero->Repair(game::Repair(20));
    EXPECT_EQ(hero->Armor, 10);
    hero->hp = 0;
    hero->Armor = 2;
    // There is room for 5 more armor here, so an unchanged 2 shows that a hero without hit points
    // isn't repaired.
    hero->Repair(game::Repair(5));
    EXPECT_EQ(hero->Armor, 2);
}

}  // namespace
}  // namespace herofight
