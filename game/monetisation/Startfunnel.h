#pragma once
// The start funnel: the first moments of a new player, each step sent to the analytics once per
// installation. The preference store remembers which steps went out ("FUNNEL_" + the step's
// name, only the key's existence counts); they are not part of the save game.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "game/common/Singleton.h"

namespace game {

#define ASHROAD_START_FUNNEL_LIST(X)                                                                        \
    X(StartCharacterCreate, 0)                                                                              \
    X(FinishCharacterCreate, 1) X(StartIntro, 2) X(FinishIntro, 3) X(StartFirstFight, 4) X(ViewAfterFight, 5) \
        X(StartSecondFight, 6) X(ViewAfterFightWin, 7)
ASHROAD_ENUM(StartFunnel, int, ASHROAD_START_FUNNEL_LIST)
#undef ASHROAD_START_FUNNEL_LIST

class Startfunnel : public Singleton<Startfunnel> {
public:
    static constexpr const char* kKeyPrefix = "FUNNEL_";

    // False when the step went out before; otherwise sends it, marks it and answers true. A step
    // dropped because the backend is unavailable is marked all the same.
    bool TryTriggerStartFunnel(StartFunnel startFunnel);
    // The same for a step given by name; false (logged) for a name that is no step.
    bool TryTriggerStartFunnel(std::string_view step);

    static std::string KeyOf(StartFunnel startFunnel);

private:
    friend class Singleton<Startfunnel>;
    Startfunnel() = default;
};

}  // namespace game
