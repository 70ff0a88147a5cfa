#pragma once
// What the rows of the kill, dodge, armour and arrow tables do to the test fight: weak enemies the
// hero's 10 kill at once, enemy hits on the hero, used potions.
#include <memory>

#include "game/battle/BattleActs.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {

// The enemy has 5 HP left: the hero's next hit kills it.
inline void Weaken(SkillFightTest& f, int index) {
    f.enemies[static_cast<size_t>(index)]->hp = 5;
}
inline void WeakOpponent(SkillFightTest& f, game::Skill&) {
    Weaken(f, 0);
}
inline void CriticalKill(SkillFightTest& f, game::Skill& s) {
    Weaken(f, 0);
    Critical(f, s);
}

// A hit of the enemy on the hero, as its strike or its arrow would make it. A sure dodge is a hit
// meant to miss him (his own dodge stops at 80 %).
inline game::DamageResult EnemyHitsHero(SkillFightTest& f, game::Being* attacker, float amount, bool ranged,
                                        bool dodged = false) {
    game::Damage hit(attacker, game::DamageType::Normal, amount);
    hit.IsRanged = ranged;
    hit.WillAlwaysMissHero = dodged;
    game::DamageResult result = f.hero->TakeDamage(hit);
    f.Run(2.0);
    return result;
}
// The action of a row: the opponent's hit on the hero.
inline SkillRow::Act OpponentHits(float amount, bool ranged, bool dodged = false) {
    return [=](SkillFightTest& f) {
        EnemyHitsHero(f, f.enemies[0], amount, ranged, dodged);
        return game::AttackData();
    };
}
// The action of a row: the hero's whole attack on the enemy of that place.
inline SkillRow::Act HeroStrikes(int index) {
    return [=](SkillFightTest& f) { return f.StrikeAt(*f.enemies[static_cast<size_t>(index)]); };
}

inline bool Has(const game::Being* being, game::StatusEffectType type) {
    return being->beingStatusEffects->HasEffect(type);
}
inline bool Stunned(const game::Being* being) {
    return Has(being, game::StatusEffectType::Stun);
}

// The hero's one potion slot holds a potion he has drunk.
inline void OneUsedPotion(SkillFightTest&) {
    testsupport::HeroAnswers().on.GetPotionUnlockCount = [] { return 1; };
    game::PotionManager& potions = *game::PotionManager::Instance();
    potions.Init();
    for (const auto& slot : potions.GetAllPotions()) slot->potion->HasBeenUsed = true;
}
inline size_t UsedPotions() {
    return game::PotionManager::Instance()->GetAllUsedPotions().size();
}

// How many of the hits recorded on the being were credited to the skill.
inline int HitsCreditedTo(const SkillFightTest& f, const game::Being* being, SkillID id) {
    int count = 0;
    for (const LandedHit& hit : f.HitsOn(being)) count += hit.CreditedTo(id) ? 1 : 0;
    return count;
}

}  // namespace skillfight
