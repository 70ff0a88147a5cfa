#pragma once
// The drawn advert of the desktop's advert networks: a card over the game with the network's
// name, a countdown to the reward and a close button (Escape). Closing before the countdown ends
// skips the advert. The countdown runs on unscaled time, so a paused fight does not stop it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace platform {

class AdvertCard : public engine::Component {
public:
    // Opens a card; `onRewardEarned` runs once when the countdown ends, `onClosed(rewarded)`
    // once when the player closes it.
    static AdvertCard* Show(const std::string& network, const std::string& unitId, double seconds,
                            std::function<void()> onRewardEarned, std::function<void(bool rewarded)> onClosed);
    // The card on screen, if any.
    static AdvertCard* Current();

    void Update() override;
    void OnDestroy() override;
    // The close button.
    void Close();
    bool RewardEarned() const { return rewarded_; }
    double SecondsLeft() const { return left_; }

    engine::Label* countdown = nullptr;
    engine::Label* closeText = nullptr;
    engine::Button* closeButton = nullptr;

private:
    void Refresh();

    double left_ = 0.0;
    bool rewarded_ = false;
    bool closed_ = false;
    std::function<void()> onRewardEarned_;
    std::function<void(bool)> onClosed_;
};

}  // namespace platform
