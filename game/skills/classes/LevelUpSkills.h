/*
 * Turns a level-up or a gained skill into changes to the hero or the battle. Reward skills act in
 * PerformSkill, with any amount taken from their value; gain-time skills act in OnActivateSkill;
 * the rest are passive, and other code checks for them or reads their number.
 * GainAllThreeNextOneSkill needs two steps in order: the gain queues its id on the hero, and a
 * later PerformSkill hands out the offer. No class here holds a field, so waiting picks and
 * rerolls are kept on the hero.
 */
#pragma once
// The skills of rage level-ups and of gaining skills: offer modifiers, level-up rewards and
// rewards for each skill of a rarity gained.
//
// Each class is bound to its id by its constructor. The level-up done step reads the numbers of the
// heal, repair and max-HP skills itself; the level-up panel and the offers act on the pick
// modifiers that wait in the hero's list; the skills manager switches the two status effects.

#include <string>

#include "game/skills/Skill.h"

namespace game {

// PerformSkill stays empty: the amount is added by the step that reads the number, so healing here
// as well would count it twice.
class HealAtLevelUpSkill : public Skill {
public:
    HealAtLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class IncreaseMaxHPAtLevelUpSkill : public Skill {
public:
    IncreaseMaxHPAtLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class RepairArmorLevelUpLightSkill : public Skill {
public:
    RepairArmorLevelUpLightSkill();
    void PerformSkill(BattleContext& context) override;
};

class RepairArmorLevelUpSkill : public Skill {
public:
    RepairArmorLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

// The number of enemies to execute is GetValueAsInt(), so a value of 3 asks for three random ones.
// KillTwoRandomWhenLevelUpSkill has the same body and also follows its value, not the two in its
// name.
class InstaKillAtLevelUpSkill : public Skill {
public:
    InstaKillAtLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class GetOneRandomRareSkill : public Skill {
public:
    GetOneRandomRareSkill();
    bool CanOnlyBeGainedFromLevelUp() const override { return true; }
    void PerformSkill(BattleContext& context) override;
    // Draws one rare skill and activates it inside this activation, so one gain is nested in
    // another. An empty draw, or no hero or manager, leaves only this skill gained.
    void OnActivateSkill() override;
    bool HideInBattleUI() const override { return true; }
};

class NextLevelUpIsEpicSkill : public Skill {
public:
    NextLevelUpIsEpicSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class DeflectAfterLevelUpSkill : public Skill {
public:
    DeflectAfterLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class GuaranteedAtleastTwoRareSkill : public Skill {
public:
    GuaranteedAtleastTwoRareSkill();
    void PerformSkill(BattleContext& context) override;
    // Rolls a rarity twice and queues each result separately, so the two forced rarities can
    // differ.
    void OnActivateSkill() override;
};

class RerollThisOneSkill : public Skill {
public:
    RerollThisOneSkill();
    bool CanOnlyBeGainedFromLevelUp() const override { return true; }
    void PerformSkill(BattleContext& context) override;
    bool HideInBattleUI() const override { return true; }
};

class NoMoreCommonSkillsSkill : public Skill {
public:
    NoMoreCommonSkillsSkill();
    void PerformSkill(BattleContext& context) override;
};

class GainAllThreeNextOneSkill : public Skill {
public:
    GainAllThreeNextOneSkill();
    // Needs context.battleLevelup and does nothing without it. Ownership is checked again for each
    // entry: from an offer of A, B and C with A already owned, only B and C are activated.
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class HavingSkillsGiveDoubleMaxHPSkill : public Skill {
public:
    HavingSkillsGiveDoubleMaxHPSkill();
    void PerformSkill(BattleContext& context) override;
};

class PickTwoSkillsNextLevelUPSkill : public Skill {
public:
    PickTwoSkillsNextLevelUPSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class FullyHealIfGettingEpicSkillSkill : public Skill {
public:
    FullyHealIfGettingEpicSkillSkill();
    void PerformSkill(BattleContext& context) override;
};

class KillTwoRandomWhenLevelUpSkill : public Skill {
public:
    KillTwoRandomWhenLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class FullyHealAtLevelUpSkill : public Skill {
public:
    FullyHealAtLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class FullyRepairAtLevelUpSkill : public Skill {
public:
    FullyRepairAtLevelUpSkill();
    void PerformSkill(BattleContext& context) override;
};

class LevelUpIncreasesDmgSkill : public Skill {
public:
    LevelUpIncreasesDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class RareAndEpicLevelUpIncreasesDmgSkill : public Skill {
public:
    RareAndEpicLevelUpIncreasesDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class LevelUpStunsEnemiesSkill : public Skill {
public:
    LevelUpStunsEnemiesSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReRollLevelUpsSkill : public Skill {
public:
    ReRollLevelUpsSkill();
    // Shows the hero's reroll total, which also includes rerolls from RerollEachLevelOnceSkill.
    // This skill's own Count, raised by its value at each gain, is not what is displayed.
    std::string GetSkillCountText() const override;
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class IncreaseMaxHpWithEachRareSkillSkill : public Skill {
public:
    IncreaseMaxHpWithEachRareSkillSkill();
    void PerformSkill(BattleContext& context) override;
};

class IncreaseMaxArmorWithEachCommonSkillSkill : public Skill {
public:
    IncreaseMaxArmorWithEachCommonSkillSkill();
    void PerformSkill(BattleContext& context) override;
};

class RerollEachLevelOnceSkill : public Skill {
public:
    RerollEachLevelOnceSkill();
    void PerformSkill(BattleContext& context) override;
};

class LevelUpWillMarkEnemySkill : public Skill {
public:
    LevelUpWillMarkEnemySkill();
    void PerformSkill(BattleContext& context) override;
};

class LevelUpIncreasesMaxArmorSkill : public Skill {
public:
    LevelUpIncreasesMaxArmorSkill();
    // Raises the maximum first and then refreshes the armor label, because the label is given
    // GetMaxArmor() and would otherwise show the old limit.
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
