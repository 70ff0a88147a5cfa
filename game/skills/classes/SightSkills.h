#pragma once
// The skills that act when an enemy comes into the hero's sight.
//
// Each class is bound to its id by its constructor. They run in the order the sight hook asks for
// them, every one even when an earlier one has stunned, killed or exploded the enemy.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class DyingOnSightSkill : public Skill {
public:
    DyingOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class ThornsOnSightSkill : public Skill {
public:
    ThornsOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class DealDamageToMeleeOnSightSkill : public Skill {
public:
    DealDamageToMeleeOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class OnsightCanStunSkill : public Skill {
public:
    OnsightCanStunSkill();
    void PerformSkill(BattleContext& context) override;
};

class EveryThirdEnemyLosesHpOnSightSkill : public Skill {
public:
    EveryThirdEnemyLosesHpOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class OnSightHasChanceToExplodeEnemySkill : public Skill {
public:
    OnSightHasChanceToExplodeEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class OnSightCanMarkEnemyForExplosionSkill : public Skill {
public:
    OnSightCanMarkEnemyForExplosionSkill();
    void PerformSkill(BattleContext& context) override;
};

class StunAndMarkOnSightSkill : public Skill {
public:
    StunAndMarkOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class MeleeHitSelfOnSightSkill : public Skill {
public:
    MeleeHitSelfOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
