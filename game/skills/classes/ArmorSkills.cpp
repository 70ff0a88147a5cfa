/*
 * Carries out what the hero's armour, thorn, reflection and deflect skills do once combat performs
 * them. A PerformSkill body takes the enemy, the hit, its result or the armour act from the
 * BattleContext and does nothing when a part it tests for is absent. Strikes back go through the
 * running fight or are queued on an enemy, while deflects and reductions change the context's hit
 * in place, so whoever performed the skill carries on with the new amount. The helpers at the top
 * hold the shared target test, crediting and particles. Skills without a body are only owned, and
 * act where combat asks for them.
 */
#include "game/skills/classes/ArmorSkills.h"

#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/RandomHelper.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// Whom a thorn or a reflection strikes back: the attacker when it is an enemy. A hit the hero
// dealt himself is not sent back to him, or a reflection would be reflected without end.
Enemy* StrikeBackAt(Being* attacker) {
    return AsEnemy(attacker);
}

// Outside a fight, or when the attacker is null or no enemy, no thorn is dealt, so callers may
// pass the context's enemy unchecked.
void ThornsOn(Being* attacker, float amount, SkillID id) {
    Battlefield* fight = Fight();
    Enemy* target = StrikeBackAt(attacker);
    if (fight && target) fight->DealThornDamage(amount, target, id);
}

// The attacker is tested here, but the whole hit is handed over, since the fight works out the
// reflection from it. The hit is taken as const: reflecting does not lessen what the hero
// receives.
void ReflectToAttacker(const Damage& damage, SkillID id) {
    Battlefield* fight = Fight();
    if (fight && StrikeBackAt(damage.Attacker.Get())) fight->ReflectDamage(damage, id, false);
}

// The attacker is not tested as in ReflectToAttacker, because this strike is not aimed at him.
void ReflectToRandomEnemy(const Damage& damage, SkillID id) {
    if (Battlefield* fight = Fight()) fight->ReflectDamage(damage, id, true);
}

// False without a hero and at exactly 0 armour, so the skills that ask this stop working as soon
// as the armour is used up.
bool HeroHasArmor() {
    const BattleCharacter* hero = Hero();
    return hero && hero->Armor > 0;
}

// The incoming hit becomes nothing, shown as the skill's deflect.
void Deflect(Damage& damage, SkillID id) {
    // Only the amount is cleared. The hit itself stays with the caller, which goes on with a hit
    // of 0 that carries the skill's credit.
    damage.Amount = 0.0f;
    damage.AddSkillsAffecting(id);
    battlefx::ParticleOnHero(ParticleType::SmallDeflect);
}

void Reduce(Damage& damage, float factor, SkillID id) {
    damage.Amount *= factor;
    damage.AddSkillsAffecting(id);
    battlefx::ParticleOnHero(ParticleType::Reduce);
}

}  // namespace

MeleeThornsSkill::MeleeThornsSkill() : Skill(SkillID::MeleeThorns) {}
void MeleeThornsSkill::PerformSkill(BattleContext& context) {
    ThornsOn(context.enemy, Value, ID);
}

RangedThornsSkill::RangedThornsSkill() : Skill(SkillID::RangedThorns) {}
void RangedThornsSkill::PerformSkill(BattleContext& context) {
    ThornsOn(context.enemy, Value, ID);
}

ShootingThornesSkill::ShootingThornesSkill() : Skill(SkillID::ShootingThorns) {}
void ShootingThornesSkill::PerformSkill(BattleContext&) {
    Battlefield* fight = Fight();
    if (!fight) return;
    // Strikes an enemy that is not in the fighting, whoever caused the call; with no such enemy to
    // pick, nothing is dealt.
    if (Enemy* target = ExtensionMethods::GetRandomFromList(InSight::EnemiesNotFighting()))
        fight->DealThornDamage(Value, target, ID);
}

HealHPWhenArmorDepletes::HealHPWhenArmorDepletes() : Skill(SkillID::HealHPWhenArmorDepletes) {}
// Does not look at the armour itself: the heal is given on every call, so it must be performed
// only at the moment the armour runs out.
void HealHPWhenArmorDepletes::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

ThornWhenLosingArmorSkill::ThornWhenLosingArmorSkill() : Skill(SkillID::ThornWhenLosingArmor) {}
void ThornWhenLosingArmorSkill::PerformSkill(BattleContext& context) {
    ThornsOn(context.enemy, Value, ID);
}

