#include "game/skills/classes/SightSkills.h"

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/common/RandomHelper.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The enemy that came into sight, while it still stands: a corpse is not stunned, marked or made
// to strike itself.
Being* Standing(const BattleContext& context) {
    Being* enemy = context.enemy;
    return enemy && !enemy->IsDeadOrDying() ? enemy : nullptr;
}

// An undodgeable hit of the hero on the sighted enemy, through the damage queue.
void SlamOnSight(Being* enemy, float amount, SkillID id) {
    if (!enemy) return;
    Damage hit = HeroHit(DamageType::Normal, amount, id);
    hit.IsUndodgeAble = true;
    enemy->QueueTakeDamage(hit, PlayOnTarget({ParticleType::SoftBodySlam}));
}

}  // namespace

DyingOnSightSkill::DyingOnSightSkill() : Skill(SkillID::DyingOnSight) {}
void DyingOnSightSkill::PerformSkill(BattleContext& context) {
    // Every step rolls, on a corpse too, so what comes later draws the same numbers either way.
    const bool rolled = RandomHelper::Roll(Chance);
    if (Being* enemy = Standing(context); enemy && rolled) enemy->InstaDie(ID, true, false);
}

ThornsOnSightSkill::ThornsOnSightSkill() : Skill(SkillID::ThornsOnSight) {}
void ThornsOnSightSkill::PerformSkill(BattleContext& context) {
    Battlefield* fight = Fight();
    if (context.enemy && fight && RandomHelper::Roll(Chance)) fight->DealThornDamage(Value, context.enemy, ID);
}

DealDamageToMeleeOnSightSkill::DealDamageToMeleeOnSightSkill() : Skill(SkillID::DealDamageToMeleeOnSight) {}
void DealDamageToMeleeOnSightSkill::PerformSkill(BattleContext& context) {
    // The sight hook asks only for melee enemies; an archer is left alone whoever asks.
    if (context.enemy && !context.enemy->IsRanged()) SlamOnSight(context.enemy, Value, ID);
}

OnsightCanStunSkill::OnsightCanStunSkill() : Skill(SkillID::OnsightCanStun) {}
void OnsightCanStunSkill::PerformSkill(BattleContext& context) {
    const bool rolled = RandomHelper::Roll(Chance);
    if (Being* enemy = Standing(context); enemy && rolled) enemy->StunEnemy(GetValueAsInt(), ID, true);
}

EveryThirdEnemyLosesHpOnSightSkill::EveryThirdEnemyLosesHpOnSightSkill()
    : Skill(SkillID::EveryThirdEnemyLosesHpOnSight) {}
void EveryThirdEnemyLosesHpOnSightSkill::PerformSkill(BattleContext& context) {
    Enemy* enemy = AsEnemy(context.enemy);
    // The 3rd, 6th, 9th ... enemy of the level; the value is a percentage of its maximum HP.
    if (!enemy || enemy->OrderInLevel <= 0 || enemy->OrderInLevel % 3 != 0) return;
    const double amount = static_cast<double>(Value) * enemy->GetMaxHP() / 100.0;
    SlamOnSight(enemy, static_cast<float>(amount), ID);
}

OnSightHasChanceToExplodeEnemySkill::OnSightHasChanceToExplodeEnemySkill()
    : Skill(SkillID::OnSightHasChanceToExplodeEnemy) {}
void OnSightHasChanceToExplodeEnemySkill::PerformSkill(BattleContext& context) {
    // An enemy already killed on sight still explodes: the explosion does not kill it twice.
    if (context.enemy && RandomHelper::Roll(Chance)) context.enemy->Explode(ID);
}

OnSightCanMarkEnemyForExplosionSkill::OnSightCanMarkEnemyForExplosionSkill()
    : Skill(SkillID::OnSightCanMarkEnemyForExplosion) {}
void OnSightCanMarkEnemyForExplosionSkill::PerformSkill(BattleContext& context) {
    // Rolled even when an earlier sight skill killed the enemy; the mark then lands on nothing.
    const bool rolled = RandomHelper::Roll(Chance);
    if (Being* enemy = Standing(context); enemy && rolled) enemy->MarkForExplosion(ID, true);
}

StunAndMarkOnSightSkill::StunAndMarkOnSightSkill() : Skill(SkillID::StunAndMarkOnSight) {}
void StunAndMarkOnSightSkill::PerformSkill(BattleContext& context) {
    BattleCharacter* hero = Hero();
    Being* enemy = Standing(context);
    // Only the first of what comes into sight after each stop (or since the fight began).
    if (!hero || !enemy || hero->numberOfInSightSinceHalting != 0) return;
    enemy->StunEnemy(GetValueAsInt(), ID, true);
    enemy->MarkForExplosion(ID, true);
}

MeleeHitSelfOnSightSkill::MeleeHitSelfOnSightSkill() : Skill(SkillID::MeleeHitSelfOnSight) {}
void MeleeHitSelfOnSightSkill::PerformSkill(BattleContext& context) {
    // A melee enemy only; rolled even when it is dead already, and then nothing happens.
    if (!context.enemy || context.enemy->IsRanged()) return;
    const bool rolled = RandomHelper::Roll(Chance);
    if (Being* enemy = Standing(context); enemy && rolled) enemy->HitSelf(ID);
}

}  // namespace game
