#include "game/skills/classes/DodgeSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

DodgeSkill::DodgeSkill() : Skill(SkillID::Dodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void DodgeSkill::PerformSkill(BattleContext&) {}

CounterAttackSkill::CounterAttackSkill() : Skill(SkillID::CounterAttack) {}
std::string CounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void CounterAttackSkill::PerformSkill(BattleContext&) {}

RangedDodgeSkill::RangedDodgeSkill() : Skill(SkillID::RangedDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void RangedDodgeSkill::PerformSkill(BattleContext&) {}
void RangedDodgeSkill::OnActivateSkill() {}

MeleeDodgeSkill::MeleeDodgeSkill() : Skill(SkillID::MeleeDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void MeleeDodgeSkill::PerformSkill(BattleContext&) {}
void MeleeDodgeSkill::OnActivateSkill() {}

DodgeSeveralTimesWillHealSkill::DodgeSeveralTimesWillHealSkill() : Skill(SkillID::DodgeSeveralTimesWillHeal) {
    UseSkillDisplayTextCounter = true;
}
void DodgeSeveralTimesWillHealSkill::PerformSkill(BattleContext&) {}

DodgeWillHitEnemyBehindSkill::DodgeWillHitEnemyBehindSkill() : Skill(SkillID::DodgeWillHitEnemyBehind) {}
void DodgeWillHitEnemyBehindSkill::PerformSkill(BattleContext&) {}

DodgeFirstAttackSkill::DodgeFirstAttackSkill() : Skill(SkillID::DodgeFirstAttack) {}
void DodgeFirstAttackSkill::PerformSkill(BattleContext&) {}

DodgeHealsSkill::DodgeHealsSkill() : Skill(SkillID::DodgeHeal) {}
void DodgeHealsSkill::PerformSkill(BattleContext&) {}

HighDodgeWhenLowHpSkill::HighDodgeWhenLowHpSkill() : Skill(SkillID::HighDodgeWhenLowHP) {}
void HighDodgeWhenLowHpSkill::PerformSkill(BattleContext&) {}

DodgingPotionRefillSkill::DodgingPotionRefillSkill() : Skill(SkillID::DodgingPotionRefill) {}
void DodgingPotionRefillSkill::PerformSkill(BattleContext&) {}

FullArmorDodgeSkill::FullArmorDodgeSkill() : Skill(SkillID::FullArmorDodge) {}
void FullArmorDodgeSkill::PerformSkill(BattleContext&) {}

DodgingHitsAllSkill::DodgingHitsAllSkill() : Skill(SkillID::DodgingHitsAll) {}
void DodgingHitsAllSkill::PerformSkill(BattleContext&) {}

DodgeTwiceInRowWillHealFullySkill::DodgeTwiceInRowWillHealFullySkill()
    : Skill(SkillID::DodgeTwiceInRowWillHealFully) {
    UseSkillDisplayTextCounter = true;
}
void DodgeTwiceInRowWillHealFullySkill::PerformSkill(BattleContext&) {}

DodgeNextAttacksSkill::DodgeNextAttacksSkill() : Skill(SkillID::DodgeNextAttacks) {
    UseSkillDisplayTextCounter = true;
}
void DodgeNextAttacksSkill::PerformSkill(BattleContext&) {}
void DodgeNextAttacksSkill::OnActivateSkill() {}

HavingArmorIncreasesDodgeSkill::HavingArmorIncreasesDodgeSkill()
    : Skill(SkillID::HavingArmorIncreasesDodge) {}
void HavingArmorIncreasesDodgeSkill::PerformSkill(BattleContext&) {}

MagicalArrorWhenDodgeSkill::MagicalArrorWhenDodgeSkill() : Skill(SkillID::MagicalArrorWhenDodge) {}
void MagicalArrorWhenDodgeSkill::PerformSkill(BattleContext&) {}

DodgeStunsSkill::DodgeStunsSkill() : Skill(SkillID::DodgeStuns) {}
void DodgeStunsSkill::PerformSkill(BattleContext&) {}

DodgeDrainsLifeSkill::DodgeDrainsLifeSkill() : Skill(SkillID::DodgeDrainsLife) {}
void DodgeDrainsLifeSkill::PerformSkill(BattleContext&) {}

HavingNoArmorRaisesDodgeSkill::HavingNoArmorRaisesDodgeSkill() : Skill(SkillID::HavingNoArmorRaisesDodge) {}
void HavingNoArmorRaisesDodgeSkill::PerformSkill(BattleContext&) {}

DodgingRangedRepairsSkill::DodgingRangedRepairsSkill() : Skill(SkillID::DodgingRangedRepairs) {}
void DodgingRangedRepairsSkill::PerformSkill(BattleContext&) {}

DoubleBaseRangedDodgeSkill::DoubleBaseRangedDodgeSkill() : Skill(SkillID::DoubleBaseRangedDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void DoubleBaseRangedDodgeSkill::PerformSkill(BattleContext&) {}

EveryxDodgeIncreasesDmgSkill::EveryxDodgeIncreasesDmgSkill() : Skill(SkillID::EveryxDodgeIncreasesDmg) {
    UseSkillDisplayTextCounter = true;
}
void EveryxDodgeIncreasesDmgSkill::PerformSkill(BattleContext&) {}

RangedDodgeDoesCounterAttackSkill::RangedDodgeDoesCounterAttackSkill()
    : Skill(SkillID::RangedDodgeDoesCounterAttack) {}
std::string RangedDodgeDoesCounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RangedDodgeDoesCounterAttackSkill::PerformSkill(BattleContext&) {}

DodgeCanExplodeEnemySkill::DodgeCanExplodeEnemySkill() : Skill(SkillID::DodgeCanExplodeEnemy) {}
void DodgeCanExplodeEnemySkill::PerformSkill(BattleContext&) {}

DodgeIntoDodgeSkill::DodgeIntoDodgeSkill() : Skill(SkillID::DodgeIntoDodge) {}
void DodgeIntoDodgeSkill::PerformSkill(BattleContext&) {}

}  // namespace game
