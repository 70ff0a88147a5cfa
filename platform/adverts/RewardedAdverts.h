#pragma once
// Rewarded adverts. The desktop has no advert network: by default no advert is ever loaded, so
// the game offers none, exactly as on a phone whose networks did not start. A test (or a
// developer trying the advert paths) marks one as loaded; showing it then "plays" it for the
// control's delay and reports it watched, or failed.
#include <functional>
#include <string>

#include "platform/common/AnswerControl.h"

namespace platform {

struct RewardedAdvertsControl {
    bool loaded = false;
    AnswerControl show{AnswerMode::Succeed, 0.0, "Advert failed to show (simulated)"};
};

class RewardedAdverts {
public:
    static bool IsLoaded();
    // `done(watched, error)` comes on the main thread's queue: watched to the end, or failed with
    // the error. An advert that is not loaded fails with "Ad not loaded".
    static void Show(std::function<void(bool watched, const std::string& error)> done);

    static void SetControl(const RewardedAdvertsControl& control);
    static RewardedAdvertsControl Control();
};

}  // namespace platform
