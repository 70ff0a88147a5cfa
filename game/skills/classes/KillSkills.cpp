#include "game/skills/classes/KillSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

KillingArcherFiresArrowBackwardsSkill::KillingArcherFiresArrowBackwardsSkill()
    : Skill(SkillID::KillingArcherFiresArrowBackwards) {}
void KillingArcherFiresArrowBackwardsSkill::PerformSkill(BattleContext&) {}

FearfulExecutionSkill::FearfulExecutionSkill() : Skill(SkillID::FearfulExecution) {}
std::string FearfulExecutionSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FearfulExecutionSkill::PerformSkill(BattleContext&) {}

KillHealSkill::KillHealSkill() : Skill(SkillID::KillHeal) {}
void KillHealSkill::PerformSkill(BattleContext&) {}

FastHealingKillSkill::FastHealingKillSkill() : Skill(SkillID::FastHealingKill) {}
void FastHealingKillSkill::PerformSkill(BattleContext&) {}

KillingRepairsArmorSkill::KillingRepairsArmorSkill() : Skill(SkillID::KillingRepairsArmor) {}
void KillingRepairsArmorSkill::PerformSkill(BattleContext&) {}

AllThornsSkill::AllThornsSkill() : Skill(SkillID::AllThorns) {}
void AllThornsSkill::PerformSkill(BattleContext&) {}

KillingRefillsPotionSkill::KillingRefillsPotionSkill() : Skill(SkillID::KillingRefillsPotion) {}
void KillingRefillsPotionSkill::PerformSkill(BattleContext&) {}

KillingEnemyBehindHealsSkill::KillingEnemyBehindHealsSkill() : Skill(SkillID::KillingEnemyBehindHeals) {}
void KillingEnemyBehindHealsSkill::PerformSkill(BattleContext&) {}

IncreaseDmgAfterKillingEnemySkill::IncreaseDmgAfterKillingEnemySkill()
    : Skill(SkillID::IncreaseDmgAfterKillingEnemy) {}
std::string IncreaseDmgAfterKillingEnemySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void IncreaseDmgAfterKillingEnemySkill::PerformSkill(BattleContext&) {}

HealFullySoonSkill::HealFullySoonSkill() : Skill(SkillID::HealFullySoon) {
    UseSkillDisplayTextCounter = true;
}
void HealFullySoonSkill::PerformSkill(BattleContext&) {}
void HealFullySoonSkill::OnActivateSkill() {}

RepairFullySoonSkill::RepairFullySoonSkill() : Skill(SkillID::RepairFullySoon) {
    UseSkillDisplayTextCounter = true;
}
void RepairFullySoonSkill::PerformSkill(BattleContext&) {}
void RepairFullySoonSkill::OnActivateSkill() {}

TrippleRageEveryFourthEnemySkill::TrippleRageEveryFourthEnemySkill()
    : Skill(SkillID::TrippleRageEveryFourthEnemy) {
    UseSkillDisplayTextCounter = true;
}
void TrippleRageEveryFourthEnemySkill::PerformSkill(BattleContext&) {}

CriticalKillStillsLifeFromRandomSkill::CriticalKillStillsLifeFromRandomSkill()
    : Skill(SkillID::CriticalKillStillsLifeFromRandom) {}
void CriticalKillStillsLifeFromRandomSkill::PerformSkill(BattleContext&) {}

OnDyingHasChanceToExplodeEnemySkill::OnDyingHasChanceToExplodeEnemySkill()
    : Skill(SkillID::OnDyingHasChanceToExplodeEnemy) {}
void OnDyingHasChanceToExplodeEnemySkill::PerformSkill(BattleContext&) {}

DoExtraDamageAndHealSkill::DoExtraDamageAndHealSkill() : Skill(SkillID::DoExtraDamageAndHeal) {}
void DoExtraDamageAndHealSkill::PerformSkill(BattleContext&) {}
void DoExtraDamageAndHealSkill::OnActivateSkill() {}

KillingIncreasesRangedDodgeSkill::KillingIncreasesRangedDodgeSkill()
    : Skill(SkillID::KillingIncreasesRangedDodge) {}
void KillingIncreasesRangedDodgeSkill::PerformSkill(BattleContext&) {}

EachKillStunsRangedEnemySkill::EachKillStunsRangedEnemySkill() : Skill(SkillID::EachKillStunsRangedEnemy) {}
void EachKillStunsRangedEnemySkill::PerformSkill(BattleContext&) {}

DeflectAfterKillSkill::DeflectAfterKillSkill() : Skill(SkillID::DeflectAfterKill) {}
void DeflectAfterKillSkill::PerformSkill(BattleContext&) {}

TwoEnemiesInBackTakeDmgWhenKillSkill::TwoEnemiesInBackTakeDmgWhenKillSkill()
    : Skill(SkillID::TwoEnemiesInBackTakeDmgWhenKill) {}
void TwoEnemiesInBackTakeDmgWhenKillSkill::PerformSkill(BattleContext&) {}

EnemyInBackDiesWillAttackEnemyInFrontSkill::EnemyInBackDiesWillAttackEnemyInFrontSkill()
    : Skill(SkillID::EnemyInBackDiesWillAttackEnemyInFront) {}
void EnemyInBackDiesWillAttackEnemyInFrontSkill::PerformSkill(BattleContext&) {}

CritKillsIncreasesMaxHpSkill::CritKillsIncreasesMaxHpSkill() : Skill(SkillID::CritKillsIncreasesMaxHp) {}
void CritKillsIncreasesMaxHpSkill::PerformSkill(BattleContext&) {}

StunEnemyWhenKillingEnemyInfrontOfitSkill::StunEnemyWhenKillingEnemyInfrontOfitSkill()
    : Skill(SkillID::StunEnemyWhenKillingEnemyInfrontOfit) {}
void StunEnemyWhenKillingEnemyInfrontOfitSkill::PerformSkill(BattleContext&) {}

KillingEnemyDealsThornDamageToOneEnemySkill::KillingEnemyDealsThornDamageToOneEnemySkill()
    : Skill(SkillID::KillingEnemyDealsThornDamageToOneEnemy) {}
void KillingEnemyDealsThornDamageToOneEnemySkill::PerformSkill(BattleContext&) {}

EachKillStunsAllRangedEnemySkill::EachKillStunsAllRangedEnemySkill()
    : Skill(SkillID::EachKillStunsAllRangedEnemy) {}
void EachKillStunsAllRangedEnemySkill::PerformSkill(BattleContext&) {}

KillingEnemyInBackFiresArrowsSkill::KillingEnemyInBackFiresArrowsSkill()
    : Skill(SkillID::KillingEnemyInBackFiresArrows) {}
void KillingEnemyInBackFiresArrowsSkill::PerformSkill(BattleContext&) {}

EachKillInBackDrainsSkill::EachKillInBackDrainsSkill() : Skill(SkillID::EachKillInBackDrains) {}
void EachKillInBackDrainsSkill::PerformSkill(BattleContext&) {}

EachKillDrainsFromRandomSkill::EachKillDrainsFromRandomSkill() : Skill(SkillID::EachKillDrainsFromRandom) {}
void EachKillDrainsFromRandomSkill::PerformSkill(BattleContext&) {}

}  // namespace game
