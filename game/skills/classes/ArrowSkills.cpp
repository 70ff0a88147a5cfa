#include "game/skills/classes/ArrowSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

BlockedRangedSkill::BlockedRangedSkill() : Skill(SkillID::BlockedRanged) {}
void BlockedRangedSkill::PerformSkill(BattleContext&) {}

NotFightingReturnsArrowSkill::NotFightingReturnsArrowSkill() : Skill(SkillID::NotFightingReturnsArrow) {}
void NotFightingReturnsArrowSkill::PerformSkill(BattleContext&) {}

DodgeReturnsArrowSkill::DodgeReturnsArrowSkill() : Skill(SkillID::DodgeReturnsArrow) {}
void DodgeReturnsArrowSkill::PerformSkill(BattleContext&) {}

BlindArchersSkill::BlindArchersSkill() : Skill(SkillID::BlindArchers) {}
void BlindArchersSkill::PerformSkill(BattleContext&) {}

HealingArrowSkill::HealingArrowSkill() : Skill(SkillID::HealingArrow) {}
void HealingArrowSkill::PerformSkill(BattleContext&) {}

RangedAttackThornSkill::RangedAttackThornSkill() : Skill(SkillID::RangedAttackThorns) {}
void RangedAttackThornSkill::PerformSkill(BattleContext&) {}

ArchersMissFirstArrowSkill::ArchersMissFirstArrowSkill() : Skill(SkillID::ArchersMissFirstArrow) {}
void ArchersMissFirstArrowSkill::PerformSkill(BattleContext&) {}

ArchersScaredOnSightSkill::ArchersScaredOnSightSkill() : Skill(SkillID::ArchersScaredOnSight) {}
void ArchersScaredOnSightSkill::PerformSkill(BattleContext&) {}

ArrowsPierceEnemySkill::ArrowsPierceEnemySkill() : Skill(SkillID::ArrowsPierceEnemy) {}
void ArrowsPierceEnemySkill::PerformSkill(BattleContext&) {}

RangedEnemiesInFrontNotFireSkill::RangedEnemiesInFrontNotFireSkill()
    : Skill(SkillID::RangedEnemiesInFrontNotFire) {}
void RangedEnemiesInFrontNotFireSkill::PerformSkill(BattleContext&) {}

RangedEnemiesHitsAllyOnSightSkill::RangedEnemiesHitsAllyOnSightSkill()
    : Skill(SkillID::RangedEnemiesHitsAllyOnSight) {}
void RangedEnemiesHitsAllyOnSightSkill::PerformSkill(BattleContext&) {}

ReturnArrowHittingAllSkill::ReturnArrowHittingAllSkill() : Skill(SkillID::ReturnArrowHittingAll) {}
void ReturnArrowHittingAllSkill::PerformSkill(BattleContext&) {}

HittingArcherWillHaveThemFireSkill::HittingArcherWillHaveThemFireSkill()
    : Skill(SkillID::HittingArcherWillHaveThemFire) {}
void HittingArcherWillHaveThemFireSkill::PerformSkill(BattleContext&) {}

HittingArcherWillHaveThemFireAllSkill::HittingArcherWillHaveThemFireAllSkill()
    : Skill(SkillID::HittingArcherWillHaveThemFireAll) {}
void HittingArcherWillHaveThemFireAllSkill::PerformSkill(BattleContext&) {}

ArchersFirstArrowHitsSelfSkill::ArchersFirstArrowHitsSelfSkill()
    : Skill(SkillID::ArchersFirstArrowHitsSelf) {}
void ArchersFirstArrowHitsSelfSkill::PerformSkill(BattleContext&) {}

ArchersTakeDmgSkill::ArchersTakeDmgSkill() : Skill(SkillID::ArchersTakeDmg) {}
// The map takes the place of the counter: Count stays as it is.
void ArchersTakeDmgSkill::ResetSkillAtStart() {
    hitsByArcher.clear();
}
void ArchersTakeDmgSkill::PerformSkill(BattleContext&) {}

ArchersFirstArrowFiredBackwardsSkill::ArchersFirstArrowFiredBackwardsSkill()
    : Skill(SkillID::ArchersFirstArrowFiredBackwards) {}
void ArchersFirstArrowFiredBackwardsSkill::PerformSkill(BattleContext&) {}

FireArrowHealsSkill::FireArrowHealsSkill() : Skill(SkillID::FireArrowHeals) {}
void FireArrowHealsSkill::PerformSkill(BattleContext&) {}

ArrowFiredHealsSkill::ArrowFiredHealsSkill() : Skill(SkillID::ArrowFiredHeals) {}
void ArrowFiredHealsSkill::PerformSkill(BattleContext&) {}

}  // namespace game
