#include "game/skills/classes/LevelUpSkills.h"

#include "game/battle/BattleActs.h"
#include "game/skills/SkillServices.h"

namespace game {

HealAtLevelUpSkill::HealAtLevelUpSkill() : Skill(SkillID::HealAtLevelUp) {}
void HealAtLevelUpSkill::PerformSkill(BattleContext&) {}

IncreaseMaxHPAtLevelUpSkill::IncreaseMaxHPAtLevelUpSkill() : Skill(SkillID::IncreaseMaxHPAtLevelUp) {}
void IncreaseMaxHPAtLevelUpSkill::PerformSkill(BattleContext&) {}

RepairArmorLevelUpLightSkill::RepairArmorLevelUpLightSkill() : Skill(SkillID::RepairArmorLevelUpLight) {}
void RepairArmorLevelUpLightSkill::PerformSkill(BattleContext&) {}

RepairArmorLevelUpSkill::RepairArmorLevelUpSkill() : Skill(SkillID::RepairArmorLevelUp) {}
void RepairArmorLevelUpSkill::PerformSkill(BattleContext&) {}

InstaKillAtLevelUpSkill::InstaKillAtLevelUpSkill() : Skill(SkillID::InstaKillAtLevelUp) {}
void InstaKillAtLevelUpSkill::PerformSkill(BattleContext&) {}

GetOneRandomRareSkill::GetOneRandomRareSkill() : Skill(SkillID::GetOneRandomRare) {}
void GetOneRandomRareSkill::PerformSkill(BattleContext&) {}
void GetOneRandomRareSkill::OnActivateSkill() {}

NextLevelUpIsEpicSkill::NextLevelUpIsEpicSkill() : Skill(SkillID::NextLevelUpIsEpic) {}
void NextLevelUpIsEpicSkill::PerformSkill(BattleContext&) {}
void NextLevelUpIsEpicSkill::OnActivateSkill() {}

DeflectAfterLevelUpSkill::DeflectAfterLevelUpSkill() : Skill(SkillID::DeflectAfterLevelUp) {}
void DeflectAfterLevelUpSkill::PerformSkill(BattleContext&) {}
void DeflectAfterLevelUpSkill::OnActivateSkill() {}

GuaranteedAtleastTwoRareSkill::GuaranteedAtleastTwoRareSkill() : Skill(SkillID::GuaranteedAtleastTwoRare) {}
void GuaranteedAtleastTwoRareSkill::PerformSkill(BattleContext&) {}
void GuaranteedAtleastTwoRareSkill::OnActivateSkill() {}

RerollThisOneSkill::RerollThisOneSkill() : Skill(SkillID::RerollThisOne) {}
void RerollThisOneSkill::PerformSkill(BattleContext&) {}

NoMoreCommonSkillsSkill::NoMoreCommonSkillsSkill() : Skill(SkillID::NoMoreCommonSkills) {}
void NoMoreCommonSkillsSkill::PerformSkill(BattleContext&) {}

GainAllThreeNextOneSkill::GainAllThreeNextOneSkill() : Skill(SkillID::GainAllThreeNextOne) {}
void GainAllThreeNextOneSkill::PerformSkill(BattleContext&) {}
void GainAllThreeNextOneSkill::OnActivateSkill() {}

HavingSkillsGiveDoubleMaxHPSkill::HavingSkillsGiveDoubleMaxHPSkill()
    : Skill(SkillID::HavingSkillsGiveDoubleMaxHP) {}
void HavingSkillsGiveDoubleMaxHPSkill::PerformSkill(BattleContext&) {}

PickTwoSkillsNextLevelUPSkill::PickTwoSkillsNextLevelUPSkill() : Skill(SkillID::PickTwoSkillsNextLevelUP) {}
void PickTwoSkillsNextLevelUPSkill::PerformSkill(BattleContext&) {}
void PickTwoSkillsNextLevelUPSkill::OnActivateSkill() {}

FullyHealIfGettingEpicSkillSkill::FullyHealIfGettingEpicSkillSkill()
    : Skill(SkillID::FullyHealIfGettingEpicSkill) {}
void FullyHealIfGettingEpicSkillSkill::PerformSkill(BattleContext&) {}

KillTwoRandomWhenLevelUpSkill::KillTwoRandomWhenLevelUpSkill() : Skill(SkillID::KillTwoRandomWhenLevelUp) {}
void KillTwoRandomWhenLevelUpSkill::PerformSkill(BattleContext&) {}

FullyHealAtLevelUpSkill::FullyHealAtLevelUpSkill() : Skill(SkillID::FullyHealAtLevelUp) {}
void FullyHealAtLevelUpSkill::PerformSkill(BattleContext&) {}

FullyRepairAtLevelUpSkill::FullyRepairAtLevelUpSkill() : Skill(SkillID::FullyRepairAtLevelUp) {}
void FullyRepairAtLevelUpSkill::PerformSkill(BattleContext&) {}

LevelUpIncreasesDmgSkill::LevelUpIncreasesDmgSkill() : Skill(SkillID::LevelUpIncreasesDmg) {}
void LevelUpIncreasesDmgSkill::PerformSkill(BattleContext&) {}

RareAndEpicLevelUpIncreasesDmgSkill::RareAndEpicLevelUpIncreasesDmgSkill()
    : Skill(SkillID::RareAndEpicLevelUpIncreasesDmg) {}
void RareAndEpicLevelUpIncreasesDmgSkill::PerformSkill(BattleContext&) {}

LevelUpStunsEnemiesSkill::LevelUpStunsEnemiesSkill() : Skill(SkillID::LevelUpStunsEnemies) {}
void LevelUpStunsEnemiesSkill::PerformSkill(BattleContext&) {}

ReRollLevelUpsSkill::ReRollLevelUpsSkill() : Skill(SkillID::ReRollLevelUps) {
    UseSkillDisplayTextCounter = true;
}
std::string ReRollLevelUpsSkill::GetSkillCountText() const {
    return std::to_string(SkillServices::Ask(SkillServices::Get().GetHeroLevelUpRerolls, 0));
}
void ReRollLevelUpsSkill::PerformSkill(BattleContext&) {}
void ReRollLevelUpsSkill::OnActivateSkill() {}

IncreaseMaxHpWithEachRareSkillSkill::IncreaseMaxHpWithEachRareSkillSkill()
    : Skill(SkillID::IncreaseMaxHpWithEachRareSkill) {}
void IncreaseMaxHpWithEachRareSkillSkill::PerformSkill(BattleContext&) {}

IncreaseMaxArmorWithEachCommonSkillSkill::IncreaseMaxArmorWithEachCommonSkillSkill()
    : Skill(SkillID::IncreaseMaxArmorWithEachCommonSkill) {}
void IncreaseMaxArmorWithEachCommonSkillSkill::PerformSkill(BattleContext&) {}

RerollEachLevelOnceSkill::RerollEachLevelOnceSkill() : Skill(SkillID::RerollEachLevelOnce) {}
void RerollEachLevelOnceSkill::PerformSkill(BattleContext&) {}

LevelUpWillMarkEnemySkill::LevelUpWillMarkEnemySkill() : Skill(SkillID::LevelUpWillMarkEnemy) {}
void LevelUpWillMarkEnemySkill::PerformSkill(BattleContext&) {}

LevelUpIncreasesMaxArmorSkill::LevelUpIncreasesMaxArmorSkill() : Skill(SkillID::LevelUpIncreasesMaxArmor) {}
void LevelUpIncreasesMaxArmorSkill::PerformSkill(BattleContext&) {}

}  // namespace game
