#pragma once
// What skill classes do to the running fight, in one place: the hero, his heals and repairs, new
// hits of the hero, the fight's area operations and the effects that play on a queued hit's
// target once it has been taken. Every operation does nothing outside a running fight.
#include <initializer_list>

#include "game/battle/BattleActs.h"
#include "game/battle/Being.h"
#include "game/battle/ParticleType.h"
#include "game/balancing/SkillID.h"

namespace game {

class BattleCharacter;
class Enemy;
class Battlefield;
class Entity;
class LevelLocation;

namespace skillactions {

// The hero battle character of the running fight, or null.
BattleCharacter* Hero();
// The fight controller of the running fight, or null.
Battlefield* Fight();
// The being as an enemy, or null.
Enemy* AsEnemy(Being* being);

// A heal or repair of the hero credited to the skill; the hero ignores amounts below 1.
void HealHero(int amount, SkillID id);
void RepairHero(int amount, SkillID id);

// A new hit of the hero credited to the skill: not critical, dodgeable unless the type says so.
Damage HeroHit(DamageType type, float amount, SkillID id);

// The callback of a queued hit that plays the effects on its target once it has been taken.
Being::OnTakeDamage PlayOnTarget(std::initializer_list<ParticleType> types);

// The hero's next attack comes 0.01 s after this one as a stab attack of the modifier.
void ArmCounterAttack(SkillID id, float modifier);
// One helping arrow from behind the hero, a whole number of damage from `minDamage` to
// `maxDamage`.
void FireHelpingArrow(SkillID id, int minDamage, int maxDamage);

// Loot of the fight: gold coins thrown `distanceInFront` units before the hero; chest gold and
// rage orbs spilled at a stop (at the hero without one). Nothing outside a fight.
void DropGoldInFrontOfHero(int amount, float distanceInFront);
void SpillChestGoldAt(int amount, const Entity* stop);
void SpillRageAt(int amount, const Entity* stop);
// The HUD's interact button goes away (a stop hands over to a view).
void HideInteractButton();

// The whole part of an amount worked out in floats, without their noise: 20 x 0.35 gives 7, not
// the 6 a plain cut of 6.9999998 would give.
int WholePart(double amount);
// A fraction as the whole percent the skill's description shows (0.16 gives 16, not 15).
int WholePercent(float fraction);
// `percent` % of `whole`, cut to a whole number, without the float noise of percent / 100
// (12 % of 50 gives 6, not 5).
int PercentOf(float percent, int whole);

}  // namespace skillactions
}  // namespace game
