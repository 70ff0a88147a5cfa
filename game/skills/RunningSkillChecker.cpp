/*
 * Measures running time by remembering one reading of the hero's running clock and comparing later
 * readings with it.
 */
#include "game/skills/RunningSkillChecker.h"

#include "game/skills/SkillServices.h"

namespace game {
namespace {

float RunningClock() {
    return SkillServices::Get().GetHeroTotalTimeSpentRunning();
}

}  // namespace

bool RunningSkillChecker::CheckIfCharacterHasRunEnoughTime(float seconds) const {
    // Reaching the limit exactly counts: started at 12 with 5 seconds asked, this is true from 17
    // on.
    return seconds <= RunningClock() - TimeSpentRunningWithSkill;
}

void RunningSkillChecker::SetTimeSpentRunning() {
    TimeSpentRunningWithSkill = RunningClock();
}

void RunningSkillChecker::PerformActionIfTimeHasBeenReached(float seconds) {
    if (TimeSpentRunningWithSkill == 0.0f) {
        SetTimeSpentRunning();
        return;
    }
    if (!CheckIfCharacterHasRunEnoughTime(seconds)) return;
    if (actionToPerform) actionToPerform();
    // Restarts from the present reading, so overshoot is not carried over: due at 15 but tested at
    // 15.8, the next 5 seconds end at 20.8.
    SetTimeSpentRunning();
}

}  // namespace game
