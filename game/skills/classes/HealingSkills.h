/*
 * Turns heals, potions and gains of maximum HP into battle effects such as hits on enemies, armor
 * repair, stuns, fear and larger maxima. PerformSkill is the hook for the event, and the skills
 * that scale with the heal take its amount from the act in the BattleContext and do nothing when
 * that act is not a Heal. OnActivateSkill is overridden only by the three maximum HP skills, which
 * act or refresh the display when gained. No class here adds a field, so what a skill remembers
 * lives in the Skill base.
 */
#pragma once
// The skills of heals, potions and the hero's maximum HP.
//
// Each class is bound to its id by its constructor. The hero's heal, the potion's drink and the
// hero's maximum HP and armor ask for them; where those read a skill's numbers themselves (heals
// that grow, the kept potion, the doubled maxima) the skill's own hook does nothing.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class MaxHPSkill : public Skill {
public:
    MaxHPSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

// Strikes the first enemy for the full amount of the heal, fraction included; a heal of zero or
// less causes no hit.
class HealingWillAttackSkill : public Skill {
public:
    HealingWillAttackSkill();
    void PerformSkill(BattleContext& context) override;
};

class PotionDoesDamage : public Skill {
public:
    PotionDoesDamage();
    void PerformSkill(BattleContext& context) override;
};

// Repairs by the heal's amount with the fraction cut off, so a heal of 7.9 repairs 7.
class RepairArmorWhenHealSkill : public Skill {
public:
    RepairArmorWhenHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class FullyHealedRepairsArmorSkill : public Skill {
public:
    FullyHealedRepairsArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class PotionsHealMoreSkill : public Skill {
public:
    PotionsHealMoreSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class NonPotionHealingBetterSkill : public Skill {
public:
    NonPotionHealingBetterSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class DoubleMaxHpAndArmorSkill : public Skill {
public:
    DoubleMaxHpAndArmorSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

// Value is a factor on the potion's heal: with a heal of 30 and a Value of 0.5 the hero repairs
// 15.
class HealingPotionsRepairsSkill : public Skill {
public:
    HealingPotionsRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class KeepPotionAfterDrinkingSkill : public Skill {
public:
    KeepPotionAfterDrinkingSkill();
    void PerformSkill(BattleContext& context) override;
};

class DrinkingPotionHitsAllSkill : public Skill {
public:
    DrinkingPotionHitsAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class StunningPotionSkill : public Skill {
public:
    StunningPotionSkill();
    void PerformSkill(BattleContext& context) override;
};

class GettingHealedDoesDamageToAllSkill : public Skill {
public:
    GettingHealedDoesDamageToAllSkill();
    void PerformSkill(BattleContext& context) override;
};

class HealingDoesDmgToEnemyInTheBackSkill : public Skill {
public:
    HealingDoesDmgToEnemyInTheBackSkill();
    void PerformSkill(BattleContext& context) override;
};

class DrinkingPotionIncreasesdmgSkill : public Skill {
public:
    DrinkingPotionIncreasesdmgSkill();
    void PerformSkill(BattleContext& context) override;
};

// Max armor grows by the potion's whole heal amount, not by the skill's own value, and the heal is
// tagged with this skill's id.
class PotionIncreasesArmorSkill : public Skill {
public:
    PotionIncreasesArmorSkill();
    void PerformSkill(BattleContext& context) override;
};

class PotionIncreasesMaxHPSkill : public Skill {
public:
    PotionIncreasesMaxHPSkill();
    void PerformSkill(BattleContext& context) override;
};

class DrinkingPotionWillMarkEnemyForExplosionSkill : public Skill {
public:
    DrinkingPotionWillMarkEnemyForExplosionSkill();
    void PerformSkill(BattleContext& context) override;
};

// Reads the context's damage rather than its heal, and changes a copy, so the caller's damage does
// not pick up this skill's id.
class OverHealDoesDmgSkill : public Skill {
public:
    OverHealDoesDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class DrinkingPotionWillDeflectSkill : public Skill {
public:
    DrinkingPotionWillDeflectSkill();
    void PerformSkill(BattleContext& context) override;
};

// Adds nothing itself on activation; it plays the particle and has the hero refresh his HP.
class MaxHpForOwnedSkillsSkill : public Skill {
public:
    MaxHpForOwnedSkillsSkill();
    void PerformSkill(BattleContext& context) override;
    void OnActivateSkill() override;
};

class DrinkingPotionMakesEnemiesVulnerableSkill : public Skill {
public:
    DrinkingPotionMakesEnemiesVulnerableSkill();
    std::string GetValueForDescription() const override;
    void PerformSkill(BattleContext& context) override;
};

class HealingThornsSkill : public Skill {
public:
    HealingThornsSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
