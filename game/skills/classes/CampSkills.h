#pragma once
// The skills of camps and the other stops on the road.
//
// Each class is bound to its id by its constructor. The stops call the others with the context
// they fill; the classes without an override of their own are asked about by the stop, which acts
// itself: the camp (InstantlyLevelUpWhenReachingCamp, CommonSkillAtCamp, RefillPotionAtCamp,
// UpgradePotionsAtCamp, TrippleAllRewardsAtCamp), the fountains (BetterFountains,
// HealFountainsGiveRage, RageFountainsHeal) and the smith (SmithRepairsMore, SmithLocationsHeal).

#include <string>

#include "game/skills/Skill.h"

namespace game {

class RefillRandomPotionAtCampSkill : public Skill {
public:
    RefillRandomPotionAtCampSkill();
};

class TripleAllRewardsAtCampSkill : public Skill {
public:
    TripleAllRewardsAtCampSkill();
};

class InstantlyLevelUpWhenReachingCampSkill : public Skill {
public:
    InstantlyLevelUpWhenReachingCampSkill();
};

class CommonSkillAtCampSkill : public Skill {
public:
    CommonSkillAtCampSkill();
};

class HealingArmorAtCampSkill : public Skill {
public:
    HealingArmorAtCampSkill();
    void PerformSkill(BattleContext& context) override;
};

class BetterFountainsSkill : public Skill {
public:
    BetterFountainsSkill();
};

class UpgradePotionsAtCampSkill : public Skill {
public:
    UpgradePotionsAtCampSkill();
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
};

class RageFountainsHealSkill : public Skill {
public:
    RageFountainsHealSkill();
};

class SmithLocationsHealSkill : public Skill {
public:
    SmithLocationsHealSkill();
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
    // One charge per gain: each turns one fountain into a camp.
    void OnActivateSkill() override;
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
