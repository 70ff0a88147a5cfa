/*
 * Turns moments of the hero's attack into extra effects: hits on enemies other than the opponent,
 * heals, repairs, ripostes and instant deaths. A PerformSkill that reads the context checks the
 * pointers it dereferences first and returns quietly when one is null, so a call at the wrong
 * moment does nothing. Extra hits start either as a new hit from HeroHit or as a copy of the
 * attack from Damage::CopyOf, and mostly go out through the current Battlefield. The counting
 * skills keep their progress in the Count of the Skill base and share EveryNth; the skills tied to
 * a stop share NoAttackSinceTheLastStop, which is true only while the attack under way has not
 * been counted yet.
 */
#include "game/skills/classes/AttackSkills.h"

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/common/RandomHelper.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The hero has made no attack since he last stopped (or since the run began).
bool NoAttackSinceTheLastStop() {
    // Without a hero the answer is false, so the skills tied to a stop do nothing. The counter
    // must still be 0 when they ask: if the attack under way were counted before them, the first
    // one would already read 1 and none of them would act.
    const BattleCharacter* hero = Hero();
    return hero && hero->numberOfAttacksSinceHalting == 0;
}

// Counts one event; at `every` events the action runs and the count starts again.
template <class Action>
void EveryNth(Skill& skill, int every, Action action) {
    // The event is counted before the test: with `every` at 5, the counts 1 to 4 return and the
    // fifth call acts. The reset comes after the action, so the action still sees the full count,
    // and it happens even when the action finds nothing to do, for example without a battlefield.
    skill.AddCount(1);
    if (skill.Count < every) return;
    action();
    skill.ResetCount();
}

// The attack becomes the special attack of the skill; its id stays listed on the attack.
void MakeSpecialAttack(BattleContext& context, AttackType type, const Skill& skill) {
    // The id is appended rather than assigned, so skills already listed on the attack keep their
    // place.
    if (!context.attackData) return;
    context.attackData->SetAttackType(type, skill.Value);
    context.attackData->skillIdsInUse.push_back(skill.ID);
}

// The hit is dropped when there is no battlefield, so callers need no check of their own.
void ToEnemyBehindTheOpponent(const Damage& hit) {
    if (Battlefield* fight = Fight()) fight->DealDamageToEnemyBehindEnemyWeAreFighting(hit);
}

// The battlefield picks the target at random, while ToEnemyBehindTheOpponent has a fixed one. This
// one also passes a particle to play on the target.
void ToRandomEnemyBehindTheLine(const Damage& hit) {
    if (Battlefield* fight = Fight())
        fight->DealDamageToRandomEnemyInTheBack(hit, 1,
                                                PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}));
}

// A new undodgeable hit of the attack's damage type and its amount after the hit, to the enemy
// behind the opponent.
void CarryToEnemyBehindTheOpponent(const Damage& attack, SkillID id) {
    // Only the type and the amount are handed over. Critical flag and skill credits of the attack
    // are not read, which is the difference from the skills that use Damage::CopyOf.
    Damage hit = HeroHit(attack.DamageType, attack.Amount, id);
    hit.IsUndodgeAble = true;
    ToEnemyBehindTheOpponent(hit);
}

// The copy a critical result sends on: not critical, undodgeable and credited to the skill alone.
Damage PlainCopyOfCritical(const Damage& attack, SkillID id) {
    // The amount stays as the copy has it; clearing the flag only makes later tests of IsCritical
    // treat the copy as an ordinary hit. Assigning the list replaces the earlier credits, where
    // AddSkillsAffecting would keep them.
    Damage copy = Damage::CopyOf(attack);
    copy.IsCritical = false;
    copy.IsUndodgeAble = true;
    copy.GetSkillsAffecting() = {id};
    return copy;
}

// Asks the result of the hit, not the IsCritical flag of the damage. Since it also requires the
// damage, callers may dereference context.damage right after a true answer.
bool ResultWasCritical(const BattleContext& context) {
    return context.damage && context.damageResult && context.damageResult->WasCritical;
}

// The attack's target lies dead after its hit.
bool TargetIsDead(const BattleContext& context) {
    // A true answer also guarantees a damage, which the killing-blow skills dereference without a
    // check of their own.
    return context.enemy && context.damage && context.enemy->IsDeadOrDying();
}

