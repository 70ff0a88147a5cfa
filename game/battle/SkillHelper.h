#pragma once
// Skills of the hero that depend on his state (armor full or empty, HP low, enough skills, just
// levelled up) become status effects on him: added while the condition holds, removed when it
// stops holding, so his damage, dodge, critical and maximum-HP computations only ask HasEffect.
//
// Each check does nothing while the hero lacks its skill (an effect added earlier stays), except
// that the double-maximum-HP check also removes its effect then, and the level-up deflect is
// added on every call and never removed (each call restarts its time).
#include "game/battle/StatusEffectType.h"

namespace game {

class Being;

class SkillHelper {
public:
    static void CheckFullArmorDodge(Being& hero);
    static void CheckArmorIncreaseDamage(Being& hero);
    static void CheckArmorIncreaseDodge(Being& hero);
    static void CheckNoArmorIncreaseCritical(Being& hero);
    static void CheckNoArmorIncreaseDodge(Being& hero);
    static void CheckNoArmorIncreaseDmg(Being& hero);
    static void CheckNoArmorIncreaseCritDmg(Being& hero);
    static void CheckFrenzy(Being& hero);
    static void CheckHighDodgeWhenLowHP(Being& hero);
    static void CheckHavingSkillsGiveDoubleMaxHP(Being& hero);
    static void CheckDeflectAfterLevelUp(Being& hero);
    // Every check that reads armor, in a fixed order.
    static void CheckArmorRelated(Being& hero);
    static void RemoveEffect(Being& being, StatusEffectType type);
};

}  // namespace game
