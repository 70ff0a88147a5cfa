#pragma once
// The skills of the hero's armour, of the hits he takes, thorns and reflections, and of the
// enemies' melee strikes. They act at the hero's incoming-hit hooks (ModifyIncomingDamage,
// OnBeforeTakeDamage, OnAfterTakeDamage), at his armor changes and in the enemies' own hits and
// melee strikes.
//
// Thorns and reflections strike enemies only: a hit of the hero on himself is never sent back to
// him, so no reflection is ever reflected again.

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

// Enemy melee strikes count here; every third goes to the second enemy in line.
class EveryThirdAttackHitsBehindSkill : public Skill {
public:
    EveryThirdAttackHitsBehindSkill();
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

// An enemy's melee strike sends its first strike behind the front line.
class FirstMeleeAttackHitsWrongSkill : public Skill {
public:
    FirstMeleeAttackHitsWrongSkill();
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

// Melee enemies build their hits less the value (Enemy::GetDamage).
class ReduceEnemyMeleeSkill : public Skill {
public:
    ReduceEnemyMeleeSkill();
};

// Ranged enemies build their hits, arrows included, less the value (Enemy::GetDamage).
class ReduceEnemyRangedSkill : public Skill {
public:
    ReduceEnemyRangedSkill();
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
