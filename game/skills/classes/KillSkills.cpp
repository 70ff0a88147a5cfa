/*
 * Answers the death of an enemy with rewards for the hero and trouble for the enemies left.
 * PerformSkill receives a BattleContext holding the dead enemy and the result of the hit that
 * killed it; many skills first filter on these, by critical hit, by position behind the line or by
 * the skills on the hit, and then heal, repair, drain, stun, fire arrows or add status effects.
 * Three skills keep a count between kills in the base class, and two of those must be activated
 * first, because that is where their count is filled. The helpers hold the filters and the null
 * checks shared by several skills.
 */
#include "game/skills/classes/KillSkills.h"

#include <memory>
#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/EnemyKinds.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/battle/LoadArrow.h"
#include "game/battle/PotionManager.h"
#include "game/battle/StatusEffect.h"
#include "game/common/ExtensionMethods.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The skill is on the hit that killed: its own hits do not set it off again.
bool KilledBy(const DamageResult* result, SkillID id) {
    // No result means the cause is unknown, which counts as not caused by the skill, so the caller
    // goes on.
    if (!result) return false;
    for (SkillID s : result->GetSkillsAffected()) {
        if (s == id) return true;
    }
    return false;
}

// A true answer also proves that the result is not null; callers rely on this when they read it
// afterwards.
bool WasCritical(const DamageResult* result) {
    return result && result->WasCritical;
}

// The dead enemy still stands in the line while its death is processed.
bool DiedBehindTheLine(Being* dead) {
    return dead && dead->IsBehindTheLine();
}

// Works on its own copy of the list in sight, so dropping the melee enemies changes nothing for
// others. The result is empty when no ranged enemy is in sight.
std::vector<Enemy*> RangedInSight() {
    std::vector<Enemy*> ranged = InSight::Enemies();
    std::erase_if(ranged, [](Enemy* e) { return !e->IsRanged(); });
    return ranged;
}

void DrainFromRandomInSight(float amount, SkillID id) {
    BattleCharacter* hero = Hero();
    Enemy* target = InSight::Random();
    // No one in sight: nothing to drain (not the drain's "null enemy" error).
    if (hero && target) hero->DrainHpFromEnemy(target, amount, id);
}

// A timed effect of 0 seconds would never run out: such an effect is not given.
void GiveTimedEffect(std::shared_ptr<StatusEffect> effect) {
    // The effect is built by the caller before this check and is read here, so it must not be
    // null; with no hero or a duration below 1 it is simply dropped.
    BattleCharacter* hero = Hero();
    if (!hero || effect->Duration < 1) return;
    hero->beingStatusEffects->AddEffect(std::move(effect));
}

}  // namespace

KillingArcherFiresArrowBackwardsSkill::KillingArcherFiresArrowBackwardsSkill()
    : Skill(SkillID::KillingArcherFiresArrowBackwards) {}
void KillingArcherFiresArrowBackwardsSkill::PerformSkill(BattleContext& context) {
    // The cast gives null for any enemy that is not an Archer and for no enemy at all, so other
    // kinds of ranged enemy do not fire back.
    auto* archer = dynamic_cast<Archer*>(context.enemy);
    // An arrow fired here carries this ID and can kill another archer; without the check that
    // archer would fire as well, and one kill could run through a whole row of them.
    if (!archer || KilledBy(context.damageResult, ID)) return;
    LoadArrow load;
    load.SkillAffecting = ID;
    // These flags turn the archer's shot around: it travels to the right, passes the hero by, and
    // can hit enemies and pierce through them.
    load.IsGoingRigth = true;
    load.CanHitEnemy = true;
    load.WillBypassPlayer = true;
    load.WillPierceEnemy = true;
    archer->FireArrow(std::move(load), ArrowParticleEffect::PierceEnemy, true);
}

FearfulExecutionSkill::FearfulExecutionSkill() : Skill(SkillID::FearfulExecution) {}
std::string FearfulExecutionSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FearfulExecutionSkill::PerformSkill(BattleContext& context) {
    // The critical filter comes first, so an ordinary kill shows no blood and spreads no fear.
    if (!WasCritical(context.damageResult)) return;
    if (context.enemy) battlefx::Particle(ParticleType::BloodSplatHuge, context.enemy);
    for (Enemy* enemy : InSight::Enemies()) {
        // The skill's own icon: the fear shows what caused it. An enemy already afraid keeps its
        // first fear.
        enemy->beingStatusEffects->AddEffect(
            std::make_shared<effects::FearStatusEffect>(Value, "Skill_FearfulExecution", ID));
    }
}

