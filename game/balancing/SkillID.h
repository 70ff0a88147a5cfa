#pragma once
// The skills of the catalogue, numbered 0 to 303 without gaps. The names are table keys,
// translation keys ("Skills.Name." + name), icon names ("Skill_" + name) and save data: never
// rename or renumber one.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_SKILL_ID_LIST(X) \
    X(None, 0) X(Muscle) X(CritChance) X(CritDamage) X(Dodge) X(AttackSpeed) X(MaxHP) \
    X(HealAtLevelUp) X(KillingArcherFiresArrowBackwards) X(DamageToBehindTheLine) X(CounterAttack) \
    X(Undodgeable) X(FearfulExecution) X(FuryAttack) X(FirstBlowCrit) X(MassiveBlow) \
    X(BlockedRanged) X(KillHeal) X(MeleeThorns) X(RangedThorns) X(ShootingThorns) \
    X(NotFightingReturnsArrow) X(DodgeReturnsArrow) X(BlindArchers) X(Frenzy) X(RangedDodge) \
    X(MeleeDodge) X(HealingCrits) X(CritHitsNextOpponent) X(HealingWillAttack) X(HealingArrow) \
    X(HitCarriesToNext) X(DodgeSeveralTimesWillHeal) X(DodgeWillHitEnemyBehind) \
    X(IncreasedSpeedWillIncreaseDamage) X(EnoughIsEnough) X(IronChest) X(BeeSting) \
    X(FastHealingKill) X(EarlyFury) X(LongRun) X(FirstBlowDamage) X(DodgeFirstAttack) \
    X(IncreaseMaxHPAtLevelUp) X(RefillPotionAtCamp) X(RangedAttackThorns) X(DodgeHeal) \
    X(ExtraAngelOfDeath) X(Brawn) X(PotionDoesDamage) X(CriticalHitHealsArmor) \
    X(CriticalHitDamageDoubled) X(RepairArmorLevelUpLight) X(RepairArmorLevelUp) \
    X(TrippleAllRewardsAtCamp) X(InstaKillAtLevelUp) X(HealHPWhenArmorDepletes) \
    X(InstantlyLevelUpWhenReachingCamp) X(GetOneRandomRare) X(ThornWhenLosingArmor) \
    X(ThornWhenMissingEnemy) X(RepairArmorWhenHeal) X(KillingRepairsArmor) \
    X(FullyHealedRepairsArmor) X(PotionsHealMore) X(KillingBlowHitsNext) X(NonPotionHealingBetter) \
    X(CritHitsAllOpponents) X(HighDodgeWhenLowHP) X(RepairNow) X(HealNow) X(NextLevelUpIsEpic) \
    X(ArchersMissFirstArrow) X(ArchersScaredOnSight) X(DodgingPotionRefill) \
    X(CriticalPotionRefill) X(HitDoesSmallDamageToBehind) X(RandomHitInTheBack) \
    X(CommonSkillAtCamp) X(HavingOneHpRepairs) X(HealingArmorAtCamp) X(DeflectAfterLevelUp) \
    X(FullArmorDodge) X(SpikedArmor) X(AllThorns) X(RandomAttack) X(DyingOnSight) \
    X(DodgingHitsAll) X(KillingRefillsPotion) X(DodgeTwiceInRowWillHealFully) \
    X(AttacksWithoutCritical) X(CritInRowWillHeal) X(CritHitAlsoDealsArmorAsDamage) \
    X(ThornsOnSight) X(ReflectSmallDamage) X(HealWhenRunning) X(DealArmorAsDamage) \
    X(FirstAttackAfterLevelLocation) X(KillingEnemyBehindHeals) X(ArrowsPierceEnemy) \
    X(WeakenAllEnemies) X(RangedEnemiesInFrontNotFire) X(GuaranteedAtleastTwoRare) \
    X(AttackAfterCritIsHigherCritChance) X(DoubleMaxHpAndArmor) X(ReflectFirstMeleeAttack) \
    X(EveryThirdAttackHitsBehind) X(CriticalHitInstaKill) X(RerollThisOne) \
    X(AllRangedDamageIsReflected) X(DodgeNextAttacks) X(RefillAllPotionsNow) X(ArmorResistsRanged) \
    X(BetterFountains) X(HealingPotionsRepairs) X(RangedEnemiesHitsAllyOnSight) \
    X(MissingAttackWillCritBehindLines) X(HealHpAndArmorNow) X(FirstAttackIsCritical) \
    X(AutomaticallyDrinkWhenReachingZero) X(DealDamageToMeleeOnSight) X(ArmorCanDeflectRanged) \
    X(ImprovedHitEnemyBehindLines) X(MissedAttackWillIncreaseDmgNext) X(NoMoreCommonSkills) \
    X(GainAllThreeNextOne) X(FirstAttackAfterStopHitsThreeEnemies) X(FirstAttackAlsoHitsNext) \
    X(RepairArmorWhenRunning) X(EnemyCanNeverDamageBothHpAndArmor) X(IncreaseDmgAfterKillingEnemy) \
    X(MissesHitsNextEnemy) X(ArmorReducesDamage) X(ReturnArrowHittingAll) \
    X(ConsecutiveAttacksDealMoreDamage) X(ArmorCanDeflectMelee) X(HittingArcherWillHaveThemFire) \
    X(HittingArcherWillHaveThemFireAll) X(AlwaysCritAfterDodge) X(KeepPotionAfterDrinking) \
    X(AngelOfDeathChance) X(DealDmgNow) X(FailingToDodgeArrowsHealAll) X(UpgradePotionsAtCamp) \
    X(RaiseMaxDmgAtCamp) X(GoldDropHeals) X(KillingStrikeHitsAll) X(GoldDropHurts) \
    X(AddPotionSlot) X(DrinkingPotionHitsAll) X(StunningPotion) X(HealFullySoon) \
    X(RepairFullySoon) X(OnsightCanStun) X(ExtraDamageAfterPotion) X(StoppingHeals) \
    X(StoppingRepairs) X(HavingArmorIncreasesDodge) X(EveryThirdEnemyLosesHpOnSight) \
    X(DealDamageToAllEnemiesInSightNow) X(HavingArmorIncreasesDamage) X(MagicalArrorWhenDodge) \
    X(MagicalArrowWhenCritical) X(MagicalArrowWhenReachingOpponent) X(DodgeStuns) \
    X(CriticalHitStuns) X(NextHitsAreCritical) X(CriticalKillsAlwaysGiveRageBonus) \
    X(ChanceToReflectRanged) X(DrainHPEveryXSecond) X(HealFountainsGiveRage) X(RageFountainsHeal) \
    X(SmithLocationsHeal) X(TrippleRageEveryFourthEnemy) X(HavingSkillsGiveDoubleMaxHP) \
    X(PickTwoSkillsNextLevelUP) X(FullyHealIfGettingEpicSkill) X(KillTwoRandomWhenLevelUp) \
    X(IncreaseMaxDMG2) X(IncreaseMaxDMG3) X(SkillLocationFullyHealAndRepair) X(FullyHealAtLevelUp) \
    X(FullyRepairAtLevelUp) X(ArchersFirstArrowHitsSelf) X(MinDamageEqualMaxDamage) \
    X(CriticalKillStillsLifeFromRandom) X(DodgeDrainsLife) X(RepairAllArmorAtCamp) \
    X(GettingHealedDoesDamageToAll) X(HealingDoesDmgToEnemyInTheBack) X(HavingNoArmorRaisesCrit) \
    X(HavingNoArmorRaisesDodge) X(HittingEnemyBeforeTheyAttackHeals) X(FirstAttackAfterStopHeals) \
    X(FirstAttackAfterStopRepairs) X(CriticalHitHasChanceToExplodeEnemy) \
    X(OnSightHasChanceToExplodeEnemy) X(OnDyingHasChanceToExplodeEnemy) X(StunAllMeleeNow) \
    X(StunAllRangeNow) X(DrinkingPotionIncreasesdmg) X(LevelUpIncreasesDmg) \
    X(RareAndEpicLevelUpIncreasesDmg) X(MissEnemyRepairs) X(DodgingRangedRepairs) X(GetGold) \
    X(EachHitCanHitNextEnemy) X(SmithRepairsMore) X(DrainWhenHittingInTheBack) X(StunInTheBack) \
    X(FirstMeleeAttackHitsWrong) X(EverySixthMeleeAttackHitsEnemy) X(DoExtraDamageAndHeal) \
    X(NoArmorIncreaseDmg) X(IncreaseGoldDrop) X(GainingArmorDealsDmg) X(ArchersTakeDmg) \
    X(HavingNoArmorIncreasesCritDmg) X(PotionIncreasesArmor) X(FountainsIncreasesMaxHP) \
    X(PotionIncreasesMaxHP) X(InstaKillCritical) X(KillingAttackHitsTwo) X(ReduceEnemyMelee) \
    X(ReduceEnemyRanged) X(KillingIncreasesRangedDodge) X(OnSightCanMarkEnemyForExplosion) \
    X(DrinkingPotionWillMarkEnemyForExplosion) X(OwnedSkillGiveDmg) X(Every10thEnemyWillInstaDie) \
    X(Every10thHitHitsAll) X(Every4thHitHitsAll) X(ArchersFirstArrowFiredBackwards) \
    X(DoubleBaseRangedDodge) X(FireArrowHeals) X(DamageToEnemiesInBackDoubled) \
    X(RefillAndUpgradeAllPotionsNow) X(LevelUpStunsEnemies) X(EachKillStunsRangedEnemy) \
    X(ReachingFountainWithFullArmorHealsFully) X(DeflectEveryXAttack) X(DeflectAfterKill) \
    X(TwoEnemiesInBackTakeDmgWhenKill) X(MissingDoesCounterAttack) X(OverHealDoesDmg) \
    X(DrinkingPotionWillDeflect) X(EnemyInBackDiesWillAttackEnemyInFront) X(FireMagicArrowsNow) \
    X(EveryxDodgeIncreasesDmg) X(CritKillsIncreasesMaxHp) X(DrainHpNow) \
    X(EachStopIncreasesDodgeAndCrit) X(CriticalHitsStunAllEnemies) \
    X(StunEnemyWhenKillingEnemyInfrontOfit) X(KillingEnemyDealsThornDamageToOneEnemy) \
    X(IfAttackKillsItCanHitEnemyInstead) X(LootChestsWillHealAndGiveRage) X(FountainsAlsoGiveGold) \
    X(BurstOfArrows) X(EachKillStunsAllRangedEnemy) X(MarkSeveralForExplode) \
    X(EveryFourthHitTakenRepairs) X(TurnNextFountainIntoaCamp) X(KillingEnemyInBackFiresArrows) \
    X(ReRollLevelUps) X(EveryFifthHitTakenHeals) X(GiveDmgIfArmorAtCamp) \
    X(MoreThanHalfArmorAtCampGiveDmg) X(CriticalHitsAddArmorAsDamageTimes2) \
    X(ExplodeOneRandomEnemyNow) X(EveryThirdCiriticalDoesExtraDamage) X(MaxHpForOwnedSkills) \
    X(EachKillInBackDrains) X(EachKillDrainsFromRandom) X(DrinkingPotionMakesEnemiesVulnerable) \
    X(DamageDrainsFromRandomInBack) X(Mark2EnemiesForExplosionNow) X(AttackAfterStopAlsoHitsNext) \
    X(RangedDodgeDoesCounterAttack) X(HealMoreWhenRunning) X(IncreaseMaxHpWithEachRareSkill) \
    X(IncreaseMaxArmorWithEachCommonSkill) X(RiposteAfterAttack) X(RiposteOnLowLifeEnemies) \
    X(RiposteFirstAttack) X(RerollEachLevelOnce) X(ExecuteArcherAfterStopping) \
    X(AttackHitsAllOthersInstead) X(Every5thAttackIsRiposte) X(CriticalDmgAlsoHitsAnotherEnemy) \
    X(IncreaseCritChanceOnArchers) X(ArrowFiredHeals) X(DodgeCanExplodeEnemy) \
    X(CriticalHitsCanIncreaseMaxHp) X(FountainsRepair) X(EnemiesFifthAttackWillHealAndRepair) \
    X(AttacksWitoutMissingWillDoThorns) X(HealingThorns) X(LevelUpWillMarkEnemy) \
    X(LevelUpIncreasesMaxArmor) X(StunAndMarkOnSight) X(MeleeHitSelfOnSight) \
    X(EveryXAttackHitsNextInstead) X(DodgeIntoDodge)
// clang-format on
ASHROAD_ENUM(SkillID, int, ASHROAD_SKILL_ID_LIST)
#undef ASHROAD_SKILL_ID_LIST

#define ASHROAD_SKILL_RARITY_LIST(X) X(Common, 0) X(Rare, 1) X(Epic, 2)
ASHROAD_ENUM(SkillRarity, int, ASHROAD_SKILL_RARITY_LIST)
#undef ASHROAD_SKILL_RARITY_LIST

// What must be open on the account before a skill may be offered. The names are "skillsdata"
// cells.
#define ASHROAD_SKILL_REQUIRMENT_LIST(X) \
    X(None, 0) X(PotionSlot, 1) X(AngelOfDeath, 2) X(Armor, 3) X(SkillLocation, 4) X(Anvil, 5)
ASHROAD_ENUM(SkillRequirment, int, ASHROAD_SKILL_REQUIRMENT_LIST)
#undef ASHROAD_SKILL_REQUIRMENT_LIST

}  // namespace game
