/*
 * Answers for a hero without skills, whichever id is asked.
 */
#include "game/skills/SkillChecker.h"

namespace game {

bool SkillChecker::HasSkill(SkillID) {
    return false;
}

float SkillChecker::GetSkillValue(SkillID, BattleAct*, float defaultValue) {
    return defaultValue;
}

}  // namespace game
