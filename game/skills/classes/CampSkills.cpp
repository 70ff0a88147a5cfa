#include "game/skills/classes/CampSkills.h"

#include "game/battle/BattleActs.h"

namespace game {

RefillRandomPotionAtCampSkill::RefillRandomPotionAtCampSkill() : Skill(SkillID::RefillPotionAtCamp) {}
void RefillRandomPotionAtCampSkill::PerformSkill(BattleContext&) {}

TripleAllRewardsAtCampSkill::TripleAllRewardsAtCampSkill() : Skill(SkillID::TrippleAllRewardsAtCamp) {}
void TripleAllRewardsAtCampSkill::PerformSkill(BattleContext&) {}

InstantlyLevelUpWhenReachingCampSkill::InstantlyLevelUpWhenReachingCampSkill()
    : Skill(SkillID::InstantlyLevelUpWhenReachingCamp) {}
void InstantlyLevelUpWhenReachingCampSkill::PerformSkill(BattleContext&) {}

CommonSkillAtCampSkill::CommonSkillAtCampSkill() : Skill(SkillID::CommonSkillAtCamp) {}
void CommonSkillAtCampSkill::PerformSkill(BattleContext&) {}

HealingArmorAtCampSkill::HealingArmorAtCampSkill() : Skill(SkillID::HealingArmorAtCamp) {}
void HealingArmorAtCampSkill::PerformSkill(BattleContext&) {}

BetterFountainsSkill::BetterFountainsSkill() : Skill(SkillID::BetterFountains) {}
void BetterFountainsSkill::PerformSkill(BattleContext&) {}

UpgradePotionsAtCampSkill::UpgradePotionsAtCampSkill() : Skill(SkillID::UpgradePotionsAtCamp) {}
void UpgradePotionsAtCampSkill::PerformSkill(BattleContext&) {}

RaiseMaxDmgAtCampSkill::RaiseMaxDmgAtCampSkill() : Skill(SkillID::RaiseMaxDmgAtCamp) {}
void RaiseMaxDmgAtCampSkill::PerformSkill(BattleContext&) {}

StoppingHealsSkill::StoppingHealsSkill() : Skill(SkillID::StoppingHeals) {}
void StoppingHealsSkill::PerformSkill(BattleContext&) {}

StoppingRepairsSkill::StoppingRepairsSkill() : Skill(SkillID::StoppingRepairs) {}
void StoppingRepairsSkill::PerformSkill(BattleContext&) {}

HealFountainsGiveRageSkill::HealFountainsGiveRageSkill() : Skill(SkillID::HealFountainsGiveRage) {}
void HealFountainsGiveRageSkill::PerformSkill(BattleContext&) {}

RageFountainsHealSkill::RageFountainsHealSkill() : Skill(SkillID::RageFountainsHeal) {}
void RageFountainsHealSkill::PerformSkill(BattleContext&) {}

SmithLocationsHealSkill::SmithLocationsHealSkill() : Skill(SkillID::SmithLocationsHeal) {}
void SmithLocationsHealSkill::PerformSkill(BattleContext&) {}

SkillLocationFullyHealAndRepairSkill::SkillLocationFullyHealAndRepairSkill()
    : Skill(SkillID::SkillLocationFullyHealAndRepair) {}
void SkillLocationFullyHealAndRepairSkill::PerformSkill(BattleContext&) {}

RepairAllArmorAtCampSkill::RepairAllArmorAtCampSkill() : Skill(SkillID::RepairAllArmorAtCamp) {}
void RepairAllArmorAtCampSkill::PerformSkill(BattleContext&) {}

SmithRepairsMoreSkill::SmithRepairsMoreSkill() : Skill(SkillID::SmithRepairsMore) {}
void SmithRepairsMoreSkill::PerformSkill(BattleContext&) {}

FountainsIncreasesMaxHPSkill::FountainsIncreasesMaxHPSkill() : Skill(SkillID::FountainsIncreasesMaxHP) {}
void FountainsIncreasesMaxHPSkill::PerformSkill(BattleContext&) {}

ReachingFountainWithFullArmorHealsFullySkill::ReachingFountainWithFullArmorHealsFullySkill()
    : Skill(SkillID::ReachingFountainWithFullArmorHealsFully) {}
void ReachingFountainWithFullArmorHealsFullySkill::PerformSkill(BattleContext&) {}

EachStopIncreasesDodgeAndCritSkill::EachStopIncreasesDodgeAndCritSkill()
    : Skill(SkillID::EachStopIncreasesDodgeAndCrit) {}
void EachStopIncreasesDodgeAndCritSkill::PerformSkill(BattleContext&) {}

LootChestsWillHealAndGiveRageSkill::LootChestsWillHealAndGiveRageSkill()
    : Skill(SkillID::LootChestsWillHealAndGiveRage) {}
void LootChestsWillHealAndGiveRageSkill::PerformSkill(BattleContext&) {}

FountainsAlsoGiveGoldSkill::FountainsAlsoGiveGoldSkill() : Skill(SkillID::FountainsAlsoGiveGold) {}
void FountainsAlsoGiveGoldSkill::PerformSkill(BattleContext&) {}

TurnNextFountainIntoaCampSkill::TurnNextFountainIntoaCampSkill()
    : Skill(SkillID::TurnNextFountainIntoaCamp) {}
void TurnNextFountainIntoaCampSkill::PerformSkill(BattleContext&) {}

GiveDmgIfArmorAtCampSkill::GiveDmgIfArmorAtCampSkill() : Skill(SkillID::GiveDmgIfArmorAtCamp) {}
void GiveDmgIfArmorAtCampSkill::PerformSkill(BattleContext&) {}

MoreThanHalfArmorAtCampGiveDmgSkill::MoreThanHalfArmorAtCampGiveDmgSkill()
    : Skill(SkillID::MoreThanHalfArmorAtCampGiveDmg) {}
void MoreThanHalfArmorAtCampGiveDmgSkill::PerformSkill(BattleContext&) {}

FountainsRepairSkill::FountainsRepairSkill() : Skill(SkillID::FountainsRepair) {}
void FountainsRepairSkill::PerformSkill(BattleContext&) {}

}  // namespace game