KillHealSkill::KillHealSkill() : Skill(SkillID::KillHeal) {}
void KillHealSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

FastHealingKillSkill::FastHealingKillSkill() : Skill(SkillID::FastHealingKill) {}
void FastHealingKillSkill::PerformSkill(BattleContext& context) {
    // Pays only when the dead enemy never got to deal damage; a missing enemy pays nothing.
    if (context.enemy && !context.enemy->HasDealtDamage) HealHero(GetValueAsInt(), ID);
}

KillingRepairsArmorSkill::KillingRepairsArmorSkill() : Skill(SkillID::KillingRepairsArmor) {}
void KillingRepairsArmorSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

AllThornsSkill::AllThornsSkill() : Skill(SkillID::AllThorns) {}
void AllThornsSkill::PerformSkill(BattleContext&) {
    Battlefield* fight = Fight();
    if (!fight) return;
    // One thorn hit of the skill's value for every enemy in sight, each dealt through the
    // battlefield and credited to this skill.
    for (Enemy* enemy : InSight::Enemies()) fight->DealThornDamage(Value, enemy, ID);
}

KillingRefillsPotionSkill::KillingRefillsPotionSkill() : Skill(SkillID::KillingRefillsPotion) {}
void KillingRefillsPotionSkill::PerformSkill(BattleContext&) {
    // Rolls once per kill, before the potion manager is looked up, so the roll is spent even when
    // there is no manager.
    if (!SkillChecker::RollForSkill(ID)) return;
    if (PotionManager* potions = PotionManager::Instance()) potions->RefillRandomPotion({ID}, false);
}

KillingEnemyBehindHealsSkill::KillingEnemyBehindHealsSkill() : Skill(SkillID::KillingEnemyBehindHeals) {}
void KillingEnemyBehindHealsSkill::PerformSkill(BattleContext& context) {
    // Whether the enemy was behind the line is asked of the dead enemy itself, so this must run
    // while it still has its place.
    if (DiedBehindTheLine(context.enemy)) HealHero(GetValueAsInt(), ID);
}

IncreaseDmgAfterKillingEnemySkill::IncreaseDmgAfterKillingEnemySkill()
    : Skill(SkillID::IncreaseDmgAfterKillingEnemy) {}
std::string IncreaseDmgAfterKillingEnemySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void IncreaseDmgAfterKillingEnemySkill::PerformSkill(BattleContext&) {
    // How long the effect lasts comes from the effect itself; GiveTimedEffect reads that duration
    // and refuses one below 1.
    GiveTimedEffect(std::make_shared<effects::IncreaseDmgAfterKill>());
}

HealFullySoonSkill::HealFullySoonSkill() : Skill(SkillID::HealFullySoon) {
    // Lets the skill's display show the count, here the kills still to go.
    UseSkillDisplayTextCounter = true;
}
void HealFullySoonSkill::PerformSkill(BattleContext&) {
    // The count goes down before the test, so the kill that brings it to 0 is the one that heals.
    // With a value of 5 the first four kills leave 4, 3, 2 and 1, and the fifth heals fully.
    RemoveCount(1);
    if (Count != 0) return;
    if (BattleCharacter* hero = Hero()) hero->HealFully(ID);
}
void HealFullySoonSkill::OnActivateSkill() {
    // Sets up the countdown; PerformSkill only ever takes away from it.
    AddCount(GetValueAsInt());
}

RepairFullySoonSkill::RepairFullySoonSkill() : Skill(SkillID::RepairFullySoon) {
    UseSkillDisplayTextCounter = true;
}
// The same countdown as HealFullySoonSkill, but the kill that reaches 0 repairs the armor instead
// of healing HP.
void RepairFullySoonSkill::PerformSkill(BattleContext&) {
    RemoveCount(1);
    if (Count != 0) return;
    if (BattleCharacter* hero = Hero()) hero->RepairFully(ID);
}
void RepairFullySoonSkill::OnActivateSkill() {
    AddCount(GetValueAsInt());
}

