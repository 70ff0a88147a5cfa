#include "game/skills/classes/AttackSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

FuryAttackSkill::FuryAttackSkill() : Skill(SkillID::FuryAttack) {
    UseSkillDisplayTextCounter = true;
}
std::string FuryAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FuryAttackSkill::PerformSkill(BattleContext&) {}

CritHitsNextOpponentSkill::CritHitsNextOpponentSkill() : Skill(SkillID::CritHitsNextOpponent) {}
void CritHitsNextOpponentSkill::PerformSkill(BattleContext&) {}

HitCarriesToNextSkill::HitCarriesToNextSkill() : Skill(SkillID::HitCarriesToNext) {}
void HitCarriesToNextSkill::PerformSkill(BattleContext&) {}

EarlyFurySkill::EarlyFurySkill() : Skill(SkillID::EarlyFury) {}
std::string EarlyFurySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void EarlyFurySkill::PerformSkill(BattleContext&) {}

KillingBlowHitsNextSkill::KillingBlowHitsNextSkill() : Skill(SkillID::KillingBlowHitsNext) {}
void KillingBlowHitsNextSkill::PerformSkill(BattleContext&) {}

CritHitsAllOppnentsSkill::CritHitsAllOppnentsSkill() : Skill(SkillID::CritHitsAllOpponents) {}
void CritHitsAllOppnentsSkill::PerformSkill(BattleContext&) {}

HitDoesSmallDamageToBehindSkill::HitDoesSmallDamageToBehindSkill()
    : Skill(SkillID::HitDoesSmallDamageToBehind) {}
void HitDoesSmallDamageToBehindSkill::PerformSkill(BattleContext&) {}

RandomHitInTheBackSkill::RandomHitInTheBackSkill() : Skill(SkillID::RandomHitInTheBack) {}
void RandomHitInTheBackSkill::PerformSkill(BattleContext&) {}

RandomAttackSkill::RandomAttackSkill() : Skill(SkillID::RandomAttack) {}
void RandomAttackSkill::PerformSkill(BattleContext&) {}

AttacksWithoutCriticalSkill::AttacksWithoutCriticalSkill() : Skill(SkillID::AttacksWithoutCritical) {
    UseSkillDisplayTextCounter = true;
}
std::string AttacksWithoutCriticalSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void AttacksWithoutCriticalSkill::PerformSkill(BattleContext&) {}

FirstAttackAfterStopHitsThreeEnemiesSkill::FirstAttackAfterStopHitsThreeEnemiesSkill()
    : Skill(SkillID::FirstAttackAfterStopHitsThreeEnemies) {}
void FirstAttackAfterStopHitsThreeEnemiesSkill::PerformSkill(BattleContext&) {}

FirstAttackAlsoHitsNextSkill::FirstAttackAlsoHitsNextSkill() : Skill(SkillID::FirstAttackAlsoHitsNext) {}
void FirstAttackAlsoHitsNextSkill::PerformSkill(BattleContext&) {}

KillingStrikeHitsAllSkill::KillingStrikeHitsAllSkill() : Skill(SkillID::KillingStrikeHitsAll) {}
std::string KillingStrikeHitsAllSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void KillingStrikeHitsAllSkill::PerformSkill(BattleContext&) {}

MagicalArrowWhenReachingOpponentSkill::MagicalArrowWhenReachingOpponentSkill()
    : Skill(SkillID::MagicalArrowWhenReachingOpponent) {}
void MagicalArrowWhenReachingOpponentSkill::PerformSkill(BattleContext&) {}

HittingEnemyBeforeTheyAttackHealsSkill::HittingEnemyBeforeTheyAttackHealsSkill()
    : Skill(SkillID::HittingEnemyBeforeTheyAttackHeals) {}
void HittingEnemyBeforeTheyAttackHealsSkill::PerformSkill(BattleContext&) {}

FirstAttackAfterStopHealsSkill::FirstAttackAfterStopHealsSkill()
    : Skill(SkillID::FirstAttackAfterStopHeals) {}
void FirstAttackAfterStopHealsSkill::PerformSkill(BattleContext&) {}

FirstAttackAfterStopRepairsSkill::FirstAttackAfterStopRepairsSkill()
    : Skill(SkillID::FirstAttackAfterStopRepairs) {}
