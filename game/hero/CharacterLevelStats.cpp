/*
 * Turns battle events into raises and clears of skill counters held behind HeroServices.
 * UpdateCounts keeps no state of its own: an event selects one case, and its calls run top to
 * bottom. Most counters measure a streak, raised by one event and cleared by the event that ends
 * it.
 */
#include "game/hero/CharacterLevelStats.h"

#include "game/hero/HeroServices.h"

namespace game {
namespace {

void Raise(SkillID skill) {
    HeroServices::Get().IncreaseCountIfPlayerHasIt(skill);
}
void Clear(SkillID skill) {
    HeroServices::Get().ResetCountIfPlayerHasIt(skill);
}

}  // namespace

void CharacterLevelStatsManager::UpdateCounts(CharacterLevelStats stat) const {
    switch (stat) {
        case CharacterLevelStats::Dodge:
            // Attack attempts raise this counter and a dodge clears it, so it holds the attempts
            // since the last dodge.
            Clear(SkillID::AlwaysCritAfterDodge);
            Raise(SkillID::DodgeIntoDodge);
            break;
        case CharacterLevelStats::TakingDamage:
            // Being hit ends a run of dodges: dodge, dodge, hit raises DodgeIntoDodge twice and
            // then clears it.
            Clear(SkillID::DodgeIntoDodge);
            Raise(SkillID::EnoughIsEnough);
            break;
        case CharacterLevelStats::DoCriticalHit:
            Clear(SkillID::MissedAttackWillIncreaseDmgNext);
            Clear(SkillID::EnoughIsEnough);
            Raise(SkillID::AttackAfterCritIsHigherCritChance);
            Raise(SkillID::CritInRowWillHeal);
            break;
        case CharacterLevelStats::ArrowHitWithoutPlayerAttacking:
            Raise(SkillID::BeeSting);
            break;
        case CharacterLevelStats::LandNormalAttack:
            Clear(SkillID::BeeSting);
            Clear(SkillID::MissedAttackWillIncreaseDmgNext);
            break;
        case CharacterLevelStats::PerformingAttackWitoutMakingCritical:
            // These are the two counters a critical hit raises, so they cover only critical hits
            // with no non-critical attack between them.
            Clear(SkillID::AttackAfterCritIsHigherCritChance);
            Clear(SkillID::CritInRowWillHeal);
            break;
        case CharacterLevelStats::NumberOfStops:
            HeroServices::Get().ResetHaltingCounters();
            break;
        case CharacterLevelStats::TryToAttack:
            HeroServices::Get().CountAttackSinceHalting();
            Raise(SkillID::AlwaysCritAfterDodge);
            break;
        case CharacterLevelStats::Miss:
            Raise(SkillID::MissedAttackWillIncreaseDmgNext);
            Clear(SkillID::AttacksWitoutMissingWillDoThorns);
            break;
    }
}

}  // namespace game
