#include "game/skills/classes/DamageSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

AttackSpeedSkill::AttackSpeedSkill() : Skill(SkillID::AttackSpeed) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::AttackSpeedBuff;
}
std::string AttackSpeedSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void AttackSpeedSkill::PerformSkill(BattleContext&) {}
void AttackSpeedSkill::OnActivateSkill() {}

DamageToBehindTheLineSkill::DamageToBehindTheLineSkill() : Skill(SkillID::DamageToBehindTheLine) {}
std::string DamageToBehindTheLineSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void DamageToBehindTheLineSkill::PerformSkill(BattleContext&) {}
void DamageToBehindTheLineSkill::OnActivateSkill() {}

UndodgeableSkill::UndodgeableSkill() : Skill(SkillID::Undodgeable) {}
void UndodgeableSkill::PerformSkill(BattleContext&) {}
void UndodgeableSkill::OnActivateSkill() {}

FrenzySkill::FrenzySkill() : Skill(SkillID::Frenzy) {}
std::string FrenzySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FrenzySkill::PerformSkill(BattleContext&) {}

BeeStingSkill::BeeStingSkill() : Skill(SkillID::BeeSting) {
    UseSkillDisplayTextCounter = true;
}
std::string BeeStingSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void BeeStingSkill::PerformSkill(BattleContext&) {}

FirstBlowDamageSkill::FirstBlowDamageSkill() : Skill(SkillID::FirstBlowDamage) {}
std::string FirstBlowDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FirstBlowDamageSkill::PerformSkill(BattleContext&) {}

BrawnSkill::BrawnSkill() : Skill(SkillID::Brawn) {}
void BrawnSkill::PerformSkill(BattleContext&) {}
void BrawnSkill::OnActivateSkill() {}

DealArmorAsDamageSkill::DealArmorAsDamageSkill() : Skill(SkillID::DealArmorAsDamage) {}
void DealArmorAsDamageSkill::PerformSkill(BattleContext&) {}

FirstAttackAfterLevelLocationSkill::FirstAttackAfterLevelLocationSkill()
    : Skill(SkillID::FirstAttackAfterLevelLocation) {}
void FirstAttackAfterLevelLocationSkill::PerformSkill(BattleContext&) {}

ImprovedHitEnemyBehindLinesSkill::ImprovedHitEnemyBehindLinesSkill()
    : Skill(SkillID::ImprovedHitEnemyBehindLines) {}
std::string ImprovedHitEnemyBehindLinesSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void ImprovedHitEnemyBehindLinesSkill::PerformSkill(BattleContext&) {}
void ImprovedHitEnemyBehindLinesSkill::OnActivateSkill() {}

MissedAttackWillIncreaseDmgNextSkill::MissedAttackWillIncreaseDmgNextSkill()
    : Skill(SkillID::MissedAttackWillIncreaseDmgNext) {}
std::string MissedAttackWillIncreaseDmgNextSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void MissedAttackWillIncreaseDmgNextSkill::PerformSkill(BattleContext&) {}

ConsecutiveAttacksDealMoreDamageSkill::ConsecutiveAttacksDealMoreDamageSkill()
    : Skill(SkillID::ConsecutiveAttacksDealMoreDamage) {}
void ConsecutiveAttacksDealMoreDamageSkill::PerformSkill(BattleContext&) {}

ExtraDamageAfterPotionSkill::ExtraDamageAfterPotionSkill() : Skill(SkillID::ExtraDamageAfterPotion) {
    UseSkillDisplayTextCounter = true;
}
std::string ExtraDamageAfterPotionSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void ExtraDamageAfterPotionSkill::PerformSkill(BattleContext&) {}

HavingArmorIncreasesDamageSkill::HavingArmorIncreasesDamageSkill()
    : Skill(SkillID::HavingArmorIncreasesDamage) {}
void HavingArmorIncreasesDamageSkill::PerformSkill(BattleContext&) {}

IncreaseMaxDMG2Skill::IncreaseMaxDMG2Skill() : Skill(SkillID::IncreaseMaxDMG2) {}
void IncreaseMaxDMG2Skill::PerformSkill(BattleContext&) {}
void IncreaseMaxDMG2Skill::OnActivateSkill() {}

IncreaseMaxDMG3Skill::IncreaseMaxDMG3Skill() : Skill(SkillID::IncreaseMaxDMG3) {}
void IncreaseMaxDMG3Skill::PerformSkill(BattleContext&) {}
void IncreaseMaxDMG3Skill::OnActivateSkill() {}

MinDamageEqualMaxDamageSkill::MinDamageEqualMaxDamageSkill() : Skill(SkillID::MinDamageEqualMaxDamage) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::MaxHpBuff;
}
void MinDamageEqualMaxDamageSkill::PerformSkill(BattleContext&) {}

DrainWhenHittingInTheBackSkill::DrainWhenHittingInTheBackSkill()
    : Skill(SkillID::DrainWhenHittingInTheBack) {}
void DrainWhenHittingInTheBackSkill::PerformSkill(BattleContext&) {}

StunInTheBackSkill::StunInTheBackSkill() : Skill(SkillID::StunInTheBack) {}
void StunInTheBackSkill::PerformSkill(BattleContext&) {}

NoArmorIncreaseDmgSkill::NoArmorIncreaseDmgSkill() : Skill(SkillID::NoArmorIncreaseDmg) {}
void NoArmorIncreaseDmgSkill::PerformSkill(BattleContext&) {}

OwnedSkillGiveDmgSkill::OwnedSkillGiveDmgSkill() : Skill(SkillID::OwnedSkillGiveDmg) {}
void OwnedSkillGiveDmgSkill::PerformSkill(BattleContext&) {}

DamageToEnemiesInBackDoubledSkill::DamageToEnemiesInBackDoubledSkill()
    : Skill(SkillID::DamageToEnemiesInBackDoubled) {}
void DamageToEnemiesInBackDoubledSkill::PerformSkill(BattleContext&) {}
void DamageToEnemiesInBackDoubledSkill::OnActivateSkill() {}

DamageDrainsFromRandomInBackSkill::DamageDrainsFromRandomInBackSkill()
    : Skill(SkillID::DamageDrainsFromRandomInBack) {}
void DamageDrainsFromRandomInBackSkill::PerformSkill(BattleContext&) {}

}  // namespace game
