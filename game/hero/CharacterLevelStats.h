#pragma once
// Battle events of the hero that move the running counters of the skills that count them.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_CHARACTER_LEVEL_STATS_LIST(X)                                              \
    X(Dodge, 0)                                                                            \
    X(TakingDamage) X(DoCriticalHit) X(ArrowHitWithoutPlayerAttacking) X(LandNormalAttack) \
        X(PerformingAttackWitoutMakingCritical) X(NumberOfStops) X(TryToAttack) X(Miss)
ASHROAD_ENUM(CharacterLevelStats, int, ASHROAD_CHARACTER_LEVEL_STATS_LIST)
#undef ASHROAD_CHARACTER_LEVEL_STATS_LIST

class CharacterLevelStatsManager {
public:
    // Raises and clears the counting skills of the event, in the event's fixed order.
    void UpdateCounts(CharacterLevelStats stat) const;
};

}  // namespace game
