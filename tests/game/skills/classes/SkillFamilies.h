#pragma once
// The skills of each hook family, as their tables and the run tests list them.
#include <vector>

#include "game/balancing/SkillID.h"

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

// The skills that act when an enemy comes into sight.
inline const std::vector<game::SkillID> kSightSkills = {
    SkillID::OnsightCanStun,          SkillID::ThornsOnSight,
    SkillID::EveryThirdEnemyLosesHpOnSight, SkillID::DyingOnSight,
    SkillID::OnSightHasChanceToExplodeEnemy, SkillID::OnSightCanMarkEnemyForExplosion,
    SkillID::StunAndMarkOnSight,      SkillID::DealDamageToMeleeOnSight,
    SkillID::MeleeHitSelfOnSight};

// The skills of heals, potions and maximum HP.
inline const std::vector<game::SkillID> kHealingSkills = {
    SkillID::NonPotionHealingBetter,  SkillID::HealingWillAttack,
    SkillID::HealingThorns,           SkillID::RepairArmorWhenHeal,
    SkillID::GettingHealedDoesDamageToAll, SkillID::HealingDoesDmgToEnemyInTheBack,
    SkillID::OverHealDoesDmg,         SkillID::FullyHealedRepairsArmor,
    SkillID::PotionsHealMore,         SkillID::KeepPotionAfterDrinking,
    SkillID::PotionIncreasesArmor,    SkillID::PotionIncreasesMaxHP,
    SkillID::DrinkingPotionWillMarkEnemyForExplosion, SkillID::DrinkingPotionWillDeflect,
    SkillID::PotionDoesDamage,        SkillID::DrinkingPotionHitsAll,
    SkillID::HealingPotionsRepairs,   SkillID::StunningPotion,
    SkillID::DrinkingPotionIncreasesdmg, SkillID::DrinkingPotionMakesEnemiesVulnerable,
    SkillID::MaxHP,                   SkillID::DoubleMaxHpAndArmor,
    SkillID::MaxHpForOwnedSkills};

// The skills of level-ups and of gaining skills.
inline const std::vector<game::SkillID> kLevelUpSkills = {
    SkillID::GainAllThreeNextOne,     SkillID::PickTwoSkillsNextLevelUP,
    SkillID::NextLevelUpIsEpic,       SkillID::GuaranteedAtleastTwoRare,
    SkillID::GetOneRandomRare,        SkillID::RerollThisOne,
    SkillID::NoMoreCommonSkills,      SkillID::ReRollLevelUps,
    SkillID::RerollEachLevelOnce,     SkillID::IncreaseMaxHPAtLevelUp,
    SkillID::HealAtLevelUp,           SkillID::RepairArmorLevelUp,
    SkillID::RepairArmorLevelUpLight, SkillID::InstaKillAtLevelUp,
    SkillID::KillTwoRandomWhenLevelUp, SkillID::FullyHealAtLevelUp,
    SkillID::FullyRepairAtLevelUp,    SkillID::LevelUpIncreasesDmg,
    SkillID::LevelUpStunsEnemies,     SkillID::LevelUpWillMarkEnemy,
    SkillID::LevelUpIncreasesMaxArmor, SkillID::IncreaseMaxArmorWithEachCommonSkill,
    SkillID::IncreaseMaxHpWithEachRareSkill, SkillID::FullyHealIfGettingEpicSkill,
    SkillID::RareAndEpicLevelUpIncreasesDmg, SkillID::HavingSkillsGiveDoubleMaxHP,
    SkillID::DeflectAfterLevelUp};

}  // namespace skillfight
