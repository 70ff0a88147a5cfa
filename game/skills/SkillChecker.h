#pragma once
// How the rules ask about the skills of the running fight. The skill catalogue and the fight's
// skills manager are not built yet, so no skill is ever active: every question gets the answer a
// fight without skills gives.
#include "engine/core/Enum.h"

namespace game {

class BattleAct;

// Skill identifiers; the catalogue brings the rest of the list. Names are icon and translation
// keys ("Skill_" + name), numbers are stored in saves.
#define ASHROAD_SKILL_ID_LIST(X) X(None, 0) X(TrippleAllRewardsAtCamp, 54) X(IncreaseGoldDrop, 214)
ASHROAD_ENUM(SkillID, int, ASHROAD_SKILL_ID_LIST)
#undef ASHROAD_SKILL_ID_LIST

#define ASHROAD_SKILL_RARITY_LIST(X) X(Common, 0) X(Rare, 1) X(Epic, 2)
ASHROAD_ENUM(SkillRarity, int, ASHROAD_SKILL_RARITY_LIST)
#undef ASHROAD_SKILL_RARITY_LIST

class SkillChecker {
public:
    // The hero of the running fight has the skill.
    static bool HasSkill(SkillID id);
    // The active skill's current value (the id is then noted on the act); defaultValue when the
    // hero lacks the skill.
    static float GetSkillValue(SkillID id, BattleAct* act, float defaultValue);
};

}  // namespace game
