#pragma once
// The visible offer of a rewarded advert: the owning screen shows it once AdsManager::CanAdAppear
// said yes and hides it when the offer ends. It draws the eye with an endless up-and-down bob (one
// looping tween per Show, nothing per frame here) and may show the gold its placement pays. On the
// world map it hides while the map travels and comes back afterwards only if it was showing.
//
// The button knows no placement (the placements sit above the views): its owner gives it what the
// placement pays, and the world map's gold offer, the one that bobs a part of itself, gives it that
// part (alternativeTweenTarget).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

namespace game {

class AdButton : public engine::Component {
public:
    static constexpr float kBobHeight = 8.0f;
    static constexpr float kBobSeconds = 2.0f;
    static constexpr float kWorldBobHeight = 0.1f;
    static constexpr float kWorldBobSeconds = 3.5f;

    // Shows the gold the placement pays; left empty on buttons that show no amount.
    engine::Label* rewardLabel = nullptr;
    // The gold the placement pays (AdsManager::GetGoldRewardForAd), for the label.
    std::function<int()> goldReward;
    // The owner wants the offer visible; kept while the map travels.
    bool isShowing = false;
    // The part that bobs on the world map's gold offer (a smaller, slower bob); the other offers
    // bob themselves.
    engine::Ref<engine::GameObject> alternativeTweenTarget;
    // Where the world map's offer shows in the current area (the world HUD answers it).
    std::function<engine::Vec3()> positionForAdButton;
    // The world map's tap on the offer (the world HUD's advert press).
    std::function<void()> pressAdsButton;

    // Moves the button to the local position, then Show().
    void Show(engine::Vec3 position);
    // Shows the button and starts its bob from its resting place.
    void Show();
    void SetButton();
    void Hide();
    bool IsShown() const { return gameObject().activeSelf(); }
    // The map travels: out of sight, still wanted.
    virtual void HideWhileMoving();
    // After a travel: back at the new area's spot, if it was showing.
    virtual void ShowIfShouldBeVisible(int worldId);
    // A tap on the world map's offer; nothing while a view is open.
    void OnTap();

    void OnDestroy() override;

private:
    engine::Transform* BobTarget();
    void StopBob();

    engine::Tween bob;
    // Where the bobbing part rests while no bob runs.
    float restY = 0.0f;
    bool resting = true;
};

}  // namespace game