// Every `every` landed attacks, each enemy in sight but the opponent takes a new Normal hit of the
// landed hit's whole amount.
void EveryNthLandedHitsAll(Skill& skill, int every, BattleContext& context) {
    // A call without damage is not counted. The amount is cut to a whole number, so a landed hit
    // of 12.9 sends 12 to the others; the opponent is left out because it has already taken the
    // hit itself.
    if (!context.damage) return;
    EveryNth(skill, every, [&] {
        if (Battlefield* fight = Fight()) {
            fight->DealDamageToAllEnemiesInSightButNotFirst(engine::mathf::TruncToInt(context.damage->Amount),
                                                            {skill.ID}, PlayOnTarget({ParticleType::HitAll}));
        }
    });
}

}  // namespace

FuryAttackSkill::FuryAttackSkill() : Skill(SkillID::FuryAttack) {
    // Each skill here that counts through EveryNth sets this flag, so a new one built on it should
    // do the same.
    UseSkillDisplayTextCounter = true;
}
std::string FuryAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void FuryAttackSkill::PerformSkill(BattleContext& context) {
    // With 4 attacks counted before, this one brings the count to 5, takes the FuryAttack type
    // with Value and leaves the count ready for the next five.
    EveryNth(*this, 5, [&] { MakeSpecialAttack(context, AttackType::FuryAttack, *this); });
}

CritHitsNextOpponentSkill::CritHitsNextOpponentSkill() : Skill(SkillID::CritHitsNextOpponent) {}
void CritHitsNextOpponentSkill::PerformSkill(BattleContext& context) {
    if (!ResultWasCritical(context)) return;
    ToEnemyBehindTheOpponent(PlainCopyOfCritical(*context.damage, ID));
}

HitCarriesToNextSkill::HitCarriesToNextSkill() : Skill(SkillID::HitCarriesToNext) {}
void HitCarriesToNextSkill::PerformSkill(BattleContext& context) {
    // The roll stands last in the condition, so no chance is drawn when there is no damage to
    // carry on.
    if (!context.damage || !RandomHelper::Roll(Chance)) return;
    CarryToEnemyBehindTheOpponent(*context.damage, ID);
}

EarlyFurySkill::EarlyFurySkill() : Skill(SkillID::EarlyFury) {}
std::string EarlyFurySkill::GetValueForDescription() const {
    return PercentOfValue();
}

KillingBlowHitsNextSkill::KillingBlowHitsNextSkill() : Skill(SkillID::KillingBlowHitsNext) {}
void KillingBlowHitsNextSkill::PerformSkill(BattleContext& context) {
    if (!TargetIsDead(context)) return;
    // Credited before the copy is made, so the id is on the blow itself and there to be copied.
    // The critical flag is left alone, unlike in PlainCopyOfCritical.
    context.damage->AddSkillsAffecting(ID);
    Damage copy = Damage::CopyOf(*context.damage);
    copy.IsUndodgeAble = true;
    ToEnemyBehindTheOpponent(copy);
}

CritHitsAllOppnentsSkill::CritHitsAllOppnentsSkill() : Skill(SkillID::CritHitsAllOpponents) {}
void CritHitsAllOppnentsSkill::PerformSkill(BattleContext& context) {
    if (!ResultWasCritical(context)) return;
    if (Battlefield* fight = Fight()) {
        fight->DealDamageToAllEnemiesInSightButNotFirst(PlainCopyOfCritical(*context.damage, ID),
                                                        PlayOnTarget({ParticleType::BloodSplatSmall}));
    }
}

HitDoesSmallDamageToBehindSkill::HitDoesSmallDamageToBehindSkill()
    : Skill(SkillID::HitDoesSmallDamageToBehind) {}
// Reads nothing from the context and rolls no chance: each call sends one hit of Value as a whole
// number, however strong the attack was.
void HitDoesSmallDamageToBehindSkill::PerformSkill(BattleContext&) {
    Damage hit = HeroHit(DamageType::Normal, static_cast<float>(GetValueAsInt()), ID);
    hit.IsUndodgeAble = true;
    ToRandomEnemyBehindTheLine(hit);
}

RandomHitInTheBackSkill::RandomHitInTheBackSkill() : Skill(SkillID::RandomHitInTheBack) {}
void RandomHitInTheBackSkill::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    // Sends the full amount as Normal damage whatever the type of the attack, and does not mark
    // the hit undodgeable as HitDoesSmallDamageToBehindSkill does.
    ToRandomEnemyBehindTheLine(HeroHit(DamageType::Normal, context.damage->Amount, ID));
}

