#include "game/skills/classes/HealingSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

MaxHPSkill::MaxHPSkill() : Skill(SkillID::MaxHP) {}
void MaxHPSkill::PerformSkill(BattleContext&) {}
void MaxHPSkill::OnActivateSkill() {}

HealingWillAttackSkill::HealingWillAttackSkill() : Skill(SkillID::HealingWillAttack) {}
void HealingWillAttackSkill::PerformSkill(BattleContext&) {}

PotionDoesDamage::PotionDoesDamage() : Skill(SkillID::PotionDoesDamage) {}
void PotionDoesDamage::PerformSkill(BattleContext&) {}

RepairArmorWhenHealSkill::RepairArmorWhenHealSkill() : Skill(SkillID::RepairArmorWhenHeal) {}
void RepairArmorWhenHealSkill::PerformSkill(BattleContext&) {}

FullyHealedRepairsArmorSkill::FullyHealedRepairsArmorSkill() : Skill(SkillID::FullyHealedRepairsArmor) {}
void FullyHealedRepairsArmorSkill::PerformSkill(BattleContext&) {}

PotionsHealMoreSkill::PotionsHealMoreSkill() : Skill(SkillID::PotionsHealMore) {}
std::string PotionsHealMoreSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void PotionsHealMoreSkill::PerformSkill(BattleContext&) {}

NonPotionHealingBetterSkill::NonPotionHealingBetterSkill() : Skill(SkillID::NonPotionHealingBetter) {}
std::string NonPotionHealingBetterSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void NonPotionHealingBetterSkill::PerformSkill(BattleContext&) {}

DoubleMaxHpAndArmorSkill::DoubleMaxHpAndArmorSkill() : Skill(SkillID::DoubleMaxHpAndArmor) {}
void DoubleMaxHpAndArmorSkill::PerformSkill(BattleContext&) {}
void DoubleMaxHpAndArmorSkill::OnActivateSkill() {}

HealingPotionsRepairsSkill::HealingPotionsRepairsSkill() : Skill(SkillID::HealingPotionsRepairs) {}
void HealingPotionsRepairsSkill::PerformSkill(BattleContext&) {}

KeepPotionAfterDrinkingSkill::KeepPotionAfterDrinkingSkill() : Skill(SkillID::KeepPotionAfterDrinking) {}
void KeepPotionAfterDrinkingSkill::PerformSkill(BattleContext&) {}

DrinkingPotionHitsAllSkill::DrinkingPotionHitsAllSkill() : Skill(SkillID::DrinkingPotionHitsAll) {}
void DrinkingPotionHitsAllSkill::PerformSkill(BattleContext&) {}

StunningPotionSkill::StunningPotionSkill() : Skill(SkillID::StunningPotion) {}
void StunningPotionSkill::PerformSkill(BattleContext&) {}

GettingHealedDoesDamageToAllSkill::GettingHealedDoesDamageToAllSkill()
    : Skill(SkillID::GettingHealedDoesDamageToAll) {}
void GettingHealedDoesDamageToAllSkill::PerformSkill(BattleContext&) {}

HealingDoesDmgToEnemyInTheBackSkill::HealingDoesDmgToEnemyInTheBackSkill()
    : Skill(SkillID::HealingDoesDmgToEnemyInTheBack) {}
void HealingDoesDmgToEnemyInTheBackSkill::PerformSkill(BattleContext&) {}

DrinkingPotionIncreasesdmgSkill::DrinkingPotionIncreasesdmgSkill()
    : Skill(SkillID::DrinkingPotionIncreasesdmg) {}
void DrinkingPotionIncreasesdmgSkill::PerformSkill(BattleContext&) {}

PotionIncreasesArmorSkill::PotionIncreasesArmorSkill() : Skill(SkillID::PotionIncreasesArmor) {}
void PotionIncreasesArmorSkill::PerformSkill(BattleContext&) {}

PotionIncreasesMaxHPSkill::PotionIncreasesMaxHPSkill() : Skill(SkillID::PotionIncreasesMaxHP) {}
void PotionIncreasesMaxHPSkill::PerformSkill(BattleContext&) {}

DrinkingPotionWillMarkEnemyForExplosionSkill::DrinkingPotionWillMarkEnemyForExplosionSkill()
    : Skill(SkillID::DrinkingPotionWillMarkEnemyForExplosion) {}
void DrinkingPotionWillMarkEnemyForExplosionSkill::PerformSkill(BattleContext&) {}

OverHealDoesDmgSkill::OverHealDoesDmgSkill() : Skill(SkillID::OverHealDoesDmg) {}
void OverHealDoesDmgSkill::PerformSkill(BattleContext&) {}

DrinkingPotionWillDeflectSkill::DrinkingPotionWillDeflectSkill()
    : Skill(SkillID::DrinkingPotionWillDeflect) {}
void DrinkingPotionWillDeflectSkill::PerformSkill(BattleContext&) {}

MaxHpForOwnedSkillsSkill::MaxHpForOwnedSkillsSkill() : Skill(SkillID::MaxHpForOwnedSkills) {}
void MaxHpForOwnedSkillsSkill::PerformSkill(BattleContext&) {}
void MaxHpForOwnedSkillsSkill::OnActivateSkill() {}

DrinkingPotionMakesEnemiesVulnerableSkill::DrinkingPotionMakesEnemiesVulnerableSkill()
    : Skill(SkillID::DrinkingPotionMakesEnemiesVulnerable) {}
std::string DrinkingPotionMakesEnemiesVulnerableSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void DrinkingPotionMakesEnemiesVulnerableSkill::PerformSkill(BattleContext&) {}

HealingThornsSkill::HealingThornsSkill() : Skill(SkillID::HealingThorns) {}
void HealingThornsSkill::PerformSkill(BattleContext&) {}

}  // namespace game
