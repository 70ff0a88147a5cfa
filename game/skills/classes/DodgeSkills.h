#pragma once
// The skills of the hero's dodge chances and what a dodge sets off. The chances are read by the
// hero's dodge computation and his status effects; the reactions run from his dodge hooks, in the
// order OnDodge, then OnMeleeDodge or OnRangedDodge calls them.

#include <string>

#include "game/skills/Skill.h"

namespace game {

// Read by both dodge chances of the hero.
class DodgeSkill : public Skill {
public:
    DodgeSkill();
};

class CounterAttackSkill : public Skill {
public:
    CounterAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

// Read by the hero's ranged dodge chance; shows its number when gained.
class RangedDodgeSkill : public Skill {
public:
    RangedDodgeSkill();
    void OnActivateSkill() override;
};

// Read by the hero's melee dodge chance; shows its number when gained.
class MeleeDodgeSkill : public Skill {
public:
    MeleeDodgeSkill();
    void OnActivateSkill() override;
};

class DodgeSeveralTimesWillHealSkill : public Skill {
public:
    DodgeSeveralTimesWillHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeWillHitEnemyBehindSkill : public Skill {
public:
    DodgeWillHitEnemyBehindSkill();
    void PerformSkill(BattleContext& context) override;
};

// The hero's forced-dodge check dodges the first melee hit of each attacker.
class DodgeFirstAttackSkill : public Skill {
public:
    DodgeFirstAttackSkill();
};

class DodgeHealsSkill : public Skill {
public:
    DodgeHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

// Its status effect, switched on HP changes, sets both dodge chances to 80.
class HighDodgeWhenLowHpSkill : public Skill {
public:
    HighDodgeWhenLowHpSkill();
};

class DodgingPotionRefillSkill : public Skill {
public:
    DodgingPotionRefillSkill();
    void PerformSkill(BattleContext& context) override;
};

// Its status effect, switched on armor changes, sets both dodge chances to the value.
class FullArmorDodgeSkill : public Skill {
public:
    FullArmorDodgeSkill();
};

class DodgingHitsAllSkill : public Skill {
public:
    DodgingHitsAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeTwiceInRowWillHealFullySkill : public Skill {
public:
    DodgeTwiceInRowWillHealFullySkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeNextAttacksSkill : public Skill {
public:
    DodgeNextAttacksSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

// Its status effect, while the hero has armor, adds the value to both dodge chances.
class HavingArmorIncreasesDodgeSkill : public Skill {
public:
    HavingArmorIncreasesDodgeSkill();
};

class MagicalArrorWhenDodgeSkill : public Skill {
public:
    MagicalArrorWhenDodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeStunsSkill : public Skill {
public:
    DodgeStunsSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeDrainsLifeSkill : public Skill {
public:
    DodgeDrainsLifeSkill();
    void PerformSkill(BattleContext& context) override;
};

// Its status effect, while the hero has no armor, adds the value to the melee dodge chance.
class HavingNoArmorRaisesDodgeSkill : public Skill {
public:
    HavingNoArmorRaisesDodgeSkill();
};

class DodgingRangedRepairsSkill : public Skill {
public:
    DodgingRangedRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

// Multiplies the hero's base ranged dodge in his ranged dodge chance.
class DoubleBaseRangedDodgeSkill : public Skill {
public:
    DoubleBaseRangedDodgeSkill();
};

class EveryxDodgeIncreasesDmgSkill : public Skill {
public:
    EveryxDodgeIncreasesDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class RangedDodgeDoesCounterAttackSkill : public Skill {
public:
    RangedDodgeDoesCounterAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class DodgeCanExplodeEnemySkill : public Skill {
public:
    DodgeCanExplodeEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

// The dodge statistics count its dodges in a row; both dodge chances read it.
class DodgeIntoDodgeSkill : public Skill {
public:
    DodgeIntoDodgeSkill();
};

}  // namespace game
