#pragma once
// The skills of critical hits: the critical chance and multiplier, forced critical hits and what a
// critical hit sets off.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in CriticalSkills.cpp.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class CritChanceSkill : public Skill {
public:
    CritChanceSkill();
    void PerformSkill(BattleContext& context) override;
};

class CritDamageSkill : public Skill {
public:
    CritDamageSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class FirstBlowCritSkill : public Skill {
public:
    FirstBlowCritSkill();
    void PerformSkill(BattleContext& context) override;
};

class MassiveBlowSkill : public Skill {
public:
    MassiveBlowSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitHealsArmorSkill : public Skill {
public:
    CriticalHitHealsArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitDamageDoubledSkill : public Skill {
public:
    CriticalHitDamageDoubledSkill();
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
};

class AttackAfterCritIsHigherCritChanceSkill : public Skill {
public:
    AttackAfterCritIsHigherCritChanceSkill();
    void PerformSkill(BattleContext& context) override;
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

class NextHitsAreCriticalSkill : public Skill {
public:
    NextHitsAreCriticalSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class HavingNoArmorRaisesCritSkill : public Skill {
public:
    HavingNoArmorRaisesCritSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitHasChanceToExplodeEnemySkill : public Skill {
public:
    CriticalHitHasChanceToExplodeEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class HavingNoArmorIncreasesCritDmgSkill : public Skill {
public:
    HavingNoArmorIncreasesCritDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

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
    void PerformSkill(BattleContext& context) override;
};

class EveryThirdCiriticalDoesExtraDamageSkill : public Skill {
public:
    EveryThirdCiriticalDoesExtraDamageSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class IncreaseCritChanceOnArchersSkill : public Skill {
public:
    IncreaseCritChanceOnArchersSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalHitsCanIncreaseMaxHpSkill : public Skill {
public:
    CriticalHitsCanIncreaseMaxHpSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