HavingOneHpRepairsSkill::HavingOneHpRepairsSkill() : Skill(SkillID::HavingOneHpRepairs) {}
void HavingOneHpRepairsSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // Both conditions are needed: armour at exactly 0 and hp no higher than the value. With a
    // value of 1, a hero at 1 hp is repaired and one at 2 hp is not.
    if (!hero || hero->Armor != 0 || hero->hp > GetValueAsInt()) return;
    // Not credited; a dead hero is not repaired.
    hero->Repair(game::Repair(hero->GetMaxArmor()));
}

SpikedArmorSkill::SpikedArmorSkill() : Skill(SkillID::SpikedArmor) {}
void SpikedArmorSkill::PerformSkill(BattleContext& context) {
    Enemy* target = StrikeBackAt(context.enemy);
    // Armor lost to no one (or to the hero's own hit) strikes no one.
    if (!context.damage || !target) return;
    // The credit is added before the hit is passed on, so the enemy receives it already credited.
    // The amount is the one the context holds, not the skill's Value.
    context.damage->AddSkillsAffecting(ID);
    target->QueueTakeDamage(*context.damage, PlayOnTarget({ParticleType::RoundHitYellow}));
}

ReflectSmallDamageSkill::ReflectSmallDamageSkill() : Skill(SkillID::ReflectSmallDamage) {}
void ReflectSmallDamageSkill::PerformSkill(BattleContext& context) {
    // The limit itself is excluded: with a value of 5 a melee hit of 4 is reflected and one of 5
    // is not.
    if (context.damage && !context.damage->IsRanged && context.damage->Amount < Value)
        ReflectToAttacker(*context.damage, ID);
}

ReflectFirstMeleeAttackSkill::ReflectFirstMeleeAttackSkill() : Skill(SkillID::ReflectFirstMeleeAttack) {}
void ReflectFirstMeleeAttackSkill::PerformSkill(BattleContext& context) {
    // Depends on HasAttacked still being false while the first strike is handled; were it set
    // before this call, that strike would no longer count as the first.
    if (context.damage && context.enemy && !context.enemy->HasAttacked) ReflectToAttacker(*context.damage, ID);
}

EveryThirdAttackHitsBehindSkill::EveryThirdAttackHitsBehindSkill()
    : Skill(SkillID::EveryThirdAttackHitsBehind) {
    UseSkillDisplayTextCounter = true;
}

AllRangedDamageIsReflectedSkill::AllRangedDamageIsReflectedSkill()
    : Skill(SkillID::AllRangedDamageIsReflected) {}
void AllRangedDamageIsReflectedSkill::PerformSkill(BattleContext& context) {
    if (context.damage && context.damage->IsRanged) ReflectToRandomEnemy(*context.damage, ID);
}

ArmorResistsRangedSkill::ArmorResistsRangedSkill() : Skill(SkillID::ArmorResistsRanged) {}
void ArmorResistsRangedSkill::PerformSkill(BattleContext& context) {
    if (context.damage && context.damage->IsRanged && HeroHasArmor()) Reduce(*context.damage, 0.5f, ID);
}

ArmorCanDeflectRangedSkill::ArmorCanDeflectRangedSkill() : Skill(SkillID::ArmorCanDeflectRanged) {}
void ArmorCanDeflectRangedSkill::PerformSkill(BattleContext& context) {
    // The roll stands last, so a chance is drawn only for a ranged hit on a hero who has armour.
    if (context.damage && context.damage->IsRanged && HeroHasArmor() && RandomHelper::Roll(Chance))
        Deflect(*context.damage, ID);
}

EnemyCanNeverDamageBothHpAndArmorSkill::EnemyCanNeverDamageBothHpAndArmorSkill()
    : Skill(SkillID::EnemyCanNeverDamageBothHpAndArmor) {}
void EnemyCanNeverDamageBothHpAndArmorSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !context.damageResult) return;
    // Needs the armour's answer already in the context, so it has to run after the armour took its
    // part. With any other result the hit passes unchanged.
    if (context.damageResult->ArmorDamageResult != ArmorDamageResult::AbsorbedSomeDamage) return;
    Damage& rest = *context.damage;
    rest.AddSkillsAffecting(ID);
    rest.AddFxToPlay(ParticleType::Dodge, Hero());
    // With nothing left of the hit, the hp is spared what the armour did not absorb.
    rest.Amount = 0.0f;
}

