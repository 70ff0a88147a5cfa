/*
 * Declares one small Skill subclass for each attack skill. None of them adds a field: what a skill
 * remembers between attacks, such as its Count, and its tuning numbers Value and Chance are
 * inherited from Skill. A class overrides PerformSkill when it acts by itself, and
 * GetValueForDescription when its Value is to be shown as a percentage. Whether a skill works
 * depends on the moment it is called, because the context pointers it needs and the counters it
 * reads differ before and after a hit.
 */
#pragma once
// The skills that act on the hero's attack cycle: target choice, special attacks, and extra hits,
// heals and repairs after an attack.
//
// Each class is bound to its id by its constructor. The target choice and the first-attack and
// low-life special attacks (RandomAttack, EveryXAttackHitsNextInstead, EarlyFury,
// RiposteFirstAttack, RiposteOnLowLifeEnemies) have no hook of their own: the hero's attack cycle
// reads their numbers.

#include <string>

#include "game/skills/Skill.h"

namespace game {

// Changes the attack under way instead of adding a hit, so it needs attackData in the context.
class FuryAttackSkill : public Skill {
public:
    FuryAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class CritHitsNextOpponentSkill : public Skill {
public:
    CritHitsNextOpponentSkill();
    void PerformSkill(BattleContext& context) override;
};

class HitCarriesToNextSkill : public Skill {
public:
    HitCarriesToNextSkill();
    void PerformSkill(BattleContext& context) override;
};

class EarlyFurySkill : public Skill {
public:
    EarlyFurySkill();
    std::string GetValueForDescription() const override;
};

// Looks for a dead target, so it must be called after the hit was applied. The same holds for
// KillingStrikeHitsAllSkill and KillingAttackHitsTwoSkill.
class KillingBlowHitsNextSkill : public Skill {
public:
    KillingBlowHitsNextSkill();
    void PerformSkill(BattleContext& context) override;
};

class CritHitsAllOppnentsSkill : public Skill {
public:
    CritHitsAllOppnentsSkill();
    void PerformSkill(BattleContext& context) override;
};

// The amount comes from Value, where RandomHitInTheBackSkill passes on the amount of the attack.
class HitDoesSmallDamageToBehindSkill : public Skill {
public:
    HitDoesSmallDamageToBehindSkill();
    void PerformSkill(BattleContext& context) override;
};

class RandomHitInTheBackSkill : public Skill {
public:
    RandomHitInTheBackSkill();
    void PerformSkill(BattleContext& context) override;
};

class RandomAttackSkill : public Skill {
public:
    RandomAttackSkill();
};

// Reads IsCritical and may then rewrite Amount, so it belongs after the critical roll and before
// the enemy takes the damage.
class AttacksWithoutCriticalSkill : public Skill {
public:
    AttacksWithoutCriticalSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class FirstAttackAfterStopHitsThreeEnemiesSkill : public Skill {
public:
    FirstAttackAfterStopHitsThreeEnemiesSkill();
    void PerformSkill(BattleContext& context) override;
};

// Uses the enemy's own record of attacks; AttackAfterStopAlsoHitsNextSkill uses the hero's count
// since his last stop.
class FirstAttackAlsoHitsNextSkill : public Skill {
public:
    FirstAttackAlsoHitsNextSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillingStrikeHitsAllSkill : public Skill {
public:
    KillingStrikeHitsAllSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class MagicalArrowWhenReachingOpponentSkill : public Skill {
public:
    MagicalArrowWhenReachingOpponentSkill();
    void PerformSkill(BattleContext& context) override;
};

class HittingEnemyBeforeTheyAttackHealsSkill : public Skill {
public:
    HittingEnemyBeforeTheyAttackHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

// Has a narrow moment: after the hit has produced a result, but before the hero's attack count
// moves on from 0. FirstAttackAfterStopRepairsSkill shares it.
class FirstAttackAfterStopHealsSkill : public Skill {
public:
    FirstAttackAfterStopHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class FirstAttackAfterStopRepairsSkill : public Skill {
public:
    FirstAttackAfterStopRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class EachHitCanHitNextEnemySkill : public Skill {
public:
    EachHitCanHitNextEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

// The hits it queues carry its id, so a kill made by one of them does not start another round.
class KillingAttackHitsTwoSkill : public Skill {
public:
    KillingAttackHitsTwoSkill();
    void PerformSkill(BattleContext& context) override;
};

class Every10thHitHitsAllSkill : public Skill {
public:
    Every10thHitHitsAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class Every4thHitHitsAllSkill : public Skill {
public:
    Every4thHitHitsAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class AttackAfterStopAlsoHitsNextSkill : public Skill {
public:
    AttackAfterStopAlsoHitsNextSkill();
    void PerformSkill(BattleContext& context) override;
};

class RiposteAfterAttackSkill : public Skill {
public:
    RiposteAfterAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class RiposteOnLowLifeEnemiesSkill : public Skill {
public:
    RiposteOnLowLifeEnemiesSkill();
    std::string GetValueForDescription() const override;
};

class RiposteFirstAttackSkill : public Skill {
public:
    RiposteFirstAttackSkill();
    std::string GetValueForDescription() const override;
};

// Kills outright, with neither a roll nor a damage amount.
class ExecuteArcherAfterStoppingSkill : public Skill {
public:
    ExecuteArcherAfterStoppingSkill();
    void PerformSkill(BattleContext& context) override;
};

// Marks the attack as a miss, so it has to be called before the opponent takes the hit.
class AttackHitsAllOthersInsteadSkill : public Skill {
public:
    AttackHitsAllOthersInsteadSkill();
    void PerformSkill(BattleContext& context) override;
};

class Every5thAttackIsRiposteSkill : public Skill {
public:
    Every5thAttackIsRiposteSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

// Goes by the flag on the damage, where CritHitsNextOpponentSkill goes by the result of the hit.
class CriticalDmgAlsoHitsAnotherEnemySkill : public Skill {
public:
    CriticalDmgAlsoHitsAnotherEnemySkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

// Skips dodged attacks but does not clear Count for them; that reset has to come from outside the
// class.
class AttacksWitoutMissingWillDoThornsSkill : public Skill {
public:
    AttacksWitoutMissingWillDoThornsSkill();
    void PerformSkill(BattleContext& context) override;
};

// Has no PerformSkill of its own, so nothing in this class advances its Count.
class EveryXAttackHitsNextInsteadSkill : public Skill {
public:
    EveryXAttackHitsNextInsteadSkill();
    std::string GetValueForDescription() const override;
};

}  // namespace game
