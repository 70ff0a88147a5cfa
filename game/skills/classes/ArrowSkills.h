#pragma once
// The skills of archers, arrows and projectiles: they act in an archer's attack and shots, when
// any arrow is fired or set up, when an arrow reaches the hero or an enemy, when an archer is hit
// and when one comes into sight. Arrows come from the fight's pool, which grows rather than take
// over an arrow in flight, so a skill's arrow never steals another one's hit.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/Skill.h"

namespace game {

class Being;

// An archer holds its shots while the hero is engaged (its attack reads the ownership).
class BlockedRangedSkill : public Skill {
public:
    BlockedRangedSkill();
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

// An enemy arrow may fly blind at the enemies (the arrow's set-up rolls it).
class BlindArchersSkill : public Skill {
public:
    BlindArchersSkill();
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

// An archer's first arrow always misses the hero (the arrow's set-up marks it).
class ArchersMissFirstArrowSkill : public Skill {
public:
    ArchersMissFirstArrowSkill();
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

// An archer at the front holds its shots (its attack reads the ownership).
class RangedEnemiesInFrontNotFireSkill : public Skill {
public:
    RangedEnemiesInFrontNotFireSkill();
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

// An archer's first arrow turns and strikes the archer (its shot reads the ownership).
class ArchersFirstArrowHitsSelfSkill : public Skill {
public:
    ArchersFirstArrowHitsSelfSkill();
};

class ArchersTakeDmgSkill : public Skill {
public:
    ArchersTakeDmgSkill();
    void ResetSkillAtStart() override;
    void PerformSkill(BattleContext& context) override;

    // Per fight: each archer this skill has hit and the number stored for it.
    std::vector<std::pair<engine::Ref<Being>, int>> hitsByArcher;
};

// An archer's first arrow flies back into the enemies behind it (its shot reads the
// ownership).
class ArchersFirstArrowFiredBackwardsSkill : public Skill {
public:
    ArchersFirstArrowFiredBackwardsSkill();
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
