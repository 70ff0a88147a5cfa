#pragma once
// The skills of the kill, dodge, armour and arrow families, as their tables and the run test list
// them.
#include <vector>

#include "game/balancing/SkillID.h"

namespace skillfight {

using game::SkillID;

// The skills that act when an enemy dies.
inline const std::vector<SkillID> kKillSkills = {SkillID::KillingArcherFiresArrowBackwards,
                                                 SkillID::FearfulExecution,
                                                 SkillID::KillHeal,
                                                 SkillID::FastHealingKill,
                                                 SkillID::KillingRepairsArmor,
                                                 SkillID::AllThorns,
                                                 SkillID::KillingRefillsPotion,
                                                 SkillID::KillingEnemyBehindHeals,
                                                 SkillID::IncreaseDmgAfterKillingEnemy,
                                                 SkillID::HealFullySoon,
                                                 SkillID::RepairFullySoon,
                                                 SkillID::TrippleRageEveryFourthEnemy,
                                                 SkillID::CriticalKillStillsLifeFromRandom,
                                                 SkillID::OnDyingHasChanceToExplodeEnemy,
                                                 SkillID::DoExtraDamageAndHeal,
                                                 SkillID::KillingIncreasesRangedDodge,
                                                 SkillID::EachKillStunsRangedEnemy,
                                                 SkillID::DeflectAfterKill,
                                                 SkillID::TwoEnemiesInBackTakeDmgWhenKill,
                                                 SkillID::EnemyInBackDiesWillAttackEnemyInFront,
                                                 SkillID::CritKillsIncreasesMaxHp,
                                                 SkillID::StunEnemyWhenKillingEnemyInfrontOfit,
                                                 SkillID::KillingEnemyDealsThornDamageToOneEnemy,
                                                 SkillID::EachKillStunsAllRangedEnemy,
                                                 SkillID::KillingEnemyInBackFiresArrows,
                                                 SkillID::EachKillInBackDrains,
                                                 SkillID::EachKillDrainsFromRandom};

// The skills of the hero's dodge chances and of what a dodge sets off.
inline const std::vector<SkillID> kDodgeSkills = {SkillID::Dodge,
                                                  SkillID::CounterAttack,
                                                  SkillID::RangedDodge,
                                                  SkillID::MeleeDodge,
                                                  SkillID::DodgeSeveralTimesWillHeal,
                                                  SkillID::DodgeWillHitEnemyBehind,
                                                  SkillID::DodgeFirstAttack,
                                                  SkillID::DodgeHeal,
                                                  SkillID::HighDodgeWhenLowHP,
                                                  SkillID::DodgingPotionRefill,
                                                  SkillID::FullArmorDodge,
                                                  SkillID::DodgingHitsAll,
                                                  SkillID::DodgeTwiceInRowWillHealFully,
                                                  SkillID::DodgeNextAttacks,
                                                  SkillID::HavingArmorIncreasesDodge,
                                                  SkillID::MagicalArrorWhenDodge,
                                                  SkillID::DodgeStuns,
                                                  SkillID::DodgeDrainsLife,
                                                  SkillID::HavingNoArmorRaisesDodge,
                                                  SkillID::DodgingRangedRepairs,
                                                  SkillID::DoubleBaseRangedDodge,
                                                  SkillID::EveryxDodgeIncreasesDmg,
                                                  SkillID::RangedDodgeDoesCounterAttack,
                                                  SkillID::DodgeCanExplodeEnemy,
                                                  SkillID::DodgeIntoDodge};

// The skills of armour, incoming hits, thorns and the enemies' strikes.
inline const std::vector<SkillID> kArmourSkills = {SkillID::MeleeThorns,
                                                   SkillID::RangedThorns,
                                                   SkillID::ShootingThorns,
                                                   SkillID::HealHPWhenArmorDepletes,
                                                   SkillID::ThornWhenLosingArmor,
                                                   SkillID::HavingOneHpRepairs,
                                                   SkillID::SpikedArmor,
                                                   SkillID::ReflectSmallDamage,
                                                   SkillID::ReflectFirstMeleeAttack,
                                                   SkillID::EveryThirdAttackHitsBehind,
                                                   SkillID::AllRangedDamageIsReflected,
                                                   SkillID::ArmorResistsRanged,
                                                   SkillID::ArmorCanDeflectRanged,
                                                   SkillID::EnemyCanNeverDamageBothHpAndArmor,
                                                   SkillID::ArmorReducesDamage,
                                                   SkillID::ArmorCanDeflectMelee,
                                                   SkillID::ChanceToReflectRanged,
                                                   SkillID::FirstMeleeAttackHitsWrong,
                                                   SkillID::EverySixthMeleeAttackHitsEnemy,
                                                   SkillID::GainingArmorDealsDmg,
                                                   SkillID::ReduceEnemyMelee,
                                                   SkillID::ReduceEnemyRanged,
                                                   SkillID::DeflectEveryXAttack,
                                                   SkillID::EnemiesFifthAttackWillHealAndRepair};

// The skills of archers, arrows and projectiles.
inline const std::vector<SkillID> kArrowSkills = {SkillID::BlockedRanged,
                                                  SkillID::NotFightingReturnsArrow,
                                                  SkillID::DodgeReturnsArrow,
                                                  SkillID::BlindArchers,
                                                  SkillID::HealingArrow,
                                                  SkillID::RangedAttackThorns,
                                                  SkillID::ArchersMissFirstArrow,
                                                  SkillID::ArchersScaredOnSight,
                                                  SkillID::ArrowsPierceEnemy,
                                                  SkillID::RangedEnemiesInFrontNotFire,
                                                  SkillID::RangedEnemiesHitsAllyOnSight,
                                                  SkillID::ReturnArrowHittingAll,
                                                  SkillID::HittingArcherWillHaveThemFire,
                                                  SkillID::HittingArcherWillHaveThemFireAll,
                                                  SkillID::ArchersFirstArrowHitsSelf,
                                                  SkillID::ArchersTakeDmg,
                                                  SkillID::ArchersFirstArrowFiredBackwards,
                                                  SkillID::FireArrowHeals,
                                                  SkillID::ArrowFiredHeals};

}  // namespace skillfight
