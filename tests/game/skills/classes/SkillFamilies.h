#pragma once
// The skills of the attack cycle, damage, critical-hit and miss families, as their tables and the
// run test list them.
#include <vector>

#include "game/skills/SkillID.h"

namespace skillfight {

using game::SkillID;

// The skills of the hero's attack cycle.
inline const std::vector<game::SkillID> kAttackCycleSkills = {SkillID::FuryAttack,
                                                              SkillID::CritHitsNextOpponent,
                                                              SkillID::HitCarriesToNext,
                                                              SkillID::EarlyFury,
                                                              SkillID::KillingBlowHitsNext,
                                                              SkillID::CritHitsAllOpponents,
                                                              SkillID::HitDoesSmallDamageToBehind,
                                                              SkillID::RandomHitInTheBack,
                                                              SkillID::RandomAttack,
                                                              SkillID::AttacksWithoutCritical,
                                                              SkillID::FirstAttackAfterStopHitsThreeEnemies,
                                                              SkillID::FirstAttackAlsoHitsNext,
                                                              SkillID::KillingStrikeHitsAll,
                                                              SkillID::MagicalArrowWhenReachingOpponent,
                                                              SkillID::HittingEnemyBeforeTheyAttackHeals,
                                                              SkillID::FirstAttackAfterStopHeals,
                                                              SkillID::FirstAttackAfterStopRepairs,
                                                              SkillID::EachHitCanHitNextEnemy,
                                                              SkillID::KillingAttackHitsTwo,
                                                              SkillID::Every10thHitHitsAll,
                                                              SkillID::Every4thHitHitsAll,
                                                              SkillID::AttackAfterStopAlsoHitsNext,
                                                              SkillID::RiposteAfterAttack,
                                                              SkillID::RiposteOnLowLifeEnemies,
                                                              SkillID::RiposteFirstAttack,
                                                              SkillID::ExecuteArcherAfterStopping,
                                                              SkillID::AttackHitsAllOthersInstead,
                                                              SkillID::Every5thAttackIsRiposte,
                                                              SkillID::CriticalDmgAlsoHitsAnotherEnemy,
                                                              SkillID::AttacksWitoutMissingWillDoThorns,
                                                              SkillID::EveryXAttackHitsNextInstead};

// The skills of the hero's damage.
inline const std::vector<game::SkillID> kDamageSkills = {SkillID::AttackSpeed,
                                                         SkillID::DamageToBehindTheLine,
                                                         SkillID::Undodgeable,
                                                         SkillID::Frenzy,
                                                         SkillID::BeeSting,
                                                         SkillID::FirstBlowDamage,
                                                         SkillID::Brawn,
                                                         SkillID::DealArmorAsDamage,
                                                         SkillID::FirstAttackAfterLevelLocation,
                                                         SkillID::ImprovedHitEnemyBehindLines,
                                                         SkillID::MissedAttackWillIncreaseDmgNext,
                                                         SkillID::ConsecutiveAttacksDealMoreDamage,
                                                         SkillID::ExtraDamageAfterPotion,
                                                         SkillID::HavingArmorIncreasesDamage,
                                                         SkillID::IncreaseMaxDMG2,
                                                         SkillID::IncreaseMaxDMG3,
                                                         SkillID::MinDamageEqualMaxDamage,
                                                         SkillID::DrainWhenHittingInTheBack,
                                                         SkillID::StunInTheBack,
                                                         SkillID::NoArmorIncreaseDmg,
                                                         SkillID::OwnedSkillGiveDmg,
                                                         SkillID::DamageToEnemiesInBackDoubled,
                                                         SkillID::DamageDrainsFromRandomInBack};

// The skills of critical hits.
inline const std::vector<game::SkillID> kCriticalHitSkills = {SkillID::CritChance,
                                                              SkillID::CritDamage,
                                                              SkillID::FirstBlowCrit,
                                                              SkillID::MassiveBlow,
                                                              SkillID::HealingCrits,
                                                              SkillID::EnoughIsEnough,
                                                              SkillID::CriticalHitHealsArmor,
                                                              SkillID::CriticalHitDamageDoubled,
                                                              SkillID::CriticalPotionRefill,
                                                              SkillID::CritInRowWillHeal,
                                                              SkillID::CritHitAlsoDealsArmorAsDamage,
                                                              SkillID::AttackAfterCritIsHigherCritChance,
                                                              SkillID::CriticalHitInstaKill,
                                                              SkillID::FirstAttackIsCritical,
                                                              SkillID::AlwaysCritAfterDodge,
                                                              SkillID::MagicalArrowWhenCritical,
                                                              SkillID::CriticalHitStuns,
                                                              SkillID::NextHitsAreCritical,
                                                              SkillID::HavingNoArmorRaisesCrit,
                                                              SkillID::CriticalHitHasChanceToExplodeEnemy,
                                                              SkillID::HavingNoArmorIncreasesCritDmg,
                                                              SkillID::InstaKillCritical,
                                                              SkillID::CriticalHitsStunAllEnemies,
                                                              SkillID::CriticalHitsAddArmorAsDamageTimes2,
                                                              SkillID::EveryThirdCiriticalDoesExtraDamage,
                                                              SkillID::IncreaseCritChanceOnArchers,
                                                              SkillID::CriticalHitsCanIncreaseMaxHp};

// The skills of misses and hits taken.
inline const std::vector<game::SkillID> kMissAndHitTakenSkills = {SkillID::ThornWhenMissingEnemy,
                                                                  SkillID::MissingAttackWillCritBehindLines,
                                                                  SkillID::MissesHitsNextEnemy,
                                                                  SkillID::FailingToDodgeArrowsHealAll,
                                                                  SkillID::MissEnemyRepairs,
                                                                  SkillID::MissingDoesCounterAttack,
                                                                  SkillID::IfAttackKillsItCanHitEnemyInstead,
                                                                  SkillID::EveryFourthHitTakenRepairs,
                                                                  SkillID::EveryFifthHitTakenHeals};

}  // namespace skillfight
