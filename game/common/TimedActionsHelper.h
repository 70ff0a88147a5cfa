#pragma once
// Counts timed status effects down: one second at a time while the effect has seconds left, then
// the action (the effect's removal). The countdowns belong to this component, so a countdown
// whose helper object is gone ends without running its action.
//
// The effect is any shared object with an int `CurrenDurationActiveEffect` (the status effects of
// the battle engine); the countdown keeps it alive while it runs, and refreshing the count from
// outside makes the countdown go on from the new value.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Routine.h"
#include "game/common/Singleton.h"

namespace game {

class TimedActionsHelper : public SceneSingleton<TimedActionsHelper> {
public:
    template <class Effect>
    engine::Coroutine DoDelayedAction(std::shared_ptr<Effect> effect, std::function<void()> action) {
        if (!effect) return {};
        return StartCoroutine(Countdown(std::move(effect), std::move(action)));
    }

    void StopRoutine(engine::Coroutine routine) { StopCoroutine(routine); }

private:
    template <class Effect>
    static engine::Routine Countdown(std::shared_ptr<Effect> effect, std::function<void()> action) {
        while (effect->CurrenDurationActiveEffect > 0) {
            co_await engine::WaitForSeconds(1.0f);
            effect->CurrenDurationActiveEffect -= 1;
        }
        // Reaching here means this component still lives: its routines end with it.
        if (action) action();
    }
};

}  // namespace game
