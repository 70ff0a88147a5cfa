#pragma once
// The skills that act on running time, on the gold of kills, on the hero's death and on every
// enemy blow.
//
// Each class is bound to its id by its constructor. The classes without an override of their own
// are read where they act: the hero's death (AutomaticallyDrinkWhenReachingZero, AngelOfDeathChance),
// his buffs (ExtraAngelOfDeath), an enemy's blow (WeakenAllEnemies), a kill's rage
// (CriticalKillsAlwaysGiveRageBonus) and the gold-drop chance (IncreaseGoldDrop).

#include <string>

#include "game/skills/RunningSkillChecker.h"
#include "game/skills/Skill.h"

namespace game {

class ExtraAngelOfDeathSkill : public Skill {
public:
    ExtraAngelOfDeathSkill();
};

class HealWhenRunningSkill : public Skill {
public:
    HealWhenRunningSkill();
    void ResetSkillAtStart() override;
    void PerformSkill(BattleContext& context) override;

    // Fires once per stretch of running of Chance seconds.
    RunningSkillChecker runningSkillChecker;

private:
    // What the skill does once the hero has run long enough.
    void OnRunningTimeReached();
};

class WeakenAllEnemiesSkill : public Skill {
public:
    WeakenAllEnemiesSkill();
};

class AutomaticallyDrinkWhenReachingZeroSkill : public Skill {
public:
    AutomaticallyDrinkWhenReachingZeroSkill();
};

class RepairArmorWhenRunningSkill : public Skill {
public:
    RepairArmorWhenRunningSkill();
    void ResetSkillAtStart() override;
    void PerformSkill(BattleContext& context) override;

    // Fires once per stretch of running of Chance seconds.
    RunningSkillChecker runningSkillChecker;

private:
    // What the skill does once the hero has run long enough.
    void OnRunningTimeReached();
};

class AngelOfDeathChanceSkill : public Skill {
public:
    AngelOfDeathChanceSkill();
};

class GoldDropHealsSkill : public Skill {
public:
    GoldDropHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class GoldDropHurtsSkill : public Skill {
public:
    GoldDropHurtsSkill();
    void PerformSkill(BattleContext& context) override;
};

class CriticalKillsAlwaysGiveRageBonusSkill : public Skill {
public:
    CriticalKillsAlwaysGiveRageBonusSkill();
};

class DrainHPEveryXSecondSkill : public Skill {
public:
    DrainHPEveryXSecondSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class IncreaseGoldDropSkill : public Skill {
public:
    IncreaseGoldDropSkill();
    void OnActivateSkill() override;
};

class HealMoreWhenRunningSkill : public Skill {
public:
    HealMoreWhenRunningSkill();
    void ResetSkillAtStart() override;
    void PerformSkill(BattleContext& context) override;

    // Fires once per stretch of running of Chance seconds.
    RunningSkillChecker runningSkillChecker;

private:
    // What the skill does once the hero has run long enough.
    void OnRunningTimeReached();
};

}  // namespace game
