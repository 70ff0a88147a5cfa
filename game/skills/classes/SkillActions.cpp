/*
 * Carries out what the skills ask for by calling the hero, the fight, its loot, the arrows and the
 * HUD. Each function looks its target up again on every call and stores nothing, and where the
 * hero, fight, loot or arrow handler is null the request is dropped. Heals, repairs and hits carry
 * the asking skill's id with them. The functions at the end are pure arithmetic that turns float
 * amounts into whole numbers.
 */
#include "game/skills/classes/SkillActions.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Entity.h"
#include "game/battle/FightLoot.h"

namespace game::skillactions {

BattleCharacter* Hero() {
    return BattleCharacter::Hero();
}

Battlefield* Fight() {
    return Battlefield::Instance();
}

// A null being also gives null, so callers need only one check on the result.
Enemy* AsEnemy(Being* being) {
    return dynamic_cast<Enemy*>(being);
}

void HealHero(int amount, SkillID id) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    game::Heal heal(amount, false);
    heal.AddSkillsAffecting(id);
    hero->Heal(heal, false);
}

void RepairHero(int amount, SkillID id) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    game::Repair repair(amount);
    repair.AddSkillsAffecting(id);
    hero->Repair(repair);
}

Damage HeroHit(DamageType type, float amount, SkillID id) {
    return Damage(Hero(), type, amount, id);
}

Being::OnTakeDamage PlayOnTarget(std::initializer_list<ParticleType> types) {
    // The list's own storage ends with the caller's expression, while the callback runs later, so
    // the types are copied into a vector that the callback owns.
    std::vector<ParticleType> effects(types);
    // The damage result is ignored: the effects play whatever the hit did.
    return [effects = std::move(effects)](DamageResult&, Being& target) {
        for (ParticleType type : effects) battlefx::Particle(type, &target);
    };
}

void ArmCounterAttack(SkillID id, float modifier) {
    BattleCharacter* hero = Hero();
    if (hero && hero->CharacterBehaviour) hero->CharacterBehaviour->DoStabAttack(id, modifier);
}

void FireHelpingArrow(SkillID id, int minDamage, int maxDamage) {
    if (ArrowHandler* arrows = ArrowHandler::Instance()) arrows->FireHelpingArrow(id, minDamage, maxDamage);
}

namespace {

// Null without a fight and also for a fight without loot, so one check covers both.
FightLoot* Loot() {
    Battlefield* fight = Fight();
    return fight ? fight->Loot() : nullptr;
}

// Where a stop's spill starts: the stop, else the hero.
engine::Vec3 SpillPlace(const Entity* stop) {
    if (stop) return stop->transform().position();
    BattleCharacter* hero = Hero();
    return hero ? hero->transform().position() : engine::Vec3{};
}

}  // namespace

void DropGoldInFrontOfHero(int amount, float distanceInFront) {
    FightLoot* loot = Loot();
    if (loot && amount > 0) loot->GenerateGoldInSceneInFrontOfHero(amount, false, distanceInFront);
}

void SpillChestGoldAt(int amount, const Entity* stop) {
    FightLoot* loot = Loot();
    if (!loot || amount <= 0) return;
    const engine::Vec3 at = SpillPlace(stop);
    loot->GenerateGoldInScene(amount, true, at.x, at.y);
}

void SpillRageAt(int amount, const Entity* stop) {
    FightLoot* loot = Loot();
    if (loot && amount > 0) loot->GenerateXpInScene(amount, SpillPlace(stop));
}
void HideInteractButton() { BattleInterface::Get().HideInteractButton(); }

// Cuts toward zero after rounding to four decimals: 6.99996 becomes 7.0000 and gives 7, while
// 6.9999 stays below and gives 6.
int WholePart(double amount) {
    // Descriptions print numbers with at most 7 significant digits; four decimals are enough to
    // drop the float's noise before the cut.
    return static_cast<int>(std::trunc(std::round(amount * 1e4) / 1e4));
}

int WholePercent(float fraction) {
    return WholePart(static_cast<double>(fraction) * 100.0);
}

// Multiplies before dividing, in double: 12 x 50 = 600, then 600 / 100 is exactly 6. A real
// fraction is cut, so 33 % of 10 gives 3.
int PercentOf(float percent, int whole) {
    return static_cast<int>(std::trunc(static_cast<double>(percent) * whole / 100.0));
}

}  // namespace game::skillactions
