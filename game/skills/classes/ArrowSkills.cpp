/*
 * Carries out what the skills tied to archers and arrows do: turning an arrow round, making an
 * archer shoot its allies, hurting archers, and healing the hero. Combat performs a skill with a
 * BattleContext, from which the body takes the projectile, the enemy, the hit or the hit's result.
 * Arrows in flight are changed in place, while forced shots are described by a LoadArrow and fired
 * by the archer itself. The skill's id travels with those shots and hits, which both credits the
 * skill and lets it recognise its own work. Skills that have only a constructor are read by
 * ownership in the archers' and arrows' own code.
 */
#include "game/skills/classes/ArrowSkills.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/battle/Arrow.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleFx.h"
#include "game/battle/EnemyKinds.h"
#include "game/battle/Battlefield.h"
#include "game/battle/LoadArrow.h"
#include "game/common/RandomHelper.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// A living archer behind the front line, hit by a hit that is not the skill's own shot.
Archer* ArcherToTurn(BattleContext& context, SkillID id) {
    // The cast gives null for a null enemy as well as for one that is no archer, so one test
    // covers both.
    auto* archer = dynamic_cast<Archer*>(context.enemy);
    // Without the IsAffectedBy test a forced shot that hit another archer would make that one
    // shoot too, and so on down the line.
    if (!archer || !context.damage || context.damage->IsAffectedBy(id)) return nullptr;
    return archer->IsBehindTheLine() ? archer : nullptr;
}

// The archer shoots at once into the enemies in front of it, passing the hero.
void ShootAllies(Archer& archer, SkillID id, int multiplier, bool pierce) {
    LoadArrow load;
    load.SkillAffecting = id;
    load.CanHitEnemy = true;
    // The hero stands in the way of no forced shot: the arrow is meant for the archer's allies, so
    // it may hit enemies and must pass him.
    load.WillBypassPlayer = true;
    load.DamageMultiplier = multiplier;
    load.WillPierceEnemy = pierce;
    archer.FireArrow(std::move(load), ArrowParticleEffect::PierceEnemy, false);
}

// The arrow turns back at the enemies, its hit credited to the skill.
void TurnBack(Arrow& arrow, SkillID id) {
    arrow.RotateArrow();
    // The credit is put on the arrow's own damage, so it stays with the arrow until it strikes.
    arrow.damage.AddSkillsAffecting(id);
}

}  // namespace

BlockedRangedSkill::BlockedRangedSkill() : Skill(SkillID::BlockedRanged) {}

NotFightingReturnsArrowSkill::NotFightingReturnsArrowSkill() : Skill(SkillID::NotFightingReturnsArrow) {}
void NotFightingReturnsArrowSkill::PerformSkill(BattleContext& context) {
    const Battlefield* fight = Fight();
    // Turns the arrow only while nobody stands in front of the hero; once he has an opponent the
    // arrow flies on as it was.
    if (context.projectile && fight && !fight->OpponentInFront()) TurnBack(*context.projectile, ID);
}

DodgeReturnsArrowSkill::DodgeReturnsArrowSkill() : Skill(SkillID::DodgeReturnsArrow) {}
void DodgeReturnsArrowSkill::PerformSkill(BattleContext& context) {
    // Needs the result of the arrow's hit, so it can act only after the hero's dodge has been
    // decided.
    if (context.projectile && context.damageResult && context.damageResult->WasDodged)
        TurnBack(*context.projectile, ID);
}

BlindArchersSkill::BlindArchersSkill() : Skill(SkillID::BlindArchers) {}

HealingArrowSkill::HealingArrowSkill() : Skill(SkillID::HealingArrow) {}
void HealingArrowSkill::PerformSkill(BattleContext& context) {
    if (!context.projectile) return;
    // Halves round to the even number: an arrow of 2.5 heals 2 and one of 3.5 heals 4. The heal
    // follows the arrow's damage, not the skill's Value.
    HealHero(static_cast<int>(engine::mathf::RoundHalfEven(context.projectile->damage.Amount)), ID);
}

RangedAttackThornSkill::RangedAttackThornSkill() : Skill(SkillID::RangedAttackThorns) {}
void RangedAttackThornSkill::PerformSkill(BattleContext& context) {
    if (Battlefield* fight = Fight()) fight->DealThornDamage(Value, context.enemy, ID);
}

ArchersMissFirstArrowSkill::ArchersMissFirstArrowSkill() : Skill(SkillID::ArchersMissFirstArrow) {}

ArchersScaredOnSightSkill::ArchersScaredOnSightSkill() : Skill(SkillID::ArchersScaredOnSight) {}
void ArchersScaredOnSightSkill::PerformSkill(BattleContext& context) {
    if (!context.enemy) return;
    // The damage is drawn anew for each archer, with 1 as the lower bound and the skill's value as
    // the upper.
    Damage hit = HeroHit(DamageType::Normal, static_cast<float>(RandomHelper::RangeRandom(1, GetValueAsInt())), ID);
    // Has to be set before the hit is queued, so that it goes out as one the archer cannot dodge.
    hit.IsUndodgeAble = true;
    context.enemy->QueueTakeDamage(hit, PlayOnTarget({ParticleType::SoftBodySlam}));
}

