#pragma once
// The skills that act once when gained, at camps and road stops, and on running time, loot and
// death, as their tables and the run test list them.
#include <set>
#include <vector>

#include "game/balancing/SkillID.h"

namespace skillfight {

using game::SkillID;

// The skills whose whole work is done the moment the hero gains them.
inline const std::vector<game::SkillID> kInstantSkills = {
    SkillID::AddPotionSlot,      SkillID::BurstOfArrows,
    SkillID::FireMagicArrowsNow, SkillID::DealDamageToAllEnemiesInSightNow,
    SkillID::DealDmgNow,         SkillID::DrainHpNow,
    SkillID::Every10thEnemyWillInstaDie, SkillID::ExplodeOneRandomEnemyNow,
    SkillID::Mark2EnemiesForExplosionNow, SkillID::MarkSeveralForExplode,
    SkillID::StunAllMeleeNow,    SkillID::StunAllRangeNow,
    SkillID::GetGold,            SkillID::HealNow,
    SkillID::RepairNow,          SkillID::HealHpAndArmorNow,
    SkillID::RefillAllPotionsNow, SkillID::RefillAndUpgradeAllPotionsNow,
    SkillID::Muscle};

// The skills of camps and the other road stops.
inline const std::vector<game::SkillID> kCampAndStopSkills = {
    SkillID::RaiseMaxDmgAtCamp,       SkillID::RepairAllArmorAtCamp,
    SkillID::InstantlyLevelUpWhenReachingCamp, SkillID::CommonSkillAtCamp,
    SkillID::RefillPotionAtCamp,      SkillID::UpgradePotionsAtCamp,
    SkillID::HealingArmorAtCamp,      SkillID::GiveDmgIfArmorAtCamp,
    SkillID::MoreThanHalfArmorAtCampGiveDmg, SkillID::TrippleAllRewardsAtCamp,
    SkillID::StoppingHeals,           SkillID::StoppingRepairs,
    SkillID::EachStopIncreasesDodgeAndCrit, SkillID::BetterFountains,
    SkillID::HealFountainsGiveRage,   SkillID::FountainsIncreasesMaxHP,
    SkillID::FountainsAlsoGiveGold,   SkillID::FountainsRepair,
    SkillID::RageFountainsHeal,       SkillID::ReachingFountainWithFullArmorHealsFully,
    SkillID::TurnNextFountainIntoaCamp, SkillID::SmithRepairsMore,
    SkillID::SmithLocationsHeal,      SkillID::LootChestsWillHealAndGiveRage,
    SkillID::SkillLocationFullyHealAndRepair};

// The skills of running time, the loot of kills, the hero's death and enemy blows.
inline const std::vector<game::SkillID> kRunningLootAndDeathSkills = {
    SkillID::HealWhenRunning,     SkillID::HealMoreWhenRunning,
    SkillID::RepairArmorWhenRunning, SkillID::DrainHPEveryXSecond,
    SkillID::GoldDropHeals,       SkillID::GoldDropHurts,
    SkillID::CriticalKillsAlwaysGiveRageBonus, SkillID::IncreaseGoldDrop,
    SkillID::AutomaticallyDrinkWhenReachingZero, SkillID::AngelOfDeathChance,
    SkillID::ExtraAngelOfDeath,   SkillID::WeakenAllEnemies};

// Of these, the skills whose effect reads their Value, and those that read their Chance.
inline const std::set<game::SkillID> kRoadSkillsReadingValue = {
    SkillID::BurstOfArrows,       SkillID::FireMagicArrowsNow,   SkillID::DealDamageToAllEnemiesInSightNow,
    SkillID::DealDmgNow,          SkillID::DrainHpNow,           SkillID::Mark2EnemiesForExplosionNow,
    SkillID::MarkSeveralForExplode, SkillID::StunAllMeleeNow,    SkillID::StunAllRangeNow,
    SkillID::GetGold,             SkillID::Muscle,               SkillID::RaiseMaxDmgAtCamp,
    SkillID::GiveDmgIfArmorAtCamp, SkillID::MoreThanHalfArmorAtCampGiveDmg, SkillID::StoppingHeals,
    SkillID::StoppingRepairs,     SkillID::EachStopIncreasesDodgeAndCrit, SkillID::FountainsAlsoGiveGold,
    SkillID::SmithRepairsMore,    SkillID::HealWhenRunning,      SkillID::HealMoreWhenRunning,
    SkillID::RepairArmorWhenRunning, SkillID::DrainHPEveryXSecond, SkillID::GoldDropHeals,
    SkillID::GoldDropHurts,       SkillID::IncreaseGoldDrop,     SkillID::WeakenAllEnemies};
inline const std::set<game::SkillID> kRoadSkillsReadingChance = {
    SkillID::FireMagicArrowsNow, SkillID::HealWhenRunning, SkillID::HealMoreWhenRunning,
    SkillID::RepairArmorWhenRunning, SkillID::AngelOfDeathChance};

}  // namespace skillfight
