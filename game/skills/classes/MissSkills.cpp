#include "game/skills/classes/MissSkills.h"

#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battlefield.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

}  // namespace

ThornWhenMissingEnemySkill::ThornWhenMissingEnemySkill() : Skill(SkillID::ThornWhenMissingEnemy) {}
void ThornWhenMissingEnemySkill::PerformSkill(BattleContext& context) {
    if (Battlefield* fight = Fight()) fight->DealThornDamage(Value, context.enemy, ID);
}

MissingAttackWillCritBehindLinesSkill::MissingAttackWillCritBehindLinesSkill()
    : Skill(SkillID::MissingAttackWillCritBehindLines) {}
void MissingAttackWillCritBehindLinesSkill::PerformSkill(BattleContext& context) {
    BattleCharacter* hero = Hero();
    Battlefield* fight = Fight();
    if (!context.damage || !hero || !fight) return;
    // Copied before the dodge clears the critical flag. A missed hit that was critical already
    // carries the multiplier: it is not applied a second time.
    Damage copy = Damage::CopyOf(*context.damage);
    if (!copy.IsCritical) {
        copy.IsCritical = true;
        hero->CreateCriticalHit(copy);
    }
    copy.IsUndodgeAble = true;
    copy.AddSkillsAffecting(ID);
    fight->DealDamageToEnemiesNotInFront(
        copy, 2, PlayOnTarget({ParticleType::SoftPunchMediumHitBehind, ParticleType::BloodSplatHuge}));
}

MissesHitsNextEnemySkill::MissesHitsNextEnemySkill() : Skill(SkillID::MissesHitsNextEnemy) {}
void MissesHitsNextEnemySkill::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    // The missed hit itself changes: what the attack does after the miss sees the doubled amount.
    Damage& missed = *context.damage;
    missed.Amount *= 2.0f;
    missed.IsUndodgeAble = true;
    missed.AddSkillsAffecting(ID);
    if (Battlefield* fight = Fight()) fight->DealDamageToEnemyBehindEnemyWeAreFighting(missed);
}

FailingToDodgeArrowsHealAllSkill::FailingToDodgeArrowsHealAllSkill()
    : Skill(SkillID::FailingToDodgeArrowsHealAll) {
    UseSkillDisplayTextCounter = true;
}
void FailingToDodgeArrowsHealAllSkill::PerformSkill(BattleContext& context) {
    if (!context.damageResult) return;
    if (context.damageResult->WasDodged) {
        ResetCount();
        return;
    }
    AddCount(1);
    if (Count < 8) return;
    if (BattleCharacter* hero = Hero()) hero->HealFully(ID);
    ResetCount();
}

MissEnemyRepairsSkill::MissEnemyRepairsSkill() : Skill(SkillID::MissEnemyRepairs) {}
void MissEnemyRepairsSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

MissingDoesCounterAttackSkill::MissingDoesCounterAttackSkill() : Skill(SkillID::MissingDoesCounterAttack) {}
std::string MissingDoesCounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void MissingDoesCounterAttackSkill::PerformSkill(BattleContext&) {
    ArmCounterAttack(ID, Value);
}

IfAttackKillsItCanHitEnemyInsteadSkill::IfAttackKillsItCanHitEnemyInsteadSkill()
    : Skill(SkillID::IfAttackKillsItCanHitEnemyInstead) {}
void IfAttackKillsItCanHitEnemyInsteadSkill::PerformSkill(BattleContext& context) {
    // The hero is spared by the dodge stage either way; with nobody in sight the hit goes nowhere.
    if (!context.damage) return;
    Damage copy = Damage::CopyOf(*context.damage);
    copy.AddSkillsAffecting(ID);
    if (Battlefield* fight = Fight())
        fight->DealDamageToRandomEnemy(copy, PlayOnTarget({ParticleType::RoundHitYellow}), nullptr);
}

EveryFourthHitTakenRepairsSkill::EveryFourthHitTakenRepairsSkill()
    : Skill(SkillID::EveryFourthHitTakenRepairs) {
    UseSkillDisplayTextCounter = true;
}
void EveryFourthHitTakenRepairsSkill::PerformSkill(BattleContext& context) {
    // The dodge stage counts the hits and asks at the fourth; the hit is repaired instead of taken.
    if (!context.damage) return;
    RepairHero(engine::mathf::TruncToInt(context.damage->Amount), ID);
    ResetCount();
}

EveryFifthHitTakenHealsSkill::EveryFifthHitTakenHealsSkill() : Skill(SkillID::EveryFifthHitTakenHeals) {
    UseSkillDisplayTextCounter = true;
}
void EveryFifthHitTakenHealsSkill::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    HealHero(engine::mathf::TruncToInt(context.damage->Amount), ID);
    ResetCount();
}

}  // namespace game