RandomAttackSkill::RandomAttackSkill() : Skill(SkillID::RandomAttack) {}

AttacksWithoutCriticalSkill::AttacksWithoutCriticalSkill() : Skill(SkillID::AttacksWithoutCritical) {
    UseSkillDisplayTextCounter = true;
}
// Value multiplies the damage in PerformSkill, so it is a factor, and the text shows it as a
// percentage.
std::string AttacksWithoutCriticalSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void AttacksWithoutCriticalSkill::PerformSkill(BattleContext& context) {
    Damage* damage = context.damage;
    if (!damage) return;
    // A critical hit breaks the row: after five plain attacks, a critical one sets the count back
    // and six more plain ones are needed.
    if (damage->IsCritical) {
        ResetCount();
        return;
    }
    EveryNth(*this, 6, [&] {
        // Changes the hit under way instead of adding another, so this has to run before the enemy
        // takes the damage. An amount of 15 with a Value of 1.5 gives 22.5 and lands as 22.
        damage->Amount = static_cast<float>(WholePart(static_cast<double>(damage->Amount) * Value));
        damage->IsUndodgeAble = true;
        damage->AddSkillsAffecting(ID);
        battlefx::Particle(ParticleType::BloodSplatHuge, context.enemy);
    });
}

FirstAttackAfterStopHitsThreeEnemiesSkill::FirstAttackAfterStopHitsThreeEnemiesSkill()
    : Skill(SkillID::FirstAttackAfterStopHitsThreeEnemies) {}
void FirstAttackAfterStopHitsThreeEnemiesSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !NoAttackSinceTheLastStop()) return;
    if (Battlefield* fight = Fight()) {
        fight->DealDamageToEnemiesNotInFront(HeroHit(context.damage->DamageType, context.damage->Amount, ID),
                                             3, PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}));
    }
}

FirstAttackAlsoHitsNextSkill::FirstAttackAlsoHitsNextSkill() : Skill(SkillID::FirstAttackAlsoHitsNext) {}
void FirstAttackAlsoHitsNextSkill::PerformSkill(BattleContext& context) {
    // First is judged per enemy, not per stop, so a new opponent gives the skill another go. The
    // enemy's counter must still be 0 here and may be raised only afterwards.
    if (!context.damage || !context.enemy || context.enemy->NumberOfTimesAttackedByMe != 0) return;
    Damage copy = Damage::CopyOf(*context.damage);
    // The id goes on the copy alone; the attack itself is not credited, in contrast to
    // KillingBlowHitsNextSkill.
    copy.AddSkillsAffecting(ID);
    copy.IsUndodgeAble = true;
    ToEnemyBehindTheOpponent(copy);
}

KillingStrikeHitsAllSkill::KillingStrikeHitsAllSkill() : Skill(SkillID::KillingStrikeHitsAll) {}
std::string KillingStrikeHitsAllSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void KillingStrikeHitsAllSkill::PerformSkill(BattleContext& context) {
    if (!TargetIsDead(context)) return;
    if (Battlefield* fight = Fight()) {
        // A weak blow still sends at least 1: an amount of 3 with a Value of 0.25 gives 0.75 and
        // becomes 1. Larger products keep their fraction, so 15 at 0.5 sends 7.5.
        const float amount = std::max(1.0f, context.damage->Amount * Value);
        fight->DealDamageToAllEnemiesInSightButNotFirst(HeroHit(DamageType::Normal, amount, ID),
                                                        PlayOnTarget({ParticleType::HitAll}));
    }
}

MagicalArrowWhenReachingOpponentSkill::MagicalArrowWhenReachingOpponentSkill()
    : Skill(SkillID::MagicalArrowWhenReachingOpponent) {}
void MagicalArrowWhenReachingOpponentSkill::PerformSkill(BattleContext&) {
    // No condition is tested here: the caller decides when the opponent has been reached, and each
    // call fires.
    FireHelpingArrow(ID, 2, GetValueAsInt());
}

HittingEnemyBeforeTheyAttackHealsSkill::HittingEnemyBeforeTheyAttackHealsSkill()
    : Skill(SkillID::HittingEnemyBeforeTheyAttackHeals) {}
