#pragma once
// The skills of camps and the other stops on the road.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in CampSkills.cpp.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class RefillRandomPotionAtCampSkill : public Skill {
public:
    RefillRandomPotionAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class TripleAllRewardsAtCampSkill : public Skill {
public:
    TripleAllRewardsAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class InstantlyLevelUpWhenReachingCampSkill : public Skill {
public:
    InstantlyLevelUpWhenReachingCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class CommonSkillAtCampSkill : public Skill {
public:
    CommonSkillAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class HealingArmorAtCampSkill : public Skill {
public:
    HealingArmorAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class BetterFountainsSkill : public Skill {
public:
    BetterFountainsSkill();
    void PerformSkill(BattleContext& context) override;
};

class UpgradePotionsAtCampSkill : public Skill {
public:
    UpgradePotionsAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class RaiseMaxDmgAtCampSkill : public Skill {
public:
    RaiseMaxDmgAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class StoppingHealsSkill : public Skill {
public:
    StoppingHealsSkill();
    void PerformSkill(BattleContext& context) override;
};

class StoppingRepairsSkill : public Skill {
public:
    StoppingRepairsSkill();
    void PerformSkill(BattleContext& context) override;
};

class HealFountainsGiveRageSkill : public Skill {
public:
    HealFountainsGiveRageSkill();
    void PerformSkill(BattleContext& context) override;
};

class RageFountainsHealSkill : public Skill {
public:
    RageFountainsHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class SmithLocationsHealSkill : public Skill {
public:
    SmithLocationsHealSkill();
    void PerformSkill(BattleContext& context) override;
};

class SkillLocationFullyHealAndRepairSkill : public Skill {
public:
    SkillLocationFullyHealAndRepairSkill();
    void PerformSkill(BattleContext& context) override;
};

class RepairAllArmorAtCampSkill : public Skill {
public:
    RepairAllArmorAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class SmithRepairsMoreSkill : public Skill {
public:
    SmithRepairsMoreSkill();
    void PerformSkill(BattleContext& context) override;
};

class FountainsIncreasesMaxHPSkill : public Skill {
public:
    FountainsIncreasesMaxHPSkill();
    void PerformSkill(BattleContext& context) override;
};

class ReachingFountainWithFullArmorHealsFullySkill : public Skill {
public:
    ReachingFountainWithFullArmorHealsFullySkill();
    void PerformSkill(BattleContext& context) override;
};

class EachStopIncreasesDodgeAndCritSkill : public Skill {
public:
    EachStopIncreasesDodgeAndCritSkill();
    void PerformSkill(BattleContext& context) override;
};

class LootChestsWillHealAndGiveRageSkill : public Skill {
public:
    LootChestsWillHealAndGiveRageSkill();
    void PerformSkill(BattleContext& context) override;
};

class FountainsAlsoGiveGoldSkill : public Skill {
public:
    FountainsAlsoGiveGoldSkill();
    void PerformSkill(BattleContext& context) override;
};

class TurnNextFountainIntoaCampSkill : public Skill {
public:
    TurnNextFountainIntoaCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class GiveDmgIfArmorAtCampSkill : public Skill {
public:
    GiveDmgIfArmorAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class MoreThanHalfArmorAtCampGiveDmgSkill : public Skill {
public:
    MoreThanHalfArmorAtCampGiveDmgSkill();
    void PerformSkill(BattleContext& context) override;
};

class FountainsRepairSkill : public Skill {
public:
    FountainsRepairSkill();
    void PerformSkill(BattleContext& context) override;
};

}  // namespace game
