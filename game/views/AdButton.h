#pragma once
// A rewarded advert's button: shown with its reward label and a gentle endless bob, hidden when
// it is not on offer.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

namespace game {

class AdButton : public engine::Component {
public:
    static constexpr float kBobHeight = 8.0f;
    static constexpr float kBobSeconds = 0.8f;

    // What watching the advert gives ("+1").
    engine::Label* rewardLabel = nullptr;

    void Show(std::string_view reward = {});
    void Hide();
    bool IsShown() const { return gameObject().activeSelf(); }

private:
    engine::Tween bob;
    float restY = 0.0f;
    bool restKnown = false;
};

}  // namespace game