// The loot's rage payout reads the count and puts it back to 0.
TrippleRageEveryFourthEnemySkill::TrippleRageEveryFourthEnemySkill()
    : Skill(SkillID::TrippleRageEveryFourthEnemy) {
    UseSkillDisplayTextCounter = true;
}
// Only counts the kill; nothing is paid out from here.
void TrippleRageEveryFourthEnemySkill::PerformSkill(BattleContext&) {
    AddCount(1);
}

CriticalKillStillsLifeFromRandomSkill::CriticalKillStillsLifeFromRandomSkill()
    : Skill(SkillID::CriticalKillStillsLifeFromRandom) {}
void CriticalKillStillsLifeFromRandomSkill::PerformSkill(BattleContext& context) {
    // The drain is as large as the damage the critical hit did, not the skill's value. Reading the
    // result needs no null check, since WasCritical has already ruled that out.
    if (WasCritical(context.damageResult)) DrainFromRandomInSight(context.damageResult->DamageTaken, ID);
}

OnDyingHasChanceToExplodeEnemySkill::OnDyingHasChanceToExplodeEnemySkill()
    : Skill(SkillID::OnDyingHasChanceToExplodeEnemy) {}
void OnDyingHasChanceToExplodeEnemySkill::PerformSkill(BattleContext& context) {
    // The dying enemy is exploded, not killed again.
    if (context.enemy && SkillChecker::RollForSkill(ID)) context.enemy->Explode(ID);
}

DoExtraDamageAndHealSkill::DoExtraDamageAndHealSkill() : Skill(SkillID::DoExtraDamageAndHeal) {}
void DoExtraDamageAndHealSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}
// The same value serves twice: once here as a lasting gain of maximum damage, and again on every
// kill as the heal.
void DoExtraDamageAndHealSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

KillingIncreasesRangedDodgeSkill::KillingIncreasesRangedDodgeSkill()
    : Skill(SkillID::KillingIncreasesRangedDodge) {}
void KillingIncreasesRangedDodgeSkill::PerformSkill(BattleContext&) {
    if (BattleCharacter* hero = Hero()) hero->AddAccumaletedRangedDodge(Value, ID, false, true);
}

EachKillStunsRangedEnemySkill::EachKillStunsRangedEnemySkill() : Skill(SkillID::EachKillStunsRangedEnemy) {}
void EachKillStunsRangedEnemySkill::PerformSkill(BattleContext&) {
    // The result is tested because there may be no ranged enemy to choose from; then no one is
    // stunned.
    if (Enemy* archer = ExtensionMethods::GetRandomFromList(RangedInSight()))
        archer->StunEnemy(GetValueAsInt(), ID, true);
}

DeflectAfterKillSkill::DeflectAfterKillSkill() : Skill(SkillID::DeflectAfterKill) {}
void DeflectAfterKillSkill::PerformSkill(BattleContext&) {
    GiveTimedEffect(std::make_shared<effects::DeflectAfterKill>());
}

TwoEnemiesInBackTakeDmgWhenKillSkill::TwoEnemiesInBackTakeDmgWhenKillSkill()
    : Skill(SkillID::TwoEnemiesInBackTakeDmgWhenKill) {}
void TwoEnemiesInBackTakeDmgWhenKillSkill::PerformSkill(BattleContext&) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    if (!registry) return;
    // Three, whatever the name says.
    for (Enemy* enemy : registry->GetEnemiesWithinDistanceFromCharacter(3)) {
        // Each enemy gets a newly built hit through its own queue, so what changes one hit does
        // not reach the others.
        enemy->QueueTakeDamage(HeroHit(DamageType::Normal, static_cast<float>(GetValueAsInt()), ID),
                               PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}));
    }
}

EnemyInBackDiesWillAttackEnemyInFrontSkill::EnemyInBackDiesWillAttackEnemyInFrontSkill()
    : Skill(SkillID::EnemyInBackDiesWillAttackEnemyInFront) {}
void EnemyInBackDiesWillAttackEnemyInFrontSkill::PerformSkill(BattleContext& context) {
    Enemy* dead = AsEnemy(context.enemy);
    const EnemyRegistry* registry = EnemyRegistry::Current();
    if (!dead || !registry) return;
    // Looks for the neighbor in front of the dead enemy, which works because that enemy still has
    // its place in the line. Its being behind the line is not tested here.
    Enemy* inFront = registry->GetEnemyInFrontOfEnemy(dead);
    if (!inFront) return;
    // The hit is the dead enemy's own attack, worked out against its neighbor, so a strong enemy
    // strikes harder than a weak one.
    Damage hit = dead->GetDamage(inFront, dead->attackData);
    hit.AddSkillsAffecting(ID);
    // The value multiplies that attack: an attack of 6 with a value of 3 lands as 18. The value is
    // cut to a whole number first, so 1.5 would count as 1.
    hit.Amount *= static_cast<float>(GetValueAsInt());
    inFront->QueueTakeDamage(hit, PlayOnTarget({ParticleType::HitAll}));
}

