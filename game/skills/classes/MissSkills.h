#pragma once
// The skills that act when the hero misses, and on the hits the hero takes before they reach him.
//
// Each class is bound to its id by its constructor. They act inside the dodge stage of a hit
// (Being::HandleDodgeAndPreHitStuff): on a miss, on a ranged hit, and on a melee or lethal hit on
// the hero before it reaches him.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class ThornWhenMissingEnemySkill : public Skill {
public:
    ThornWhenMissingEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class MissingAttackWillCritBehindLinesSkill : public Skill {
public:
    MissingAttackWillCritBehindLinesSkill();
    void PerformSkill(BattleContext& context) override;
};

class MissesHitsNextEnemySkill : public Skill {
public:
    MissesHitsNextEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class FailingToDodgeArrowsHealAllSkill : public Skill {
public:
    FailingToDodgeArrowsHealAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class MissEnemyRepairsSkill : public Skill {
public:
    MissEnemyRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class MissingDoesCounterAttackSkill : public Skill {
public:
    MissingDoesCounterAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class IfAttackKillsItCanHitEnemyInsteadSkill : public Skill {
public:
    IfAttackKillsItCanHitEnemyInsteadSkill();
    void PerformSkill(BattleContext& context) override;
};

class EveryFourthHitTakenRepairsSkill : public Skill {
public:
    EveryFourthHitTakenRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class EveryFifthHitTakenHealsSkill : public Skill {
public:
    EveryFifthHitTakenHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
