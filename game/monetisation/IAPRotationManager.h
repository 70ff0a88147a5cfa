#pragma once
// The three weekly windows in which rotating purchase offers are on sale, built once at start-up
// from the device's local date: Monday for 36 hours, Wednesday for 36 hours and Friday for 60
// hours, each from one second past midnight.
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/Singleton.h"

namespace game {

struct IAPRotationWindow {
    engine::DateTime start;
    engine::DateTime end;
};

class IAPRotationManager : public Singleton<IAPRotationManager> {
public:
    // Appends this week's windows (Sunday to Saturday, local date).
    void Init();
    const std::vector<IAPRotationWindow>& GetWindows() const { return windows; }

    void ResetForTests() { windows.clear(); }

private:
    friend class Singleton<IAPRotationManager>;
    IAPRotationManager() = default;

    std::vector<IAPRotationWindow> windows;
};

}  // namespace game