void HittingEnemyBeforeTheyAttackHealsSkill::PerformSkill(BattleContext& context) {
    // HasAttacked belongs to the enemy, so every hit can heal until that enemy makes its first
    // attack.
    if (!context.enemy || context.enemy->HasAttacked) return;
    HealHero(GetValueAsInt(), ID);
}

FirstAttackAfterStopHealsSkill::FirstAttackAfterStopHealsSkill()
    : Skill(SkillID::FirstAttackAfterStopHeals) {}
void FirstAttackAfterStopHealsSkill::PerformSkill(BattleContext& context) {
    if (!context.damageResult || !NoAttackSinceTheLastStop()) return;
    // Measured by the damage the enemy took according to the result, not by the amount of the
    // attack, and cut to a whole number: 7.8 heals 7.
    HealHero(engine::mathf::TruncToInt(context.damageResult->DamageTaken), ID);
}

FirstAttackAfterStopRepairsSkill::FirstAttackAfterStopRepairsSkill()
    : Skill(SkillID::FirstAttackAfterStopRepairs) {}
void FirstAttackAfterStopRepairsSkill::PerformSkill(BattleContext& context) {
    if (!context.damageResult || !NoAttackSinceTheLastStop()) return;
    // Same measure as the healing skill above. Neither changes the attack counter, so both can act
    // on the same attack.
    RepairHero(engine::mathf::TruncToInt(context.damageResult->DamageTaken), ID);
}

EachHitCanHitNextEnemySkill::EachHitCanHitNextEnemySkill() : Skill(SkillID::EachHitCanHitNextEnemy) {}
void EachHitCanHitNextEnemySkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !RandomHelper::Roll(Chance)) return;
    // Same steps as HitCarriesToNextSkill under an id and a Chance of its own, so the two roll
    // independently.
    CarryToEnemyBehindTheOpponent(*context.damage, ID);
}

KillingAttackHitsTwoSkill::KillingAttackHitsTwoSkill() : Skill(SkillID::KillingAttackHitsTwo) {}
void KillingAttackHitsTwoSkill::PerformSkill(BattleContext& context) {
    // A hit this skill sent itself never sends two more.
    if (!TargetIsDead(context) || context.damage->IsAffectedBy(ID)) return;
    std::vector<Enemy*> next = InSight::EnemiesNotFighting();
    // Keeps the first two entries of the list; with one enemy or none left, the loop simply hits
    // fewer.
    if (next.size() > 2) next.resize(2);
    // The id given here is what the IsAffectedBy test above looks for. If one of these hits kills
    // in turn, that test ends the chain.
    const Damage hit = HeroHit(DamageType::Normal, context.damage->Amount, ID);
    for (Enemy* enemy : next)
        enemy->QueueTakeDamage(hit, PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}));
}

Every10thHitHitsAllSkill::Every10thHitHitsAllSkill() : Skill(SkillID::Every10thHitHitsAll) {
    UseSkillDisplayTextCounter = true;
}
void Every10thHitHitsAllSkill::PerformSkill(BattleContext& context) {
    EveryNthLandedHitsAll(*this, 10, context);
}

Every4thHitHitsAllSkill::Every4thHitHitsAllSkill() : Skill(SkillID::Every4thHitHitsAll) {
    UseSkillDisplayTextCounter = true;
}
void Every4thHitHitsAllSkill::PerformSkill(BattleContext& context) {
    // Count belongs to the skill object, so this one and the tenth-hit skill run side by side:
    // counting the same hits from zero, both act on the 20th.
    EveryNthLandedHitsAll(*this, 4, context);
}

AttackAfterStopAlsoHitsNextSkill::AttackAfterStopAlsoHitsNextSkill()
    : Skill(SkillID::AttackAfterStopAlsoHitsNext) {}
void AttackAfterStopAlsoHitsNextSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !NoAttackSinceTheLastStop()) return;
    CarryToEnemyBehindTheOpponent(*context.damage, ID);
}

RiposteAfterAttackSkill::RiposteAfterAttackSkill() : Skill(SkillID::RiposteAfterAttack) {}
std::string RiposteAfterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RiposteAfterAttackSkill::PerformSkill(BattleContext&) {
    // The context is not read, so the roll is made on each call, even if the attack did not land.
    if (RandomHelper::Roll(Chance)) ArmCounterAttack(ID, Value);
}

