#include "game/skills/classes/ArmorSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

MeleeThornsSkill::MeleeThornsSkill() : Skill(SkillID::MeleeThorns) {}
void MeleeThornsSkill::PerformSkill(BattleContext&) {}

RangedThornsSkill::RangedThornsSkill() : Skill(SkillID::RangedThorns) {}
void RangedThornsSkill::PerformSkill(BattleContext&) {}

ShootingThornesSkill::ShootingThornesSkill() : Skill(SkillID::ShootingThorns) {}
void ShootingThornesSkill::PerformSkill(BattleContext&) {}

HealHPWhenArmorDepletes::HealHPWhenArmorDepletes() : Skill(SkillID::HealHPWhenArmorDepletes) {}
void HealHPWhenArmorDepletes::PerformSkill(BattleContext&) {}

ThornWhenLosingArmorSkill::ThornWhenLosingArmorSkill() : Skill(SkillID::ThornWhenLosingArmor) {}
void ThornWhenLosingArmorSkill::PerformSkill(BattleContext&) {}

HavingOneHpRepairsSkill::HavingOneHpRepairsSkill() : Skill(SkillID::HavingOneHpRepairs) {}
void HavingOneHpRepairsSkill::PerformSkill(BattleContext&) {}

SpikedArmorSkill::SpikedArmorSkill() : Skill(SkillID::SpikedArmor) {}
void SpikedArmorSkill::PerformSkill(BattleContext&) {}

ReflectSmallDamageSkill::ReflectSmallDamageSkill() : Skill(SkillID::ReflectSmallDamage) {}
void ReflectSmallDamageSkill::PerformSkill(BattleContext&) {}

ReflectFirstMeleeAttackSkill::ReflectFirstMeleeAttackSkill() : Skill(SkillID::ReflectFirstMeleeAttack) {}
void ReflectFirstMeleeAttackSkill::PerformSkill(BattleContext&) {}

EveryThirdAttackHitsBehindSkill::EveryThirdAttackHitsBehindSkill()
    : Skill(SkillID::EveryThirdAttackHitsBehind) {
    UseSkillDisplayTextCounter = true;
}
void EveryThirdAttackHitsBehindSkill::PerformSkill(BattleContext&) {}

AllRangedDamageIsReflectedSkill::AllRangedDamageIsReflectedSkill()
    : Skill(SkillID::AllRangedDamageIsReflected) {}
void AllRangedDamageIsReflectedSkill::PerformSkill(BattleContext&) {}

ArmorResistsRangedSkill::ArmorResistsRangedSkill() : Skill(SkillID::ArmorResistsRanged) {}
void ArmorResistsRangedSkill::PerformSkill(BattleContext&) {}

ArmorCanDeflectRangedSkill::ArmorCanDeflectRangedSkill() : Skill(SkillID::ArmorCanDeflectRanged) {}
void ArmorCanDeflectRangedSkill::PerformSkill(BattleContext&) {}

EnemyCanNeverDamageBothHpAndArmorSkill::EnemyCanNeverDamageBothHpAndArmorSkill()
    : Skill(SkillID::EnemyCanNeverDamageBothHpAndArmor) {}
void EnemyCanNeverDamageBothHpAndArmorSkill::PerformSkill(BattleContext&) {}

ArmorReducesDamageSkill::ArmorReducesDamageSkill() : Skill(SkillID::ArmorReducesDamage) {}
std::string ArmorReducesDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void ArmorReducesDamageSkill::PerformSkill(BattleContext&) {}

ArmorCanDeflectMeleeSkill::ArmorCanDeflectMeleeSkill() : Skill(SkillID::ArmorCanDeflectMelee) {}
void ArmorCanDeflectMeleeSkill::PerformSkill(BattleContext&) {}

ChanceToReflectRangedSkill::ChanceToReflectRangedSkill() : Skill(SkillID::ChanceToReflectRanged) {}
void ChanceToReflectRangedSkill::PerformSkill(BattleContext&) {}

FirstMeleeAttackHitsWrongSkill::FirstMeleeAttackHitsWrongSkill()
    : Skill(SkillID::FirstMeleeAttackHitsWrong) {}
void FirstMeleeAttackHitsWrongSkill::PerformSkill(BattleContext&) {}

EverySixthMeleeAttackHitsEnemySkill::EverySixthMeleeAttackHitsEnemySkill()
    : Skill(SkillID::EverySixthMeleeAttackHitsEnemy) {
    UseSkillDisplayTextCounter = true;
}
void EverySixthMeleeAttackHitsEnemySkill::PerformSkill(BattleContext&) {}

GainingArmorDealsDmgSkill::GainingArmorDealsDmgSkill() : Skill(SkillID::GainingArmorDealsDmg) {}
void GainingArmorDealsDmgSkill::PerformSkill(BattleContext&) {}

ReduceEnemyMeleeSkill::ReduceEnemyMeleeSkill() : Skill(SkillID::ReduceEnemyMelee) {}
void ReduceEnemyMeleeSkill::PerformSkill(BattleContext&) {}

ReduceEnemyRangedSkill::ReduceEnemyRangedSkill() : Skill(SkillID::ReduceEnemyRanged) {}
void ReduceEnemyRangedSkill::PerformSkill(BattleContext&) {}

DeflectEveryXAttack::DeflectEveryXAttack() : Skill(SkillID::DeflectEveryXAttack) {
    UseSkillDisplayTextCounter = true;
}
void DeflectEveryXAttack::PerformSkill(BattleContext&) {}

EnemiesFifthAttackWillHealAndRepairSkill::EnemiesFifthAttackWillHealAndRepairSkill()
    : Skill(SkillID::EnemiesFifthAttackWillHealAndRepair) {}
void EnemiesFifthAttackWillHealAndRepairSkill::PerformSkill(BattleContext&) {}

}  // namespace game
