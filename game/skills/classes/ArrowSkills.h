#pragma once
// The skills of archers, arrows and projectiles.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in ArrowSkills.cpp.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/Skill.h"

namespace game {

class Being;

class BlockedRangedSkill : public Skill {
public:
    BlockedRangedSkill();
    void PerformSkill(BattleContext& context) override;
};

class NotFightingReturnsArrowSkill : public Skill {
public:
    NotFightingReturnsArrowSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeReturnsArrowSkill : public Skill {
public:
    DodgeReturnsArrowSkill();
    void PerformSkill(BattleContext& context) override;
};

class BlindArchersSkill : public Skill {
public:
    BlindArchersSkill();
    void PerformSkill(BattleContext& context) override;
};

class HealingArrowSkill : public Skill {
public:
    HealingArrowSkill();
    void PerformSkill(BattleContext& context) override;
};

class RangedAttackThornSkill : public Skill {
public:
    RangedAttackThornSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArchersMissFirstArrowSkill : public Skill {
public:
    ArchersMissFirstArrowSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArchersScaredOnSightSkill : public Skill {
public:
    ArchersScaredOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArrowsPierceEnemySkill : public Skill {
public:
    ArrowsPierceEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class RangedEnemiesInFrontNotFireSkill : public Skill {
public:
    RangedEnemiesInFrontNotFireSkill();
    void PerformSkill(BattleContext& context) override;
};

class RangedEnemiesHitsAllyOnSightSkill : public Skill {
public:
    RangedEnemiesHitsAllyOnSightSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReturnArrowHittingAllSkill : public Skill {
public:
    ReturnArrowHittingAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class HittingArcherWillHaveThemFireSkill : public Skill {
public:
    HittingArcherWillHaveThemFireSkill();
    void PerformSkill(BattleContext& context) override;
};

class HittingArcherWillHaveThemFireAllSkill : public Skill {
public:
    HittingArcherWillHaveThemFireAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArchersFirstArrowHitsSelfSkill : public Skill {
public:
    ArchersFirstArrowHitsSelfSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArchersTakeDmgSkill : public Skill {
public:
    ArchersTakeDmgSkill();
    void ResetSkillAtStart() override;
    void PerformSkill(BattleContext& context) override;

    // Per fight: each archer this skill has hit and the number stored for it.
    std::vector<std::pair<engine::Ref<Being>, int>> hitsByArcher;
};

class ArchersFirstArrowFiredBackwardsSkill : public Skill {
public:
    ArchersFirstArrowFiredBackwardsSkill();
    void PerformSkill(BattleContext& context) override;
};

class FireArrowHealsSkill : public Skill {
public:
    FireArrowHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class ArrowFiredHealsSkill : public Skill {
public:
    ArrowFiredHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
