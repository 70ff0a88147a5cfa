#include "game/skills/classes/InstantSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

MuscleSkill::MuscleSkill() : Skill(SkillID::Muscle) {}
void MuscleSkill::OnActivateSkill() {}

RepairNowSkill::RepairNowSkill() : Skill(SkillID::RepairNow) {}
void RepairNowSkill::OnActivateSkill() {}

HealNowSkill::HealNowSkill() : Skill(SkillID::HealNow) {}
void HealNowSkill::OnActivateSkill() {}

RefillAllPotionsNowSkill::RefillAllPotionsNowSkill() : Skill(SkillID::RefillAllPotionsNow) {}
void RefillAllPotionsNowSkill::OnActivateSkill() {}

HealHpAndArmorNowSkill::HealHpAndArmorNowSkill() : Skill(SkillID::HealHpAndArmorNow) {}
void HealHpAndArmorNowSkill::OnActivateSkill() {}

DealDmgNowSkill::DealDmgNowSkill() : Skill(SkillID::DealDmgNow) {}
void DealDmgNowSkill::OnActivateSkill() {}

AddPotionSlotSkill::AddPotionSlotSkill() : Skill(SkillID::AddPotionSlot) {}
void AddPotionSlotSkill::OnActivateSkill() {}

DealDamageToAllEnemiesInSightNowSkill::DealDamageToAllEnemiesInSightNowSkill()
    : Skill(SkillID::DealDamageToAllEnemiesInSightNow) {}
void DealDamageToAllEnemiesInSightNowSkill::OnActivateSkill() {}

StunAllMeleeNowSkill::StunAllMeleeNowSkill() : Skill(SkillID::StunAllMeleeNow) {}
void StunAllMeleeNowSkill::OnActivateSkill() {}

StunAllRangeNowSkill::StunAllRangeNowSkill() : Skill(SkillID::StunAllRangeNow) {}
void StunAllRangeNowSkill::OnActivateSkill() {}

GetGoldSkill::GetGoldSkill() : Skill(SkillID::GetGold) {}
void GetGoldSkill::OnActivateSkill() {}

Every10thEnemyWillInstaDieSkill::Every10thEnemyWillInstaDieSkill()
    : Skill(SkillID::Every10thEnemyWillInstaDie) {}
void Every10thEnemyWillInstaDieSkill::OnActivateSkill() {}

RefillAndUpgradeAllPotionsNowSkill::RefillAndUpgradeAllPotionsNowSkill()
    : Skill(SkillID::RefillAndUpgradeAllPotionsNow) {}
void RefillAndUpgradeAllPotionsNowSkill::OnActivateSkill() {}

FireMagicArrowsNowSkill::FireMagicArrowsNowSkill() : Skill(SkillID::FireMagicArrowsNow) {}
void FireMagicArrowsNowSkill::OnActivateSkill() {}

DrainHpNowSkill::DrainHpNowSkill() : Skill(SkillID::DrainHpNow) {}
void DrainHpNowSkill::OnActivateSkill() {}

BurstOfArrowsSkill::BurstOfArrowsSkill() : Skill(SkillID::BurstOfArrows) {}
void BurstOfArrowsSkill::OnActivateSkill() {}

MarkSeveralForExplodeSkill::MarkSeveralForExplodeSkill() : Skill(SkillID::MarkSeveralForExplode) {}
void MarkSeveralForExplodeSkill::OnActivateSkill() {}

ExplodeOneRandomEnemyNowSkill::ExplodeOneRandomEnemyNowSkill() : Skill(SkillID::ExplodeOneRandomEnemyNow) {}
void ExplodeOneRandomEnemyNowSkill::OnActivateSkill() {}

Mark2EnemiesForExplosionNowSkill::Mark2EnemiesForExplosionNowSkill()
    : Skill(SkillID::Mark2EnemiesForExplosionNow) {}
void Mark2EnemiesForExplosionNowSkill::OnActivateSkill() {}

}  // namespace game
