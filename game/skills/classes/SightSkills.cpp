#include "game/skills/classes/SightSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

DyingOnSightSkill::DyingOnSightSkill() : Skill(SkillID::DyingOnSight) {}
void DyingOnSightSkill::PerformSkill(BattleContext&) {}

ThornsOnSightSkill::ThornsOnSightSkill() : Skill(SkillID::ThornsOnSight) {}
void ThornsOnSightSkill::PerformSkill(BattleContext&) {}

DealDamageToMeleeOnSightSkill::DealDamageToMeleeOnSightSkill() : Skill(SkillID::DealDamageToMeleeOnSight) {}
void DealDamageToMeleeOnSightSkill::PerformSkill(BattleContext&) {}

OnsightCanStunSkill::OnsightCanStunSkill() : Skill(SkillID::OnsightCanStun) {}
void OnsightCanStunSkill::PerformSkill(BattleContext&) {}

EveryThirdEnemyLosesHpOnSightSkill::EveryThirdEnemyLosesHpOnSightSkill()
    : Skill(SkillID::EveryThirdEnemyLosesHpOnSight) {}
void EveryThirdEnemyLosesHpOnSightSkill::PerformSkill(BattleContext&) {}

OnSightHasChanceToExplodeEnemySkill::OnSightHasChanceToExplodeEnemySkill()
    : Skill(SkillID::OnSightHasChanceToExplodeEnemy) {}
void OnSightHasChanceToExplodeEnemySkill::PerformSkill(BattleContext&) {}

OnSightCanMarkEnemyForExplosionSkill::OnSightCanMarkEnemyForExplosionSkill()
    : Skill(SkillID::OnSightCanMarkEnemyForExplosion) {}
void OnSightCanMarkEnemyForExplosionSkill::PerformSkill(BattleContext&) {}

StunAndMarkOnSightSkill::StunAndMarkOnSightSkill() : Skill(SkillID::StunAndMarkOnSight) {}
void StunAndMarkOnSightSkill::PerformSkill(BattleContext&) {}

MeleeHitSelfOnSightSkill::MeleeHitSelfOnSightSkill() : Skill(SkillID::MeleeHitSelfOnSight) {}
void MeleeHitSelfOnSightSkill::PerformSkill(BattleContext&) {}

}  // namespace game
