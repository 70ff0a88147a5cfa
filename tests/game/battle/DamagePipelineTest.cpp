/*
 * Sends hits through TakeDamage and checks what each stage leaves behind: the dodge, the changes
 * to the incoming damage, the hooks before and after, armor and hit points, and the death as the
 * last step. The evidence is in the fixture's records: log holds the hooks in the order they ran,
 * the shown lists hold what the interface would display, and the fake skills note what was asked
 * and performed. These records keep growing within a test, so they are cleared just before the hit
 * whose effects are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleActs.h"
#include "game/battle/Being.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "tests/game/battle/BattleTest.h"

namespace game {
namespace {

using testsupport::BattleTest;
using testsupport::FakeBeing;
using Strings = std::vector<std::string>;

class DamagePipelineTest : public BattleTest {};

TEST_F(DamagePipelineTest, ArmorAndRoundingTable) {
    struct Row {
        int armor;
        float amount;
        bool piercing;
        int hpAfter;
        int armorAfter;
        ArmorDamageResult armorResult;
        float taken;
    };
    // Armor and bare hit points treat fractions differently. Against armor the amount is cut to a
    // whole number first: 5.7 on armor 3 counts as 5, so 3 are absorbed and 2 hit points go.
    // Without armor the loss is rounded to the nearest whole number with halves going to the even
    // one, so 2.5 costs 2, 3.5 and 4.5 both cost 4, and 5.5 costs 6. DamageTaken is cut instead,
    // which is why 3.5 reports 3 although 4 hit points are lost. A piercing hit leaves armor alone
    // and reports that there was none.
    const Row rows[] = {
        {3, 5.7f, false, 8, 0, ArmorDamageResult::AbsorbedSomeDamage, 2.0f},
        {3, 3.5f, false, 10, 0, ArmorDamageResult::AbsorbedAllDamage, 3.0f},
        {10, 4.6f, false, 10, 6, ArmorDamageResult::AbsorbedAllDamage, 4.0f},
        {3, 5.0f, true, 5, 3, ArmorDamageResult::HadNoArmor, 5.0f},
        {0, 2.5f, false, 8, 0, ArmorDamageResult::HadNoArmor, 2.0f},
        {0, 3.5f, false, 6, 0, ArmorDamageResult::HadNoArmor, 3.0f},
        {0, 4.5f, false, 6, 0, ArmorDamageResult::HadNoArmor, 4.0f},
        {0, 5.5f, false, 4, 0, ArmorDamageResult::HadNoArmor, 5.0f},
        // A hit never heals and never gives armor back.
        {2, -4.0f, false, 10, 2, ArmorDamageResult::AbsorbedAllDamage, 0.0f},
        {0, -4.0f, false, 10, 0, ArmorDamageResult::HadNoArmor, 0.0f},
    };
    for (const Row& row : rows) {
        // New beings are made for every row, so damage and the attacker's flags do not carry over
        // from the row before.
        auto* target = AddHero(10, row.armor);
        auto* attacker = AddEnemy(10);
        Damage damage(attacker, DamageType::Normal, row.amount);
        // The dodge stage is switched off so that chance cannot disturb the numbers.
        damage.IsUndodgeAble = true;
        damage.IsArmorPiercing = row.piercing;
        DamageResult result = target->TakeDamage(damage);
        EXPECT_EQ(target->hp, row.hpAfter) << row.amount << " on armor " << row.armor;
        EXPECT_EQ(target->Armor, row.armorAfter) << row.amount << " on armor " << row.armor;
        EXPECT_EQ(result.ArmorDamageResult, row.armorResult) << row.amount << " on armor " << row.armor;
        EXPECT_EQ(result.DamageTaken, row.taken) << row.amount << " on armor " << row.armor;
        EXPECT_TRUE(attacker->HasAttacked);
        EXPECT_TRUE(attacker->HasDealtDamage);
    }
}

TEST_F(DamagePipelineTest, HooksOfALandedHitOnAnEnemyRunInTheirOrder) {
    AddHero(20);
    auto* enemy = AddEnemy(10);
    log.clear();
    Damage damage(hero, DamageType::Normal, 4.0f);
    enemy->TakeDamage(damage);
    // The attacker's hook runs between the target's last two, after OnBeforeTakeDamage and ahead
    // of OnAfterTakeDamage. Code hung on these hooks depends on that order.
    EXPECT_EQ(log, (Strings{"enemy.SkillCheckDodge", "enemy.ModifyIncomingDamage", "enemy.OnBeforeTakeDamage",
                            "hero.OnGiveDamage", "enemy.OnAfterTakeDamage"}));
    // The number is positive because hit points were hit; the fixture stores a number shown for
    // armor alone as negative.
    EXPECT_EQ(shownNumbers, (std::vector<float>{4.0f}));
    EXPECT_EQ(enemy->hp, 6);
}

TEST_F(DamagePipelineTest, AKillingHitRunsTheDeathLastAndMovesTheBeingToTheDeadLayer) {
    AddHero(20);
    auto* enemy = AddEnemy(3);
    log.clear();
    Damage damage(hero, DamageType::Normal, 9.0f);
    enemy->TakeDamage(damage);
    ASSERT_FALSE(log.empty());
    // The death comes after the other hooks of the hit, so those still run on a being whose death
    // has not been carried out.
    EXPECT_EQ(log.back(), "enemy.Die");
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_TRUE(enemy->IsOnDeathLayer());
    EXPECT_TRUE(enemy->IsDeadOrDying());
}

TEST_F(DamagePipelineTest, DodgeStageTable) {
    struct Row {
        const char* name;
        bool onEnemy;
        bool ranged;
        bool alwaysMiss;
        bool forceMiss;
        float dodgeChance;
        bool undodgeable;
        bool dodged;
        const char* text;
    };
    const Row rows[] = {
        {"certain dodge on the hero", false, false, false, false, 100.0f, false, true, "Dodge"},
        {"certain miss on an enemy", true, false, false, false, 100.0f, false, true, "Miss"},
        {"always-miss arrow whatever the chance", false, true, true, false, 0.0f, false, true, "Dodge"},
        {"forced miss whatever the chance", true, false, false, true, 0.0f, false, true, "Miss"},
        {"undodgeable whatever the chance", true, false, false, true, 100.0f, true, false, ""},
        {"no chance", true, false, false, false, 0.0f, false, false, ""},
    };
    for (const Row& row : rows) {
        AddHero(50);
        auto* enemy = AddEnemy(50);
        FakeBeing* target = row.onEnemy ? enemy : hero;
        Being* attacker = row.onEnemy ? static_cast<Being*>(hero) : enemy;
        // Both chances are set, so the ranged rows and the melee rows meet the same odds. At 0 or
        // 100 no roll can change the outcome.
        target->meleeDodge = target->rangedDodge = row.dodgeChance;
        shownTexts.clear();
        skills->asked.clear();

        Damage damage(attacker, DamageType::Normal, 5.0f);
        damage.IsRanged = row.ranged;
        damage.WillAlwaysMissHero = row.alwaysMiss;
        damage.ForceMissAttack = row.forceMiss;
        damage.IsUndodgeAble = row.undodgeable;
        // The hit starts as critical so that a dodge has something to clear. The flag is cleared
        // on the caller's own object as well as in the result, so a hit object that was dodged
        // comes back changed.
        damage.IsCritical = true;
        DamageResult result = target->TakeDamage(damage);

        EXPECT_EQ(result.WasDodged, row.dodged) << row.name;
        EXPECT_EQ(result.WasCritical, !row.dodged) << row.name;
        EXPECT_EQ(damage.IsCritical, !row.dodged) << row.name;
        EXPECT_EQ(target->hp, row.dodged ? 50 : 45) << row.name;
        // An attack that missed still counts as an attack, but not as damage dealt.
        EXPECT_TRUE(attacker->HasAttacked) << row.name;
        EXPECT_EQ(attacker->HasDealtDamage, !row.dodged) << row.name;
        EXPECT_EQ(shownTexts, row.dodged ? Strings{row.text} : Strings{}) << row.name;
        // When the hero misses a living enemy, five skills are asked in this fixed order. The
        // undodgeable row shows that IsUndodgeAble wins over a forced miss and a chance of 100.
        if (row.dodged && row.onEnemy) {
            EXPECT_EQ(
                skills->asked,
                (std::vector<SkillID>{SkillID::ThornWhenMissingEnemy,
                                      SkillID::MissingAttackWillCritBehindLines, SkillID::MissesHitsNextEnemy,
                                      SkillID::MissEnemyRepairs, SkillID::MissingDoesCounterAttack}))
                << row.name;
        }
    }
}

TEST_F(DamagePipelineTest, ADodgedHitOnADeadEnemyShowsDodgeAndRunsNoMissHooks) {
    AddHero(50);
    auto* enemy = AddEnemy(5);
    enemy->TakeDamage(Damage(hero, DamageType::Normal, 10.0f));
    // The dodge is decided before the pipeline looks at whether the target is dead, so a corpse
    // can still dodge. It gets the plain "Dodge" text instead of the "Miss" of a living enemy, and
    // no skill is asked.
    enemy->meleeDodge = 100.0f;
    shownTexts.clear();
    skills->asked.clear();
    Damage damage(hero, DamageType::Normal, 5.0f);
    EXPECT_TRUE(enemy->TakeDamage(damage).WasDodged);
    EXPECT_EQ(shownTexts, Strings{"Dodge"});
    EXPECT_TRUE(skills->asked.empty());
}

TEST_F(DamagePipelineTest, AnArrowAlwaysAsksTheArrowHookAndShowsTheFirstArrowDodge) {
    AddHero(50);
    auto* archer = AddEnemy(10);
    Damage arrow(archer, DamageType::Normal, 5.0f, SkillID::ArchersMissFirstArrow);
    arrow.IsRanged = true;
    arrow.WillAlwaysMissHero = true;
    hero->TakeDamage(arrow);
    // The arrow misses for certain, yet the skill for failed dodges is asked all the same. The
    // icon beside the text comes from the skill the arrow was built with.
    EXPECT_EQ(skills->asked, std::vector<SkillID>{SkillID::FailingToDodgeArrowsHealAll});
    EXPECT_EQ(shownIcons, SkillList{SkillID::ArchersMissFirstArrow});
}

TEST_F(DamagePipelineTest, AHitOnADeadBeingDoesNothingAndDoesNotCountAsAnAttack) {
    AddHero(50);
    auto* enemy = AddEnemy(5);
    enemy->TakeDamage(Damage(hero, DamageType::Normal, 10.0f));
    // A second attacker is used because the hero's killing hit has already set his own
    // HasAttacked.
    auto* other = AddEnemy(5, "Other");
    log.clear();
    Damage damage(other, DamageType::Normal, 4.0f);
    damage.IsUndodgeAble = true;
    DamageResult result = enemy->TakeDamage(damage);
    EXPECT_FALSE(result.WasDodged);
    EXPECT_EQ(result.DamageTaken, 0.0f);
    EXPECT_FALSE(other->HasAttacked);
    // A hit on a dead being gets as far as the change to the incoming damage and stops there. The
    // dodge hook is missing because the hit is undodgeable, and the attacker is not marked as
    // having attacked.
    EXPECT_EQ(log, Strings{"enemy.ModifyIncomingDamage"});
    EXPECT_EQ(enemy->dieCount, 1);
}

TEST_F(DamagePipelineTest, HitCountersTurnTheFifthAndFourthMeleeHitIntoHealAndRepair) {
    AddHero(100);
    auto* enemy = AddEnemy(10);
    skills->Give(SkillID::EveryFifthHitTakenHeals);
    skills->Give(SkillID::EveryFourthHitTakenRepairs);
    std::vector<int> absorbed;
    for (int hit = 1; hit <= 5; ++hit) {
        // Cleared for every hit, so a non-empty list means that this very hit was absorbed.
        skills->performed.clear();
        DamageResult result = hero->TakeDamage(Damage(enemy, DamageType::Normal, 1.0f));
        if (!skills->performed.empty()) absorbed.push_back(hit);
        if (hit == 5) {
            // Both counts reached together: the heal, then the repair.
            EXPECT_EQ(skills->performed, (std::vector<SkillID>{SkillID::EveryFifthHitTakenHeals,
                                                               SkillID::EveryFourthHitTakenRepairs}));
        }
        EXPECT_EQ(result.DamageTaken, hit >= 4 ? 0.0f : 1.0f) << hit;
    }
    // The fake skills never reset their counts, so from the fourth hit on each hit is turned.
    EXPECT_EQ(absorbed, (std::vector<int>{4, 5}));
    // The first three hits cost 1 each, 100 - 3 = 97, and the two absorbed ones cost nothing.
    EXPECT_EQ(hero->hp, 97);
    // Undodgeable and ranged hits do not count.
    const int countBefore = skills->At(SkillID::EveryFifthHitTakenHeals).count;
    // No flag is set on this hit; its Thorns type is enough to keep it out of the count.
    Damage thorns(enemy, DamageType::Thorns, 1.0f);
    hero->TakeDamage(thorns);
    Damage arrow(enemy, DamageType::Normal, 1.0f);
    arrow.IsRanged = true;
    hero->TakeDamage(arrow);
    EXPECT_EQ(skills->At(SkillID::EveryFifthHitTakenHeals).count, countBefore);
}

TEST_F(DamagePipelineTest, ALethalHitCanBeSentToAnotherEnemyInstead) {
    AddHero(10, 2);
    auto* enemy = AddEnemy(10);
    // With 100 as its chance the skill is certain to act, so the two hits below differ only in
    // whether they are lethal.
    skills->Give(SkillID::IfAttackKillsItCanHitEnemyInstead, 0.0f, 100.0f);
    Damage exact(enemy, DamageType::Normal, 12.0f);  // HP plus armor: lethal
    hero->TakeDamage(exact);
    EXPECT_EQ(skills->Performed(SkillID::IfAttackKillsItCanHitEnemyInstead), 1);
    EXPECT_EQ(hero->hp, 10);
    EXPECT_EQ(hero->Armor, 2);
    EXPECT_EQ(shownTexts.size(), 1u);
    // One less than lethal: armor takes 2, the other 9 come off the hit points and leave 1, and
    // the skill does not step in.
    Damage lighter(enemy, DamageType::Normal, 11.0f);
    hero->TakeDamage(lighter);
    EXPECT_EQ(hero->hp, 1);
    EXPECT_EQ(hero->dieCount, 0);
}

TEST_F(DamagePipelineTest, AKillFromInsideAHookDiesOnce) {
    AddHero(50);
    auto* enemy = AddEnemy(10);
    // A hook hits the same enemy again, killing it, before the outer hit has finished.
    enemy->onBefore = [this](testsupport::FakeBeing& self, DamageResult&, Damage&) {
        // The hook is removed first because the nested hit runs the same stage and would call it
        // again without end.
        self.onBefore = nullptr;
        self.TakeDamage(Damage(hero, DamageType::Thorns, 50.0f));
    };
    // And its death hook hits it once more.
    enemy->onDie = [this](testsupport::FakeBeing& self, DamageResult&) {
        self.TakeDamage(Damage(hero, DamageType::Thorns, 50.0f));
    };
    enemy->TakeDamage(Damage(hero, DamageType::Normal, 5.0f));
    // Three hits reach the enemy: the outer 5, the nested 50 that kills it, and another 50 from
    // the death hook. They add up to one death, since neither the rest of the outer hit nor the
    // one from the death hook may start a second.
    EXPECT_EQ(enemy->dieCount, 1);
    EXPECT_EQ(enemy->hp, 0);
}

TEST_F(DamagePipelineTest, HPBroughtToZeroOutsideAHitRunsTheDeathOnce) {
    AddHero(50);
    auto* enemy = AddEnemy(10);
    enemy->ReduceHp(4);
    EXPECT_EQ(enemy->dieCount, 0);
    // 6 are left, so 40 stops at zero and runs the death at once, as no hit is in progress. The
    // further loss of 1 finds nothing to take and does not repeat it.
    enemy->ReduceHp(40);
    enemy->ReduceHp(1);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->dieCount, 1);
    // Inside a hit on the being, the hit lets it die at its own last step.
    auto* other = AddEnemy(10, "Other");
    // The hit points are gone in the middle of the hit, but the death waits for the hit's end.
    // Otherwise the remaining hooks would run after the death.
    other->onBefore = [](testsupport::FakeBeing& self, DamageResult&, Damage&) { self.ReduceHp(100); };
    log.clear();
    other->TakeDamage(Damage(hero, DamageType::Normal, 1.0f));
    EXPECT_EQ(other->dieCount, 1);
    // The log names the side and not the object, so this being also appears as enemy.
    EXPECT_EQ(log.back(), "enemy.Die");
}

TEST_F(DamagePipelineTest, ArmorThornsOnlyFireWhenArmorIsActuallyLost) {
    AddHero(20, 5);
    auto* enemy = AddEnemy(10);
    // A deflected hit reaches armor with nothing.
    hero->beingStatusEffects->AddEffect(std::make_shared<effects::DeflectAfterKill>());
    hero->TakeDamage(Damage(enemy, DamageType::Normal, 4.0f));
    EXPECT_TRUE(hero->armorLosses.empty());
    EXPECT_EQ(shownIcons, SkillList{SkillID::DeflectAfterKill});
    hero->beingStatusEffects->RemoveEffectIfPresent(StatusEffectType::DeflectAfterKill);
    hero->TakeDamage(Damage(enemy, DamageType::Normal, 0.4f));  // truncates to no loss
    EXPECT_TRUE(hero->armorLosses.empty());
    hero->TakeDamage(Damage(enemy, DamageType::Normal, 2.0f));
    // The single entry covers all three hits: the deflected 4 and the 0.4 recorded nothing, and
    // the 2 took armor from 5 to 3.
    EXPECT_EQ(hero->armorLosses, (std::vector<std::pair<int, int>>{{5, 3}}));
}

}  // namespace
}  // namespace game
