#pragma once
// The screen's sleep time-out: whether the display may dim and lock while the game runs. A scene
// that plays a long sequence without input (the intro) keeps it awake and hands it back to the
// system's setting when it ends. The window applies the setting; headless there is nothing to do.
#include <functional>

namespace engine {

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // The window's way of applying a time-out (called at once with the current one); null removes it.
    static void SetSleepTimeoutHandler(std::function<void(int)> handler);
    // Back to the system's setting, without a handler (tests, a second start).
    static void Reset();
};

}  // namespace engine
