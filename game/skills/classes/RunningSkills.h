#pragma once
// The skills that act on running time, on the gold of kills, on the hero's death and on every
// enemy blow.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in RunningSkills.cpp.

#include <string>

#include "game/skills/RunningSkillChecker.h"
#include "game/skills/Skill.h"

namespace game {

class ExtraAngelOfDeathSkill : public Skill {
public:
    ExtraAngelOfDeathSkill();
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
};

class AutomaticallyDrinkWhenReachingZeroSkill : public Skill {
public:
    AutomaticallyDrinkWhenReachingZeroSkill();
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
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
    void PerformSkill(BattleContext& context) override;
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