ArmorReducesDamageSkill::ArmorReducesDamageSkill() : Skill(SkillID::ArmorReducesDamage) {}
std::string ArmorReducesDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void ArmorReducesDamageSkill::PerformSkill(BattleContext& context) {
    // Value is the factor that remains: with 0.8 a hit of 10 becomes 8. The limit is tested before
    // the reduction, so a hit just above 1 may end below it, as 1.2 becomes 0.96.
    if (!context.damage || !HeroHasArmor()) return;
    // A hit of 1 or less is not made smaller, but the skill still shows on it.
    Reduce(*context.damage, context.damage->Amount > 1.0f ? Value : 1.0f, ID);
}

ArmorCanDeflectMeleeSkill::ArmorCanDeflectMeleeSkill() : Skill(SkillID::ArmorCanDeflectMelee) {}
void ArmorCanDeflectMeleeSkill::PerformSkill(BattleContext& context) {
    // The melee counterpart of ArmorCanDeflectRangedSkill, with the roll again drawn only once the
    // other conditions hold.
    if (context.damage && !context.damage->IsRanged && HeroHasArmor() && RandomHelper::Roll(Chance))
        Deflect(*context.damage, ID);
}

ChanceToReflectRangedSkill::ChanceToReflectRangedSkill() : Skill(SkillID::ChanceToReflectRanged) {}
void ChanceToReflectRangedSkill::PerformSkill(BattleContext& context) {
    // Needs no armour, unlike the deflect skills, and leaves the amount of the incoming hit as it
    // is.
    if (context.damage && context.damage->IsRanged && RandomHelper::Roll(Chance))
        ReflectToRandomEnemy(*context.damage, ID);
}

FirstMeleeAttackHitsWrongSkill::FirstMeleeAttackHitsWrongSkill()
    : Skill(SkillID::FirstMeleeAttackHitsWrong) {}

// The strike reads the count and sends every sixth elsewhere; performing restarts the count.
EverySixthMeleeAttackHitsEnemySkill::EverySixthMeleeAttackHitsEnemySkill()
    : Skill(SkillID::EverySixthMeleeAttackHitsEnemy) {
    UseSkillDisplayTextCounter = true;
}
void EverySixthMeleeAttackHitsEnemySkill::PerformSkill(BattleContext&) {
    ResetCount();
}

GainingArmorDealsDmgSkill::GainingArmorDealsDmgSkill() : Skill(SkillID::GainingArmorDealsDmg) {}
void GainingArmorDealsDmgSkill::PerformSkill(BattleContext& context) {
    // The armor a fight starts with is no repair.
    if (!context.battleAct) return;
    // The damage is the amount of the repair, not the skill's Value: a repair of 6 sends a hit of
    // 6 at one random enemy in sight, or at nobody when none is there.
    if (Enemy* target = InSight::Random()) {
        target->QueueTakeDamage(HeroHit(DamageType::Normal, context.battleAct->Amount, ID),
                                PlayOnTarget({ParticleType::RoundHitYellow}));
    }
}

ReduceEnemyMeleeSkill::ReduceEnemyMeleeSkill() : Skill(SkillID::ReduceEnemyMelee) {}

ReduceEnemyRangedSkill::ReduceEnemyRangedSkill() : Skill(SkillID::ReduceEnemyRanged) {}

DeflectEveryXAttack::DeflectEveryXAttack() : Skill(SkillID::DeflectEveryXAttack) {
    UseSkillDisplayTextCounter = true;
}
void DeflectEveryXAttack::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    // The hit is counted before the test, so three hits pass with the count at 1, 2 and 3, and the
    // fourth brings it to 4, restarts it and is deflected. A call without a hit must not count,
    // hence the early return.
    AddCount(1);
    if (Count < 4) return;
    ResetCount();
    Deflect(*context.damage, ID);
}

EnemiesFifthAttackWillHealAndRepairSkill::EnemiesFifthAttackWillHealAndRepairSkill()
    : Skill(SkillID::EnemiesFifthAttackWillHealAndRepair) {}
void EnemiesFifthAttackWillHealAndRepairSkill::PerformSkill(BattleContext& context) {
    // The third strike of the enemy, whatever the name says.
    if (!context.enemy || !context.damage || context.enemy->NumberOfMeleeAttacksMade != 3) return;
    // Read before the amount is cleared below. Fractions are cut off: a strike of 7.9 heals 7 and
    // repairs 7.
    const int amount = engine::mathf::TruncToInt(context.damage->Amount);
    if (BattleCharacter* hero = Hero()) {
        hero->Heal(game::Heal(amount, false), false);
        hero->Repair(game::Repair(amount));
    }
    // Outside the hero test, so the strike is voided even when there is no hero to heal.
    context.damage->Amount = 0.0f;
    context.damage->AddSkillsAffecting(ID);
}

}  // namespace game
