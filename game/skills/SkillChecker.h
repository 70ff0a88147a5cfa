#pragma once
// How the rules ask about the skills of the running fight. The skill catalogue and the fight's
// skills manager are not built yet, so no skill is ever active: every question gets the answer a
// fight without skills gives.
#include "game/skills/SkillID.h"

namespace game {

class BattleAct;

class SkillChecker {
public:
    // The hero of the running fight has the skill.
    static bool HasSkill(SkillID id);
    // The active skill's current value (the id is then noted on the act); defaultValue when the
    // hero lacks the skill.
    static float GetSkillValue(SkillID id, BattleAct* act, float defaultValue);
};

}  // namespace game
