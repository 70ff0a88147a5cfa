#include "game/skills/classes/CriticalSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

CritChanceSkill::CritChanceSkill() : Skill(SkillID::CritChance) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}
void CritChanceSkill::PerformSkill(BattleContext&) {}

CritDamageSkill::CritDamageSkill() : Skill(SkillID::CritDamage) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalDamageBuff;
}
void CritDamageSkill::PerformSkill(BattleContext&) {}
void CritDamageSkill::OnActivateSkill() {}

FirstBlowCritSkill::FirstBlowCritSkill() : Skill(SkillID::FirstBlowCrit) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}
void FirstBlowCritSkill::PerformSkill(BattleContext&) {}

MassiveBlowSkill::MassiveBlowSkill() : Skill(SkillID::MassiveBlow) {}
std::string MassiveBlowSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void MassiveBlowSkill::PerformSkill(BattleContext&) {}

HealingCritsSkill::HealingCritsSkill() : Skill(SkillID::HealingCrits) {}
std::string HealingCritsSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void HealingCritsSkill::PerformSkill(BattleContext&) {}

EnoughIsEnoughSkill::EnoughIsEnoughSkill() : Skill(SkillID::EnoughIsEnough) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}
void EnoughIsEnoughSkill::PerformSkill(BattleContext&) {}

CriticalHitHealsArmorSkill::CriticalHitHealsArmorSkill() : Skill(SkillID::CriticalHitHealsArmor) {}
void CriticalHitHealsArmorSkill::PerformSkill(BattleContext&) {}

CriticalHitDamageDoubledSkill::CriticalHitDamageDoubledSkill() : Skill(SkillID::CriticalHitDamageDoubled) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalDamageBuff;
}
void CriticalHitDamageDoubledSkill::PerformSkill(BattleContext&) {}

CriticalPotionRefillSkill::CriticalPotionRefillSkill() : Skill(SkillID::CriticalPotionRefill) {}
void CriticalPotionRefillSkill::PerformSkill(BattleContext&) {}

CritInRowWillHealSkill::CritInRowWillHealSkill() : Skill(SkillID::CritInRowWillHeal) {}
void CritInRowWillHealSkill::PerformSkill(BattleContext&) {}

CritHitAlsoDealsArmorAsDamageSkill::CritHitAlsoDealsArmorAsDamageSkill()
    : Skill(SkillID::CritHitAlsoDealsArmorAsDamage) {}
void CritHitAlsoDealsArmorAsDamageSkill::PerformSkill(BattleContext&) {}

AttackAfterCritIsHigherCritChanceSkill::AttackAfterCritIsHigherCritChanceSkill()
    : Skill(SkillID::AttackAfterCritIsHigherCritChance) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}
void AttackAfterCritIsHigherCritChanceSkill::PerformSkill(BattleContext&) {}

CriticalHitInstaKillSkill::CriticalHitInstaKillSkill() : Skill(SkillID::CriticalHitInstaKill) {}
void CriticalHitInstaKillSkill::PerformSkill(BattleContext&) {}

FirstAttackIsCriticalSkill::FirstAttackIsCriticalSkill() : Skill(SkillID::FirstAttackIsCritical) {}
void FirstAttackIsCriticalSkill::PerformSkill(BattleContext&) {}

AlwaysCritAfterDodgeSkill::AlwaysCritAfterDodgeSkill() : Skill(SkillID::AlwaysCritAfterDodge) {}
void AlwaysCritAfterDodgeSkill::PerformSkill(BattleContext&) {}

MagicalArrowWhenCriticalSkill::MagicalArrowWhenCriticalSkill() : Skill(SkillID::MagicalArrowWhenCritical) {}
void MagicalArrowWhenCriticalSkill::PerformSkill(BattleContext&) {}

CriticalHitStunsSkill::CriticalHitStunsSkill() : Skill(SkillID::CriticalHitStuns) {}
void CriticalHitStunsSkill::PerformSkill(BattleContext&) {}

NextHitsAreCriticalSkill::NextHitsAreCriticalSkill() : Skill(SkillID::NextHitsAreCritical) {
    UseSkillDisplayTextCounter = true;
}
void NextHitsAreCriticalSkill::PerformSkill(BattleContext&) {}
void NextHitsAreCriticalSkill::OnActivateSkill() {}

HavingNoArmorRaisesCritSkill::HavingNoArmorRaisesCritSkill() : Skill(SkillID::HavingNoArmorRaisesCrit) {}
void HavingNoArmorRaisesCritSkill::PerformSkill(BattleContext&) {}

CriticalHitHasChanceToExplodeEnemySkill::CriticalHitHasChanceToExplodeEnemySkill()
    : Skill(SkillID::CriticalHitHasChanceToExplodeEnemy) {}
void CriticalHitHasChanceToExplodeEnemySkill::PerformSkill(BattleContext&) {}

HavingNoArmorIncreasesCritDmgSkill::HavingNoArmorIncreasesCritDmgSkill()
    : Skill(SkillID::HavingNoArmorIncreasesCritDmg) {}
void HavingNoArmorIncreasesCritDmgSkill::PerformSkill(BattleContext&) {}

InstaKillCriticalSkill::InstaKillCriticalSkill() : Skill(SkillID::InstaKillCritical) {
    UseSkillDisplayTextCounter = true;
}
void InstaKillCriticalSkill::PerformSkill(BattleContext&) {}

CriticalHitsStunAllEnemiesSkill::CriticalHitsStunAllEnemiesSkill()
    : Skill(SkillID::CriticalHitsStunAllEnemies) {}
void CriticalHitsStunAllEnemiesSkill::PerformSkill(BattleContext&) {}

CriticalHitsAddArmorAsDamageTimes2Skill::CriticalHitsAddArmorAsDamageTimes2Skill()
    : Skill(SkillID::CriticalHitsAddArmorAsDamageTimes2) {}
void CriticalHitsAddArmorAsDamageTimes2Skill::PerformSkill(BattleContext&) {}

EveryThirdCiriticalDoesExtraDamageSkill::EveryThirdCiriticalDoesExtraDamageSkill()
    : Skill(SkillID::EveryThirdCiriticalDoesExtraDamage) {
    UseSkillDisplayTextCounter = true;
}
std::string EveryThirdCiriticalDoesExtraDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void EveryThirdCiriticalDoesExtraDamageSkill::PerformSkill(BattleContext&) {}

IncreaseCritChanceOnArchersSkill::IncreaseCritChanceOnArchersSkill()
    : Skill(SkillID::IncreaseCritChanceOnArchers) {}
void IncreaseCritChanceOnArchersSkill::PerformSkill(BattleContext&) {}

CriticalHitsCanIncreaseMaxHpSkill::CriticalHitsCanIncreaseMaxHpSkill()
    : Skill(SkillID::CriticalHitsCanIncreaseMaxHp) {}
void CriticalHitsCanIncreaseMaxHpSkill::PerformSkill(BattleContext&) {}

}  // namespace game
