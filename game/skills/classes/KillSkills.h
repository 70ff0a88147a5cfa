/*
 * Declares a family of kill reactions with one shape: a constructor without arguments and a
 * PerformSkill that gets a BattleContext. Callers can therefore drive them all through the Skill
 * base without knowing the concrete class. Three of them also override OnActivateSkill, which runs
 * when the skill is gained, and two supply their own description text. None declares a field, so
 * whatever lasts from one kill to the next has to live in the Skill base, the hero or the battle.
 */
#pragma once
// The skills that act when an enemy dies, whatever killed it. The enemy's death runs them once,
// in a fixed order, while the dying enemy still stands in the line (see Enemy::Die); hits they
// send go through the damage queue, so a kill they cause runs them again for that enemy only.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class KillingArcherFiresArrowBackwardsSkill : public Skill {
public:
    KillingArcherFiresArrowBackwardsSkill();
    // The context is a mutable reference, so a write made here can be seen by whoever uses the
    // same context afterwards.
    void PerformSkill(BattleContext& context) override;
};

class FearfulExecutionSkill : public Skill {
public:
    FearfulExecutionSkill();
    // Const because asking for the text must not change the skill: a description can be built
    // again without moving a count or a value.
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class KillHealSkill : public Skill {
public:
    KillHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class FastHealingKillSkill : public Skill {
public:
    FastHealingKillSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingRepairsArmorSkill : public Skill {
public:
    KillingRepairsArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class AllThornsSkill : public Skill {
public:
    AllThornsSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingRefillsPotionSkill : public Skill {
public:
    KillingRefillsPotionSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingEnemyBehindHealsSkill : public Skill {
public:
    KillingEnemyBehindHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class IncreaseDmgAfterKillingEnemySkill : public Skill {
public:
    IncreaseDmgAfterKillingEnemySkill();
    // Replaces the base text for the number, as FearfulExecutionSkill does. A change to how
    // PerformSkill uses the value may need the same change here, or the description would promise
    // something else.
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

// Works at two moments, the gain and the kills, with no field to link them. State set in
// OnActivateSkill for PerformSkill to read must go into inherited members such as Count, or
// outside the skill.
class HealFullySoonSkill : public Skill {
public:
    HealFullySoonSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class RepairFullySoonSkill : public Skill {
public:
    RepairFullySoonSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class TrippleRageEveryFourthEnemySkill : public Skill {
public:
    TrippleRageEveryFourthEnemySkill();
    // With no counter declared here, a tally over several kills can only use the inherited Count
    // or state held elsewhere.
    void PerformSkill(BattleContext& context) override;
};

class CriticalKillStillsLifeFromRandomSkill : public Skill {
public:
    CriticalKillStillsLifeFromRandomSkill();
    void PerformSkill(BattleContext& context) override;
};

class OnDyingHasChanceToExplodeEnemySkill : public Skill {
public:
    OnDyingHasChanceToExplodeEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class DoExtraDamageAndHealSkill : public Skill {
public:
    DoExtraDamageAndHealSkill();
    void PerformSkill(BattleContext& context) override;
    // The gain step is separate from PerformSkill, so an effect placed here happens once per gain
    // and not for each death.
    void OnActivateSkill() override;
};

class KillingIncreasesRangedDodgeSkill : public Skill {
public:
    KillingIncreasesRangedDodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

class EachKillStunsRangedEnemySkill : public Skill {
public:
    EachKillStunsRangedEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class DeflectAfterKillSkill : public Skill {
public:
    DeflectAfterKillSkill();
    void PerformSkill(BattleContext& context) override;
};

class TwoEnemiesInBackTakeDmgWhenKillSkill : public Skill {
public:
    TwoEnemiesInBackTakeDmgWhenKillSkill();
    void PerformSkill(BattleContext& context) override;
};

class EnemyInBackDiesWillAttackEnemyInFrontSkill : public Skill {
public:
    EnemyInBackDiesWillAttackEnemyInFrontSkill();
    void PerformSkill(BattleContext& context) override;
};

class CritKillsIncreasesMaxHpSkill : public Skill {
public:
    CritKillsIncreasesMaxHpSkill();
    void PerformSkill(BattleContext& context) override;
};

class StunEnemyWhenKillingEnemyInfrontOfitSkill : public Skill {
public:
    StunEnemyWhenKillingEnemyInfrontOfitSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingEnemyDealsThornDamageToOneEnemySkill : public Skill {
public:
    KillingEnemyDealsThornDamageToOneEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class EachKillStunsAllRangedEnemySkill : public Skill {
public:
    EachKillStunsAllRangedEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingEnemyInBackFiresArrowsSkill : public Skill {
public:
    KillingEnemyInBackFiresArrowsSkill();
    void PerformSkill(BattleContext& context) override;
};

class EachKillInBackDrainsSkill : public Skill {
public:
    EachKillInBackDrainsSkill();
    void PerformSkill(BattleContext& context) override;
};

class EachKillDrainsFromRandomSkill : public Skill {
public:
    EachKillDrainsFromRandomSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
