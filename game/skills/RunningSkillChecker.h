#pragma once
// A timer on the hero's running clock for the skills that act after he has run some seconds: the
// clock only moves while he runs, so fighting and standing at stops do not count.
#include <functional>
#include <utility>

namespace game {

class RunningSkillChecker {
public:
    explicit RunningSkillChecker(std::function<void()> action) : actionToPerform(std::move(action)) {}

    // The hero has run at least `seconds` since the last firing (or the first test).
    bool CheckIfCharacterHasRunEnoughTime(float seconds) const;
    void SetTimeSpentRunning();
    // Called once a second: the first test of a fight only starts the timer; afterwards the
    // action runs each time `seconds` of running have passed since the last firing.
    void PerformActionIfTimeHasBeenReached(float seconds);
    // Not started, as at the beginning of every fight.
    void ResetTimer() { TimeSpentRunningWithSkill = 0.0f; }

    // The running clock at the last firing or the first test; 0 while not started.
    float TimeSpentRunningWithSkill = 0.0f;
    std::function<void()> actionToPerform;
};

}  // namespace game
