/*
 * Heals, repairs, drains or strikes at moments in a run, such as running time passing or gold
 * dropping. The three running skills share one path: PerformSkill hands Chance to a timer, the
 * timer calls OnRunningTimeReached once that time is up, and this heals or repairs by the skill's
 * value. DrainHPEveryXSecondSkill counts its own calls instead. Several other skills only bind an
 * id here, some of them with an activation effect as well.
 */
#include "game/skills/classes/RunningSkills.h"

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/EnemyRegistry.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The seconds DrainHPEveryXSecond counts before it drains.
constexpr int kDrainEverySeconds = 10;

}  // namespace

ExtraAngelOfDeathSkill::ExtraAngelOfDeathSkill() : Skill(SkillID::ExtraAngelOfDeath) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::GenericBuff;
}

// The callback captures this, so the skill must stay at its address while the checker can fire; a
// copied skill would carry a callback that still heals through the original.
HealWhenRunningSkill::HealWhenRunningSkill()
    : Skill(SkillID::HealWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void HealWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void HealWhenRunningSkill::OnRunningTimeReached() {
    HealHero(GetValueAsInt(), ID);
}
void HealWhenRunningSkill::PerformSkill(BattleContext&) {
    // Chance serves as the running time to reach here, not as a probability; the amount healed
    // comes from the value.
    runningSkillChecker.PerformActionIfTimeHasBeenReached(Chance);
}

WeakenAllEnemiesSkill::WeakenAllEnemiesSkill() : Skill(SkillID::WeakenAllEnemies) {}

AutomaticallyDrinkWhenReachingZeroSkill::AutomaticallyDrinkWhenReachingZeroSkill()
    : Skill(SkillID::AutomaticallyDrinkWhenReachingZero) {}

RepairArmorWhenRunningSkill::RepairArmorWhenRunningSkill()
    : Skill(SkillID::RepairArmorWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void RepairArmorWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void RepairArmorWhenRunningSkill::OnRunningTimeReached() {
    RepairHero(GetValueAsInt(), ID);
}
void RepairArmorWhenRunningSkill::PerformSkill(BattleContext&) {
    runningSkillChecker.PerformActionIfTimeHasBeenReached(Chance);
}

AngelOfDeathChanceSkill::AngelOfDeathChanceSkill() : Skill(SkillID::AngelOfDeathChance) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::GenericBuff;
}

GoldDropHealsSkill::GoldDropHealsSkill() : Skill(SkillID::GoldDropHeals) {}
void GoldDropHealsSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

GoldDropHurtsSkill::GoldDropHurtsSkill() : Skill(SkillID::GoldDropHurts) {}
void GoldDropHurtsSkill::PerformSkill(BattleContext&) {
    Battlefield* fight = Fight();
    if (!fight || !Hero()) return;
    // The value passes through an int first, so the hit is a whole number even if Value has a
    // fraction.
    fight->DealDamageToRandomEnemy(HeroHit(DamageType::Normal, static_cast<float>(GetValueAsInt()), ID),
                                   PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}), nullptr);
}

CriticalKillsAlwaysGiveRageBonusSkill::CriticalKillsAlwaysGiveRageBonusSkill()
    : Skill(SkillID::CriticalKillsAlwaysGiveRageBonus) {}

DrainHPEveryXSecondSkill::DrainHPEveryXSecondSkill() : Skill(SkillID::DrainHPEveryXSecond) {}
void DrainHPEveryXSecondSkill::PerformSkill(BattleContext&) {
    AddCount(1);
    // Counts 1 to 9 return here, and the tenth call is the first that looks for an enemy to drain.
    if (Count < kDrainEverySeconds) return;
    BattleCharacter* hero = Hero();
    const EnemyRegistry* registry = EnemyRegistry::Current();
    Enemy* enemy = hero && registry ? registry->GetRandomEnemyWithinDistance() : nullptr;
    // With nobody in sight the count stays, and the next second tries again.
    if (!enemy) return;
    // A found enemy implies a hero, since the lookup above runs only when both hero and registry
    // exist.
    hero->DrainHpFromEnemy(enemy, static_cast<float>(GetValueAsInt()), ID);
    // Seconds spent waiting past the limit are dropped: after a drain at Count 14 the next one
    // needs ten more calls, not six.
    ResetCount();
}
void DrainHPEveryXSecondSkill::OnActivateSkill() {
    ResetCount();
}

IncreaseGoldDropSkill::IncreaseGoldDropSkill() : Skill(SkillID::IncreaseGoldDrop) {}
// Only gives feedback, a particle and a text; the drop chance itself is not changed here.
void IncreaseGoldDropSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    battlefx::Particle(ParticleType::GoldBuff, hero);
    // The text shows the points the skill adds to the drop chance: its value.
    BattleInterface::Get().ShowGoldBuffText(*hero, Value);
}

// Follows the same timer path as HealWhenRunningSkill but with a checker of its own, so a hero
// with both gets two heals timed independently.
HealMoreWhenRunningSkill::HealMoreWhenRunningSkill()
    : Skill(SkillID::HealMoreWhenRunning), runningSkillChecker([this] { OnRunningTimeReached(); }) {}
void HealMoreWhenRunningSkill::ResetSkillAtStart() {
    Skill::ResetSkillAtStart();
    runningSkillChecker.ResetTimer();
}
void HealMoreWhenRunningSkill::OnRunningTimeReached() {
    HealHero(GetValueAsInt(), ID);
}
void HealMoreWhenRunningSkill::PerformSkill(BattleContext&) {
    runningSkillChecker.PerformActionIfTimeHasBeenReached(Chance);
}

}  // namespace game
