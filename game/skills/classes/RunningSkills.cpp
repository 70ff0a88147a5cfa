#include "game/skills/classes/RunningSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

ExtraAngelOfDeathSkill::ExtraAngelOfDeathSkill() : Skill(SkillID::ExtraAngelOfDeath) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::GenericBuff;
}
void ExtraAngelOfDeathSkill::PerformSkill(BattleContext&) {}

HealWhenRunningSkill::HealWhenRunningSkill()
    : Skill(SkillID::HealWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void HealWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void HealWhenRunningSkill::OnRunningTimeReached() {}
void HealWhenRunningSkill::PerformSkill(BattleContext&) {}

WeakenAllEnemiesSkill::WeakenAllEnemiesSkill() : Skill(SkillID::WeakenAllEnemies) {}
void WeakenAllEnemiesSkill::PerformSkill(BattleContext&) {}

AutomaticallyDrinkWhenReachingZeroSkill::AutomaticallyDrinkWhenReachingZeroSkill()
    : Skill(SkillID::AutomaticallyDrinkWhenReachingZero) {}
void AutomaticallyDrinkWhenReachingZeroSkill::PerformSkill(BattleContext&) {}

RepairArmorWhenRunningSkill::RepairArmorWhenRunningSkill()
    : Skill(SkillID::RepairArmorWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void RepairArmorWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void RepairArmorWhenRunningSkill::OnRunningTimeReached() {}
void RepairArmorWhenRunningSkill::PerformSkill(BattleContext&) {}

AngelOfDeathChanceSkill::AngelOfDeathChanceSkill() : Skill(SkillID::AngelOfDeathChance) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::GenericBuff;
}
void AngelOfDeathChanceSkill::PerformSkill(BattleContext&) {}

GoldDropHealsSkill::GoldDropHealsSkill() : Skill(SkillID::GoldDropHeals) {}
void GoldDropHealsSkill::PerformSkill(BattleContext&) {}

GoldDropHurtsSkill::GoldDropHurtsSkill() : Skill(SkillID::GoldDropHurts) {}
void GoldDropHurtsSkill::PerformSkill(BattleContext&) {}

CriticalKillsAlwaysGiveRageBonusSkill::CriticalKillsAlwaysGiveRageBonusSkill()
    : Skill(SkillID::CriticalKillsAlwaysGiveRageBonus) {}
void CriticalKillsAlwaysGiveRageBonusSkill::PerformSkill(BattleContext&) {}

DrainHPEveryXSecondSkill::DrainHPEveryXSecondSkill() : Skill(SkillID::DrainHPEveryXSecond) {}
void DrainHPEveryXSecondSkill::PerformSkill(BattleContext&) {}
void DrainHPEveryXSecondSkill::OnActivateSkill() {}

IncreaseGoldDropSkill::IncreaseGoldDropSkill() : Skill(SkillID::IncreaseGoldDrop) {}
void IncreaseGoldDropSkill::PerformSkill(BattleContext&) {}
void IncreaseGoldDropSkill::OnActivateSkill() {}

HealMoreWhenRunningSkill::HealMoreWhenRunningSkill()
    : Skill(SkillID::HealMoreWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void HealMoreWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void HealMoreWhenRunningSkill::OnRunningTimeReached() {}
void HealMoreWhenRunningSkill::PerformSkill(BattleContext&) {}

}  // namespace game
