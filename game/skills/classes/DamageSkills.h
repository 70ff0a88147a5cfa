#pragma once
// The skills that add to the hero's damage: his damage range, bonuses on particular attacks, the
// attack speed, the behind-the-line multiplier, and drains and stuns on enemies hit behind the line.
//
// Each class is bound to its id by its constructor. Most of them have no hook of their own: the
// hero's hit, his damage range and cooldown and the enemies' behind-the-line multiplier read their
// numbers (BattleCharacter::GetDamage, GetMaxDamage, GetAttackSpeed, Enemy::ModifyIncomingDamage).

#include <string>

#include "game/skills/Skill.h"

namespace game {

class AttackSpeedSkill : public Skill {
public:
    AttackSpeedSkill();
    std::string GetValueForDescription() const override;
    void OnActivateSkill() override;
};

class DamageToBehindTheLineSkill : public Skill {
public:
    DamageToBehindTheLineSkill();
    std::string GetValueForDescription() const override;
    void OnActivateSkill() override;
};

class UndodgeableSkill : public Skill {
public:
    UndodgeableSkill();
    void OnActivateSkill() override;
};

class FrenzySkill : public Skill {
public:
    FrenzySkill();
    std::string GetValueForDescription() const override;
};

class BeeStingSkill : public Skill {
public:
    BeeStingSkill();
    std::string GetValueForDescription() const override;
};

class FirstBlowDamageSkill : public Skill {
public:
    FirstBlowDamageSkill();
    std::string GetValueForDescription() const override;
};

class BrawnSkill : public Skill {
public:
    BrawnSkill();
    void OnActivateSkill() override;
};

class DealArmorAsDamageSkill : public Skill {
public:
    DealArmorAsDamageSkill();
};

class FirstAttackAfterLevelLocationSkill : public Skill {
public:
    FirstAttackAfterLevelLocationSkill();
};

class ImprovedHitEnemyBehindLinesSkill : public Skill {
public:
    ImprovedHitEnemyBehindLinesSkill();
    std::string GetValueForDescription() const override;
    void OnActivateSkill() override;
};

class MissedAttackWillIncreaseDmgNextSkill : public Skill {
public:
    MissedAttackWillIncreaseDmgNextSkill();
    std::string GetValueForDescription() const override;
};

class ConsecutiveAttacksDealMoreDamageSkill : public Skill {
public:
    ConsecutiveAttacksDealMoreDamageSkill();
};

class ExtraDamageAfterPotionSkill : public Skill {
public:
    ExtraDamageAfterPotionSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class HavingArmorIncreasesDamageSkill : public Skill {
public:
    HavingArmorIncreasesDamageSkill();
};

class IncreaseMaxDMG2Skill : public Skill {
public:
    IncreaseMaxDMG2Skill();
    void OnActivateSkill() override;
};

class IncreaseMaxDMG3Skill : public Skill {
public:
    IncreaseMaxDMG3Skill();
    void OnActivateSkill() override;
};

class MinDamageEqualMaxDamageSkill : public Skill {
public:
    MinDamageEqualMaxDamageSkill();
};

class DrainWhenHittingInTheBackSkill : public Skill {
public:
    DrainWhenHittingInTheBackSkill();
    void PerformSkill(BattleContext& context) override;
};

class StunInTheBackSkill : public Skill {
public:
    StunInTheBackSkill();
    void PerformSkill(BattleContext& context) override;
};

class NoArmorIncreaseDmgSkill : public Skill {
public:
    NoArmorIncreaseDmgSkill();
};

class OwnedSkillGiveDmgSkill : public Skill {
public:
    OwnedSkillGiveDmgSkill();
};

class DamageToEnemiesInBackDoubledSkill : public Skill {
public:
    DamageToEnemiesInBackDoubledSkill();
    void OnActivateSkill() override;
};

class DamageDrainsFromRandomInBackSkill : public Skill {
public:
    DamageDrainsFromRandomInBackSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
