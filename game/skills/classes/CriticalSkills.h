/*
 * Declares one Skill subclass for each critical-hit effect. None of them adds a data member, so
 * whatever a skill keeps between hits has to live in the Skill base or in the code that reads it.
 * The overrides show how a class takes part: PerformSkill is its reaction to a battle event and
 * works on the BattleContext it is handed, OnActivateSkill runs when the skill is gained, and
 * GetValueForDescription builds the number for its text.
 */
#pragma once
// The skills of critical hits: the critical chance and multiplier, forced critical hits and what a
// critical hit sets off.
//
// Each class is bound to its id by its constructor. The skills that raise the chance or the
// multiplier or add to a critical hit have no hook of their own: the hero's critical chance,
// multiplier and hit read their numbers (BattleCharacter::GetCriticalHitChance,
// GetCriticalDamageModifer, CreateCriticalHit, GetDamage).

#include <string>

#include "game/skills/Skill.h"

namespace game {

class CritChanceSkill : public Skill {
public:
    CritChanceSkill();
};

// Has work to do at the moment of gain, which CritChanceSkill does not.
class CritDamageSkill : public Skill {
public:
    CritDamageSkill();
    void OnActivateSkill() override;
};

class FirstBlowCritSkill : public Skill {
public:
    FirstBlowCritSkill();
};

// The override here concerns the text alone. A change to how the value is applied belongs in the
// code that computes the hit, and this text then has to be kept in step with it.
class MassiveBlowSkill : public Skill {
public:
    MassiveBlowSkill();
    std::string GetValueForDescription() const override;
};

class HealingCritsSkill : public Skill {
public:
    HealingCritsSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class EnoughIsEnoughSkill : public Skill {
public:
    EnoughIsEnoughSkill();
};

class CriticalHitHealsArmorSkill : public Skill {
public:
    CriticalHitHealsArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitDamageDoubledSkill : public Skill {
public:
    CriticalHitDamageDoubledSkill();
};

class CriticalPotionRefillSkill : public Skill {
public:
    CriticalPotionRefillSkill();
    void PerformSkill(BattleContext& context) override;
};

class CritInRowWillHealSkill : public Skill {
public:
    CritInRowWillHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class CritHitAlsoDealsArmorAsDamageSkill : public Skill {
public:
    CritHitAlsoDealsArmorAsDamageSkill();
};

class AttackAfterCritIsHigherCritChanceSkill : public Skill {
public:
    AttackAfterCritIsHigherCritChanceSkill();
};

class CriticalHitInstaKillSkill : public Skill {
public:
    CriticalHitInstaKillSkill();
    void PerformSkill(BattleContext& context) override;
};

class FirstAttackIsCriticalSkill : public Skill {
public:
    FirstAttackIsCriticalSkill();
    void PerformSkill(BattleContext& context) override;
};

class AlwaysCritAfterDodgeSkill : public Skill {
public:
    AlwaysCritAfterDodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

class MagicalArrowWhenCriticalSkill : public Skill {
public:
    MagicalArrowWhenCriticalSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitStunsSkill : public Skill {
public:
    CriticalHitStunsSkill();
    void PerformSkill(BattleContext& context) override;
};

// Needs both hooks, one for the gain and one for the later events. DodgeNextAttacksSkill has the
// same pair: it loads its counter on gain and spends it in PerformSkill.
class NextHitsAreCriticalSkill : public Skill {
public:
    NextHitsAreCriticalSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class HavingNoArmorRaisesCritSkill : public Skill {
public:
    HavingNoArmorRaisesCritSkill();
};

class CriticalHitHasChanceToExplodeEnemySkill : public Skill {
public:
    CriticalHitHasChanceToExplodeEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class HavingNoArmorIncreasesCritDmgSkill : public Skill {
public:
    HavingNoArmorIncreasesCritDmgSkill();
};

// Easily confused with CriticalHitInstaKillSkill above. They are separate classes, each with its
// own PerformSkill, so a change to one does not reach the other.
class InstaKillCriticalSkill : public Skill {
public:
    InstaKillCriticalSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitsStunAllEnemiesSkill : public Skill {
public:
    CriticalHitsStunAllEnemiesSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitsAddArmorAsDamageTimes2Skill : public Skill {
public:
    CriticalHitsAddArmorAsDamageTimes2Skill();
};

// Declares no PerformSkill, so any counting of hits takes place outside this class; what it
// overrides is the description.
class EveryThirdCiriticalDoesExtraDamageSkill : public Skill {
public:
    EveryThirdCiriticalDoesExtraDamageSkill();
    std::string GetValueForDescription() const override;
};

class IncreaseCritChanceOnArchersSkill : public Skill {
public:
    IncreaseCritChanceOnArchersSkill();
};

class CriticalHitsCanIncreaseMaxHpSkill : public Skill {
public:
    CriticalHitsCanIncreaseMaxHpSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