void FirstAttackAfterStopRepairsSkill::PerformSkill(BattleContext&) {}

EachHitCanHitNextEnemySkill::EachHitCanHitNextEnemySkill() : Skill(SkillID::EachHitCanHitNextEnemy) {}
void EachHitCanHitNextEnemySkill::PerformSkill(BattleContext&) {}

KillingAttackHitsTwoSkill::KillingAttackHitsTwoSkill() : Skill(SkillID::KillingAttackHitsTwo) {}
void KillingAttackHitsTwoSkill::PerformSkill(BattleContext&) {}

Every10thHitHitsAllSkill::Every10thHitHitsAllSkill() : Skill(SkillID::Every10thHitHitsAll) {
    UseSkillDisplayTextCounter = true;
}
void Every10thHitHitsAllSkill::PerformSkill(BattleContext&) {}

Every4thHitHitsAllSkill::Every4thHitHitsAllSkill() : Skill(SkillID::Every4thHitHitsAll) {
    UseSkillDisplayTextCounter = true;
}
void Every4thHitHitsAllSkill::PerformSkill(BattleContext&) {}

AttackAfterStopAlsoHitsNextSkill::AttackAfterStopAlsoHitsNextSkill()
    : Skill(SkillID::AttackAfterStopAlsoHitsNext) {}
void AttackAfterStopAlsoHitsNextSkill::PerformSkill(BattleContext&) {}

RiposteAfterAttackSkill::RiposteAfterAttackSkill() : Skill(SkillID::RiposteAfterAttack) {}
std::string RiposteAfterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RiposteAfterAttackSkill::PerformSkill(BattleContext&) {}

RiposteOnLowLifeEnemiesSkill::RiposteOnLowLifeEnemiesSkill() : Skill(SkillID::RiposteOnLowLifeEnemies) {}
std::string RiposteOnLowLifeEnemiesSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RiposteOnLowLifeEnemiesSkill::PerformSkill(BattleContext&) {}

RiposteFirstAttackSkill::RiposteFirstAttackSkill() : Skill(SkillID::RiposteFirstAttack) {}
std::string RiposteFirstAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RiposteFirstAttackSkill::PerformSkill(BattleContext&) {}

ExecuteArcherAfterStoppingSkill::ExecuteArcherAfterStoppingSkill()
    : Skill(SkillID::ExecuteArcherAfterStopping) {}
void ExecuteArcherAfterStoppingSkill::PerformSkill(BattleContext&) {}

AttackHitsAllOthersInsteadSkill::AttackHitsAllOthersInsteadSkill()
    : Skill(SkillID::AttackHitsAllOthersInstead) {}
void AttackHitsAllOthersInsteadSkill::PerformSkill(BattleContext&) {}

Every5thAttackIsRiposteSkill::Every5thAttackIsRiposteSkill() : Skill(SkillID::Every5thAttackIsRiposte) {
    UseSkillDisplayTextCounter = true;
}
std::string Every5thAttackIsRiposteSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void Every5thAttackIsRiposteSkill::PerformSkill(BattleContext&) {}

CriticalDmgAlsoHitsAnotherEnemySkill::CriticalDmgAlsoHitsAnotherEnemySkill()
    : Skill(SkillID::CriticalDmgAlsoHitsAnotherEnemy) {}
std::string CriticalDmgAlsoHitsAnotherEnemySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void CriticalDmgAlsoHitsAnotherEnemySkill::PerformSkill(BattleContext&) {}

AttacksWitoutMissingWillDoThornsSkill::AttacksWitoutMissingWillDoThornsSkill()
    : Skill(SkillID::AttacksWitoutMissingWillDoThorns) {
    UseSkillDisplayTextCounter = true;
}
void AttacksWitoutMissingWillDoThornsSkill::PerformSkill(BattleContext&) {}

EveryXAttackHitsNextInsteadSkill::EveryXAttackHitsNextInsteadSkill()
    : Skill(SkillID::EveryXAttackHitsNextInstead) {
    UseSkillDisplayTextCounter = true;
}
std::string EveryXAttackHitsNextInsteadSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void EveryXAttackHitsNextInsteadSkill::PerformSkill(BattleContext&) {}

}  // namespace game