ArrowsPierceEnemySkill::ArrowsPierceEnemySkill() : Skill(SkillID::ArrowsPierceEnemy) {}
void ArrowsPierceEnemySkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !context.enemy) return;
    // Multiplied before the division: 30 % of 7 is 2.1 exactly as the player reads it.
    const double share = static_cast<double>(context.damage->Amount) * Value / 100.0;
    // Value is a percentage, and the result is never below 1: 30 % of 2 would be 0.6 and is dealt
    // as 1.
    const float amount = std::max(1.0f, static_cast<float>(share));
    // Builds a new hit of the hero's rather than changing the arrow's, and deals it at once
    // instead of queueing it.
    context.enemy->TakeDamage(HeroHit(DamageType::Normal, amount, ID));
}

RangedEnemiesInFrontNotFireSkill::RangedEnemiesInFrontNotFireSkill()
    : Skill(SkillID::RangedEnemiesInFrontNotFire) {}

RangedEnemiesHitsAllyOnSightSkill::RangedEnemiesHitsAllyOnSightSkill()
    : Skill(SkillID::RangedEnemiesHitsAllyOnSight) {}
void RangedEnemiesHitsAllyOnSightSkill::PerformSkill(BattleContext& context) {
    auto* archer = dynamic_cast<Archer*>(context.enemy);
    // An archer at the front has no ally before it to shoot, so it is left alone. No hit is asked
    // for, unlike in ArcherToTurn, as this skill acts on sight.
    if (!archer || !archer->IsBehindTheLine()) return;
    // Multiplier and piercing are not set, so the shot keeps the defaults of LoadArrow.
    LoadArrow load;
    load.CanHitEnemy = true;
    load.WillBypassPlayer = true;
    load.SkillAffecting = ID;
    archer->FireArrow(std::move(load), ArrowParticleEffect::None, false);
    battlefx::Particle(ParticleType::SoftBodySlam, archer);
}

ReturnArrowHittingAllSkill::ReturnArrowHittingAllSkill() : Skill(SkillID::ReturnArrowHittingAll) {}
void ReturnArrowHittingAllSkill::PerformSkill(BattleContext& context) {
    // The direction is tested before the roll, so no chance is drawn for an arrow that already
    // flies to the right.
    Arrow* arrow = context.projectile;
    // An arrow already turned back by another skill is left as it is.
    if (!arrow || arrow->IsGoingRight || !SkillChecker::RollForSkill(ID)) return;
    TurnBack(*arrow, ID);
    // Piercing lets the arrow go on past the first enemy it strikes, and no enemy on its way can
    // dodge it.
    arrow->WillPierceEnemies = true;
    arrow->damage.IsUndodgeAble = true;
}

HittingArcherWillHaveThemFireSkill::HittingArcherWillHaveThemFireSkill()
    : Skill(SkillID::HittingArcherWillHaveThemFire) {}
// Differs from HittingArcherWillHaveThemFireAllSkill only in the last argument: this shot does not
// pierce, the other one does. Value is the damage multiplier in both.
void HittingArcherWillHaveThemFireSkill::PerformSkill(BattleContext& context) {
    if (Archer* archer = ArcherToTurn(context, ID)) ShootAllies(*archer, ID, GetValueAsInt(), false);
}

HittingArcherWillHaveThemFireAllSkill::HittingArcherWillHaveThemFireAllSkill()
    : Skill(SkillID::HittingArcherWillHaveThemFireAll) {}
void HittingArcherWillHaveThemFireAllSkill::PerformSkill(BattleContext& context) {
    if (Archer* archer = ArcherToTurn(context, ID)) ShootAllies(*archer, ID, GetValueAsInt(), true);
}

ArchersFirstArrowHitsSelfSkill::ArchersFirstArrowHitsSelfSkill()
    : Skill(SkillID::ArchersFirstArrowHitsSelf) {}

ArchersTakeDmgSkill::ArchersTakeDmgSkill() : Skill(SkillID::ArchersTakeDmg) {}
// The map takes the place of the counter: Count stays as it is.
void ArchersTakeDmgSkill::ResetSkillAtStart() {
    // Without this, archers' raised numbers would outlast the fight they were gathered in.
    hitsByArcher.clear();
}
void ArchersTakeDmgSkill::PerformSkill(BattleContext& context) {
    Being* archer = context.enemy;
    if (!archer) return;
    const int base = GetValueAsInt();
    // Entries are matched by object, not by kind, so two archers of the same sort keep separate
    // numbers.
    auto known = std::find_if(hitsByArcher.begin(), hitsByArcher.end(),
                              [archer](const auto& entry) { return entry.first.Get() == archer; });
    int amount = base;
    if (known == hitsByArcher.end()) {
        // The first hit deals the base and stores it. Later ones add 1 to the stored number and
        // deal it plus the base: with a base of 3 the hits are 3, then 4 + 3 = 7, then 5 + 3 = 8.
        hitsByArcher.emplace_back(archer, base);
    } else {
        known->second += 1;
        amount = known->second + base;
    }
    archer->QueueTakeDamage(HeroHit(DamageType::Normal, static_cast<float>(amount), ID),
                            PlayOnTarget({ParticleType::RoundHitYellow}));
}

ArchersFirstArrowFiredBackwardsSkill::ArchersFirstArrowFiredBackwardsSkill()
    : Skill(SkillID::ArchersFirstArrowFiredBackwards) {}

FireArrowHealsSkill::FireArrowHealsSkill() : Skill(SkillID::FireArrowHeals) {}
void FireArrowHealsSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

ArrowFiredHealsSkill::ArrowFiredHealsSkill() : Skill(SkillID::ArrowFiredHeals) {}
// Same heal as FireArrowHealsSkill, and neither looks at the context: which shot earns it is
// decided by the code that performs the skill.
void ArrowFiredHealsSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

}  // namespace game
