#include "game/hero/CharacterLevelStats.h"

#include <string_view>

#include "game/hero/HeroServices.h"

namespace game {
namespace {

void Raise(std::string_view skill) {
    HeroServices::Notify(HeroServices::Get().IncreaseCountIfPlayerHasIt, skill);
}
void Clear(std::string_view skill) {
    HeroServices::Notify(HeroServices::Get().ResetCountIfPlayerHasIt, skill);
}

}  // namespace

void CharacterLevelStatsManager::UpdateCounts(CharacterLevelStats stat) const {
    switch (stat) {
        case CharacterLevelStats::Dodge:
            Clear("AlwaysCritAfterDodge");
            Raise("DodgeIntoDodge");
            break;
        case CharacterLevelStats::TakingDamage:
            Clear("DodgeIntoDodge");
            Raise("EnoughIsEnough");
            break;
        case CharacterLevelStats::DoCriticalHit:
            Clear("MissedAttackWillIncreaseDmgNext");
            Clear("EnoughIsEnough");
            Raise("AttackAfterCritIsHigherCritChance");
            Raise("CritInRowWillHeal");
            break;
        case CharacterLevelStats::ArrowHitWithoutPlayerAttacking:
            Raise("BeeSting");
            break;
        case CharacterLevelStats::LandNormalAttack:
            Clear("BeeSting");
            Clear("MissedAttackWillIncreaseDmgNext");
            break;
        case CharacterLevelStats::PerformingAttackWitoutMakingCritical:
            Clear("AttackAfterCritIsHigherCritChance");
            Clear("CritInRowWillHeal");
            break;
        case CharacterLevelStats::NumberOfStops:
            HeroServices::Notify(HeroServices::Get().ResetHaltingCounters);
            break;
        case CharacterLevelStats::TryToAttack:
            HeroServices::Notify(HeroServices::Get().CountAttackSinceHalting);
            Raise("AlwaysCritAfterDodge");
            break;
        case CharacterLevelStats::Miss:
            Raise("MissedAttackWillIncreaseDmgNext");
            Clear("AttacksWitoutMissingWillDoThorns");
            break;
    }
}

}  // namespace game