RiposteOnLowLifeEnemiesSkill::RiposteOnLowLifeEnemiesSkill() : Skill(SkillID::RiposteOnLowLifeEnemies) {}
std::string RiposteOnLowLifeEnemiesSkill::GetValueForDescription() const {
    return PercentOfValue();
}

RiposteFirstAttackSkill::RiposteFirstAttackSkill() : Skill(SkillID::RiposteFirstAttack) {}
std::string RiposteFirstAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}

ExecuteArcherAfterStoppingSkill::ExecuteArcherAfterStoppingSkill()
    : Skill(SkillID::ExecuteArcherAfterStopping) {}
void ExecuteArcherAfterStoppingSkill::PerformSkill(BattleContext& context) {
    // IsRanged is asked of an Enemy, so the target is converted first and a null result ends the
    // skill.
    Enemy* archer = AsEnemy(context.enemy);
    if (!archer || !archer->IsRanged() || !NoAttackSinceTheLastStop()) return;
    archer->InstaDie(ID, true, false);
}

AttackHitsAllOthersInsteadSkill::AttackHitsAllOthersInsteadSkill()
    : Skill(SkillID::AttackHitsAllOthersInstead) {}
void AttackHitsAllOthersInsteadSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !RandomHelper::Roll(Chance)) return;
    // The attack is credited and then forced to miss, so the opponent is spared while the others
    // take the copy. The credit comes first so that the copy can take it over.
    context.damage->AddSkillsAffecting(ID);
    context.damage->ForceMissAttack = true;
    // The copy does not carry the forced miss.
    if (Battlefield* fight = Fight()) {
        fight->DealDamageToAllEnemiesInSightButNotFirst(
            Damage::CopyOf(*context.damage), PlayOnTarget({ParticleType::SoftPunchMediumHitBehind}));
    }
}

Every5thAttackIsRiposteSkill::Every5thAttackIsRiposteSkill() : Skill(SkillID::Every5thAttackIsRiposte) {
    UseSkillDisplayTextCounter = true;
}
std::string Every5thAttackIsRiposteSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void Every5thAttackIsRiposteSkill::PerformSkill(BattleContext& context) {
    // Differs from FuryAttackSkill only in the attack type. Each keeps its own Count, and both ids
    // can end up listed on one attack.
    EveryNth(*this, 5, [&] { MakeSpecialAttack(context, AttackType::StabAttack, *this); });
}

CriticalDmgAlsoHitsAnotherEnemySkill::CriticalDmgAlsoHitsAnotherEnemySkill()
    : Skill(SkillID::CriticalDmgAlsoHitsAnotherEnemy) {}
std::string CriticalDmgAlsoHitsAnotherEnemySkill::GetValueForDescription() const {
    return PercentOfValue();
}
void CriticalDmgAlsoHitsAnotherEnemySkill::PerformSkill(BattleContext& context) {
    // A dodge cleared the flag: only a hit still critical after being taken goes on.
    if (!context.damage || !context.damage->IsCritical) return;
    // The product has a floor of 1: an amount of 40 at 0.3 sends 12, while 2 at 0.3 gives 0.6 and
    // sends 1. It goes out as a new Normal hit, not as a copy of the critical one.
    ToRandomEnemyBehindTheLine(
        HeroHit(DamageType::Normal, std::max(1.0f, context.damage->Amount * Value), ID));
}

AttacksWitoutMissingWillDoThornsSkill::AttacksWitoutMissingWillDoThornsSkill()
    : Skill(SkillID::AttacksWitoutMissingWillDoThorns) {
    UseSkillDisplayTextCounter = true;
}
void AttacksWitoutMissingWillDoThornsSkill::PerformSkill(BattleContext& context) {
    // A miss has already set the count back (the hero's stat Miss).
    if (!context.damageResult || context.damageResult->WasDodged) return;
    // The thorn target is drawn when the fourth attack lands, so it need not be the enemy just
    // hit.
    EveryNth(*this, 4, [&] {
        if (Battlefield* fight = Fight())
            fight->DealThornDamage(static_cast<float>(GetValueAsInt()), InSight::Random(), ID);
    });
}

EveryXAttackHitsNextInsteadSkill::EveryXAttackHitsNextInsteadSkill()
    : Skill(SkillID::EveryXAttackHitsNextInstead) {
    UseSkillDisplayTextCounter = true;
}
std::string EveryXAttackHitsNextInsteadSkill::GetValueForDescription() const {
    return PercentOfValue();
}

}  // namespace game
