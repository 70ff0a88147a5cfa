#pragma once
// The skills of the hero's armour, of the hits he takes, thorns and reflections, and of the
// enemies' melee strikes.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in ArmorSkills.cpp.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class MeleeThornsSkill : public Skill {
public:
    MeleeThornsSkill();
    void PerformSkill(BattleContext& context) override;
};

class RangedThornsSkill : public Skill {
public:
    RangedThornsSkill();
    void PerformSkill(BattleContext& context) override;
};

class ShootingThornesSkill : public Skill {
public:
    ShootingThornesSkill();
    void PerformSkill(BattleContext& context) override;
};

class HealHPWhenArmorDepletes : public Skill {
public:
    HealHPWhenArmorDepletes();
    void PerformSkill(BattleContext& context) override;
};

class ThornWhenLosingArmorSkill : public Skill {
public:
    ThornWhenLosingArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class HavingOneHpRepairsSkill : public Skill {
public:
    HavingOneHpRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class SpikedArmorSkill : public Skill {
public:
    SpikedArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReflectSmallDamageSkill : public Skill {
public:
    ReflectSmallDamageSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReflectFirstMeleeAttackSkill : public Skill {
public:
    ReflectFirstMeleeAttackSkill();
    void PerformSkill(BattleContext& context) override;
};

class EveryThirdAttackHitsBehindSkill : public Skill {
public:
    EveryThirdAttackHitsBehindSkill();
    void PerformSkill(BattleContext& context) override;
};

class AllRangedDamageIsReflectedSkill : public Skill {
public:
    AllRangedDamageIsReflectedSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArmorResistsRangedSkill : public Skill {
public:
    ArmorResistsRangedSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArmorCanDeflectRangedSkill : public Skill {
public:
    ArmorCanDeflectRangedSkill();
    void PerformSkill(BattleContext& context) override;
};

class EnemyCanNeverDamageBothHpAndArmorSkill : public Skill {
public:
    EnemyCanNeverDamageBothHpAndArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArmorReducesDamageSkill : public Skill {
public:
    ArmorReducesDamageSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class ArmorCanDeflectMeleeSkill : public Skill {
public:
    ArmorCanDeflectMeleeSkill();
    void PerformSkill(BattleContext& context) override;
};

class ChanceToReflectRangedSkill : public Skill {
public:
    ChanceToReflectRangedSkill();
    void PerformSkill(BattleContext& context) override;
};

class FirstMeleeAttackHitsWrongSkill : public Skill {
public:
    FirstMeleeAttackHitsWrongSkill();
    void PerformSkill(BattleContext& context) override;
};

class EverySixthMeleeAttackHitsEnemySkill : public Skill {
public:
    EverySixthMeleeAttackHitsEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class GainingArmorDealsDmgSkill : public Skill {
public:
    GainingArmorDealsDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReduceEnemyMeleeSkill : public Skill {
public:
    ReduceEnemyMeleeSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReduceEnemyRangedSkill : public Skill {
public:
    ReduceEnemyRangedSkill();
    void PerformSkill(BattleContext& context) override;
};

class DeflectEveryXAttack : public Skill {
public:
    DeflectEveryXAttack();
    void PerformSkill(BattleContext& context) override;
};

class EnemiesFifthAttackWillHealAndRepairSkill : public Skill {
public:
    EnemiesFifthAttackWillHealAndRepairSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