CritKillsIncreasesMaxHpSkill::CritKillsIncreasesMaxHpSkill() : Skill(SkillID::CritKillsIncreasesMaxHp) {}
void CritKillsIncreasesMaxHpSkill::PerformSkill(BattleContext& context) {
    // Ordinary kills stop here; only critical ones raise the maximum, and each does so by the same
    // amount.
    if (!WasCritical(context.damageResult)) return;
    if (BattleCharacter* hero = Hero()) hero->AddAccumaledtedMaxHP(GetValueAsInt(), ID);
}

StunEnemyWhenKillingEnemyInfrontOfitSkill::StunEnemyWhenKillingEnemyInfrontOfitSkill()
    : Skill(SkillID::StunEnemyWhenKillingEnemyInfrontOfit) {}
void StunEnemyWhenKillingEnemyInfrontOfitSkill::PerformSkill(BattleContext& context) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    if (!registry) return;
    // The stunned enemy is the one standing behind the dead one; when the registry finds none,
    // nothing happens.
    if (Enemy* behind = registry->GetEnemyBehindEnemy(AsEnemy(context.enemy)))
        behind->StunEnemy(GetValueAsInt(), ID, true);
}

KillingEnemyDealsThornDamageToOneEnemySkill::KillingEnemyDealsThornDamageToOneEnemySkill()
    : Skill(SkillID::KillingEnemyDealsThornDamageToOneEnemy) {}
void KillingEnemyDealsThornDamageToOneEnemySkill::PerformSkill(BattleContext&) {
    if (Battlefield* fight = Fight()) fight->DealThornDamage(Value, InSight::Random(), ID);
}

EachKillStunsAllRangedEnemySkill::EachKillStunsAllRangedEnemySkill()
    : Skill(SkillID::EachKillStunsAllRangedEnemy) {}
void EachKillStunsAllRangedEnemySkill::PerformSkill(BattleContext&) {
    // Every ranged enemy in sight is stunned, with the sound for each, where
    // EachKillStunsRangedEnemySkill picks a single one.
    for (Enemy* archer : RangedInSight()) archer->StunEnemy(GetValueAsInt(), ID, true);
}

KillingEnemyInBackFiresArrowsSkill::KillingEnemyInBackFiresArrowsSkill()
    : Skill(SkillID::KillingEnemyInBackFiresArrows) {}
void KillingEnemyInBackFiresArrowsSkill::PerformSkill(BattleContext& context) {
    // Tested before anything else, so kills in front of the hero fire no arrows.
    if (!DiedBehindTheLine(context.enemy)) return;
    ArrowHandler* arrows = ArrowHandler::Instance();
    if (!arrows) return;
    // The chance is the number of arrows.
    const int count = static_cast<int>(Chance);
    // A single burst whose arrows deal from 2 up to the skill's value. A Chance of 3 gives 3
    // arrows, and a fraction such as 3.9 is cut to 3 as well.
    arrows->FireHelpingArrowOverTime(ID, 2, GetValueAsInt(), {ArrowBurst{count, 0.1f}});
}

EachKillInBackDrainsSkill::EachKillInBackDrainsSkill() : Skill(SkillID::EachKillInBackDrains) {}
void EachKillInBackDrainsSkill::PerformSkill(BattleContext& context) {
    // Both tests must pass. The second keeps a drain that kills an enemy behind the line from
    // starting the next drain, which could otherwise go on from enemy to enemy.
    if (DiedBehindTheLine(context.enemy) && !KilledBy(context.damageResult, ID)) DrainFromRandomInSight(Value, ID);
}

EachKillDrainsFromRandomSkill::EachKillDrainsFromRandomSkill() : Skill(SkillID::EachKillDrainsFromRandom) {}
void EachKillDrainsFromRandomSkill::PerformSkill(BattleContext&) {
    // Works for a kill on either side of the hero; the helper does nothing when no enemy is left
    // in sight.
    DrainFromRandomInSight(Value, ID);
}

}  // namespace game
