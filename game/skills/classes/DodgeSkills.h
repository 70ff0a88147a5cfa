#pragma once
// The skills of the hero's dodge chances and what a dodge sets off.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in DodgeSkills.cpp.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class DodgeSkill : public Skill {
public:
    DodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

class CounterAttackSkill : public Skill {
public:
    CounterAttackSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class RangedDodgeSkill : public Skill {
public:
    RangedDodgeSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class MeleeDodgeSkill : public Skill {
public:
    MeleeDodgeSkill();
    void PerformSkill(BattleContext& context) override;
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

class DodgeFirstAttackSkill : public Skill {
public:
    DodgeFirstAttackSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgeHealsSkill : public Skill {
public:
    DodgeHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class HighDodgeWhenLowHpSkill : public Skill {
public:
    HighDodgeWhenLowHpSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgingPotionRefillSkill : public Skill {
public:
    DodgingPotionRefillSkill();
    void PerformSkill(BattleContext& context) override;
};

class FullArmorDodgeSkill : public Skill {
public:
    FullArmorDodgeSkill();
    void PerformSkill(BattleContext& context) override;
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

class HavingArmorIncreasesDodgeSkill : public Skill {
public:
    HavingArmorIncreasesDodgeSkill();
    void PerformSkill(BattleContext& context) override;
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

class HavingNoArmorRaisesDodgeSkill : public Skill {
public:
    HavingNoArmorRaisesDodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

class DodgingRangedRepairsSkill : public Skill {
public:
    DodgingRangedRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class DoubleBaseRangedDodgeSkill : public Skill {
public:
    DoubleBaseRangedDodgeSkill();
    void PerformSkill(BattleContext& context) override;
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

class DodgeIntoDodgeSkill : public Skill {
public:
    DodgeIntoDodgeSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
