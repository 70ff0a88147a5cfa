#include "game/skills/classes/MissSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

ThornWhenMissingEnemySkill::ThornWhenMissingEnemySkill() : Skill(SkillID::ThornWhenMissingEnemy) {}
void ThornWhenMissingEnemySkill::PerformSkill(BattleContext&) {}

MissingAttackWillCritBehindLinesSkill::MissingAttackWillCritBehindLinesSkill()
    : Skill(SkillID::MissingAttackWillCritBehindLines) {}
void MissingAttackWillCritBehindLinesSkill::PerformSkill(BattleContext&) {}

MissesHitsNextEnemySkill::MissesHitsNextEnemySkill() : Skill(SkillID::MissesHitsNextEnemy) {}
void MissesHitsNextEnemySkill::PerformSkill(BattleContext&) {}

FailingToDodgeArrowsHealAllSkill::FailingToDodgeArrowsHealAllSkill()
    : Skill(SkillID::FailingToDodgeArrowsHealAll) {
    UseSkillDisplayTextCounter = true;
}
void FailingToDodgeArrowsHealAllSkill::PerformSkill(BattleContext&) {}

MissEnemyRepairsSkill::MissEnemyRepairsSkill() : Skill(SkillID::MissEnemyRepairs) {}
void MissEnemyRepairsSkill::PerformSkill(BattleContext&) {}

MissingDoesCounterAttackSkill::MissingDoesCounterAttackSkill() : Skill(SkillID::MissingDoesCounterAttack) {}
std::string MissingDoesCounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void MissingDoesCounterAttackSkill::PerformSkill(BattleContext&) {}

IfAttackKillsItCanHitEnemyInsteadSkill::IfAttackKillsItCanHitEnemyInsteadSkill()
    : Skill(SkillID::IfAttackKillsItCanHitEnemyInstead) {}
void IfAttackKillsItCanHitEnemyInsteadSkill::PerformSkill(BattleContext&) {}

EveryFourthHitTakenRepairsSkill::EveryFourthHitTakenRepairsSkill()
    : Skill(SkillID::EveryFourthHitTakenRepairs) {
    UseSkillDisplayTextCounter = true;
}
void EveryFourthHitTakenRepairsSkill::PerformSkill(BattleContext&) {}

EveryFifthHitTakenHealsSkill::EveryFifthHitTakenHealsSkill() : Skill(SkillID::EveryFifthHitTakenHeals) {
    UseSkillDisplayTextCounter = true;
}
void EveryFifthHitTakenHealsSkill::PerformSkill(BattleContext&) {}

}  // namespace game
